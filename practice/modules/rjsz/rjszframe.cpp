/*
 * Builds the settings page on one hand-placed panel: a font box, a size box and a preview, two
 * update-mode radio buttons, and restore and save buttons. initInterFace sizes the panel and calls
 * loadSettings, which fills both boxes from the display settings and reads updateModel from the
 * NorConfig section of config.ini. The font box stays empty until that first call. The box
 * handlers change only the preview; nothing is written until the save button puts the page's
 * choices into NorConfig. The restore button asks first, copies the DefaultConfig values into
 * NorConfig and then reloads the page.
 */
#include "rjszframe.h"

#include "bitmapbutton.h"
#include "configini.h"
#include "dialogs.h"
#include "displaysettings.h"
#include "fontlist.h"
#include "kevro.h"
#include "settinginteger.h"
#include "view.h"

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>

namespace {

// Every caption starts at labelLeft and every field at fieldLeft, so the rows line up in two
// columns.
const int labelLeft = 60;
const int fieldLeft = 160;

QLabel *caption(QWidget *parent, const QString &text, int top)
{
    auto *label = new QLabel(text, parent);
    label->setGeometry(labelLeft, top, 96, 26);
    return label;
}

// Every entry is written to NorConfig, the section loadSettings reads updateModel from.
configini::Entry setting(const char *key, const QString &value)
{
    return {QStringLiteral("NorConfig"), QLatin1String(key), value};
}

// Values for the restore button come from DefaultConfig, with the given value passed to the reader
// as the fallback.
QString readDefault(const char *key, const QString &defaultValue)
{
    return TKevro::readINIValue(QStringLiteral("config.ini"), QStringLiteral("DefaultConfig"), QLatin1String(key),
                                defaultValue);
}

} // namespace

TrjszFrame::TrjszFrame(QWidget *parent)
    : QWidget(parent)
{
    setAutoFillBackground(true);
    setPalette(QPalette(Qt::white));
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto *intro = new QLabel(QStringLiteral("您可以直接选择或设置相关功能，以适应您的体验需求"), Panel1);
    intro->setGeometry(labelLeft, 24, 600, 24);
    intro->setStyleSheet(QStringLiteral("color: #556677;"));
    // The rows are built top-down at fixed tops: 70 and 110 for the boxes, 150 for the preview,
    // 290 for the update mode and 350 for the buttons.
    createFontRow();
    createUpdateRow();
    createButtons();
}

void TrjszFrame::createFontRow()
{
    caption(Panel1, QStringLiteral("显示字体："), 70);
    ComboBox1 = new QComboBox(Panel1);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setGeometry(fieldLeft, 70, 200, 26);
    caption(Panel1, QStringLiteral("字号："), 110);
    ComboBox2 = new QComboBox(Panel1);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    ComboBox2->setGeometry(fieldLeft, 110, 200, 26);
    ComboBox2->addItems(displaysettings::fontSizes());
    Memo1 = new QPlainTextEdit(QStringLiteral("字体预览"), Panel1);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(fieldLeft, 150, 400, 120);
    // loadSettings fills both boxes and may fire these handlers, but it sets the preview font
    // itself afterwards, so its values win.
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, &TrjszFrame::ComboBox1Change);
    connect(ComboBox2, &QComboBox::currentIndexChanged, this, &TrjszFrame::ComboBox2Change);
}

void TrjszFrame::createUpdateRow()
{
    caption(Panel1, QStringLiteral("升级设置："), 290);
    updateTRBtn = new QRadioButton(QStringLiteral("有更新时提醒我（推荐）"), Panel1);
    updateTRBtn->setObjectName(QStringLiteral("updateTRBtn"));
    updateTRBtn->setGeometry(fieldLeft, 290, 220, 26);
    // loadSettings changes the pair only for a mode of 0 or 1; for any other mode the button
    // checked last stays checked.
    updateTRBtn->setChecked(true);
    updateFRBtn = new QRadioButton(QStringLiteral("关闭自动更新"), Panel1);
    updateFRBtn->setObjectName(QStringLiteral("updateFRBtn"));
    updateFRBtn->setGeometry(fieldLeft + 240, 290, 160, 26);
}

void TrjszFrame::createButtons()
{
    // Each button is 100 by 32 at top 350 and loads its image by its object name; for example,
    // hfmrBtn uses Image\rjsz\hfmrBtn.bmp.
    const auto button = [this](const char *name, int left) {
        auto *result = new TBitmapButton(Panel1);
        result->setObjectName(QLatin1String(name));
        result->setGeometry(left, 350, 100, 32);
        Tview::assignPicToBitmapBtn(result, QStringLiteral("Image\\rjsz\\") + QLatin1String(name)
                                                + QStringLiteral(".bmp"));
        return result;
    };
    hfmrBtn = button("hfmrBtn", fieldLeft);
    bcszBtn = button("bcszBtn", fieldLeft + 120);
    connect(hfmrBtn, &TBitmapButton::clicked, this, &TrjszFrame::hfmrBtnClick);
    connect(bcszBtn, &TBitmapButton::clicked, this, &TrjszFrame::bcszBtnClick);
}

void TrjszFrame::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Panel1 is in no layout, so it is stretched by hand to cover the page on every resize.
    Panel1->setGeometry(0, 0, width(), height());
}

void TrjszFrame::initInterFace()
{
    // The page can be shown at its final size without a new resize event, so the panel is sized
    // here as well.
    Panel1->setGeometry(0, 0, width(), height());
    Panel1->show();
    loadSettings();
}

void TrjszFrame::loadSettings()
{
    const QString size = displaysettings::fontSize();
    storedFont = displaysettings::font();
    displaysettings::selectText(ComboBox2, size);
    // The list is built anew each time, so a font chosen on another page is offered here too.
    fontlist::fillChineseFontBox(ComboBox1, storedFont);
    // The stored mode is read as text and turned into a number, with 0 given as the fallback.
    const int mode = settinginteger::fromText(
        TKevro::readINIValue(QStringLiteral("config.ini"), QStringLiteral("NorConfig"), QStringLiteral("updateModel"),
                             QStringLiteral("0")),
        0);
    if (mode == 0)
        updateTRBtn->setChecked(true);
    else if (mode == 1)
        updateFRBtn->setChecked(true);
    // The preview takes both the stored family and the stored size, whatever the boxes' handlers
    // set while they were being filled.
    QFont preview = Memo1->font();
    preview.setFamily(storedFont);
    preview.setPointSize(size.toInt());
    Memo1->setFont(preview);
}

bool TrjszFrame::saveSettings(int kind)
{
    // The mode is "1" only when the close-updates button is checked. All three keys go in one
    // write, and its result is returned.
    if (kind == 1) {
        const QString mode = updateFRBtn->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
        return configini::write(this, {setting("fontZF", fontlist::chosenFont(ComboBox1, storedFont)),
                                       setting("fontSizeZF", ComboBox2->currentText().trimmed()),
                                       setting("updateModel", mode)});
    }
    // Any kind other than 1 copies the defaults. The size and the mode pass through settinginteger
    // with 12 and 0 as fallbacks and are written back as numbers.
    const int size = settinginteger::fromText(readDefault("fontSizeZF", QStringLiteral("12")), 12, 1);
    const int mode = settinginteger::fromText(readDefault("updateModel", QStringLiteral("0")), 0);
    return configini::write(this, {setting("fontZF", readDefault("fontZF", QStringLiteral("宋体"))),
                                   setting("fontSizeZF", QString::number(size)),
                                   setting("updateModel", QString::number(mode))});
}

void TrjszFrame::hfmrBtnClick()
{
    if (dialogs::messageBox(this, QStringLiteral("是否恢复默认设置"), QStringLiteral("提示"),
                            dialogs::MB_OKCANCEL | dialogs::MB_ICONQUESTION)
        != dialogs::IDOK)
        return;
    // The write's result is ignored. The page is then re-read through loadSettings, so the boxes
    // and the preview show the restored values.
    saveSettings(0);
    loadSettings();
}

void TrjszFrame::bcszBtnClick()
{
    // Success is shown only when the write succeeds.
    if (saveSettings(1))
        dialogs::messageBox(this, QStringLiteral("设置成功"), QStringLiteral("提示"),
                            dialogs::MB_OK | dialogs::MB_ICONINFORMATION);
}

void TrjszFrame::ComboBox1Change()
{
    QFont preview = Memo1->font();
    // Only the family changes, so the point size set by loadSettings or ComboBox2Change is kept.
    preview.setFamily(ComboBox1->currentText());
    Memo1->setFont(preview);
}

void TrjszFrame::ComboBox2Change()
{
    QFont preview = Memo1->font();
    // A size text that settinginteger cannot read keeps the preview's current point size.
    preview.setPointSize(settinginteger::fromText(ComboBox2->currentText(), preview.pointSize(), 1));
    Memo1->setFont(preview);
}
