/*
 * Page-settings dialog for the practice window's question pages: two colour-scheme radio buttons,
 * a font box and a font-size box. getConfig loads the stored size, font and colour from config.ini
 * into the controls. Each user choice in a box, and each click on a scheme, calls Preview, which
 * sets trainMainForm's card colour and sends scripts to its two browsers. Every close passes
 * through done, which writes the choice back with configini::write before the dialog finishes.
 */
#include "trainymszform.h"

#include "configini.h"
#include "ctl.h"
#include "dialogtitle.h"
#include "fontlist.h"
#include "jsontext.h"
#include "kevro.h"
#include "trainmainform.h"
#include "webbrowser.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

TtrainYmszForm *trainYmszForm = nullptr;

namespace {

// These two values are also what config.ini stores. getConfig selects the eye-care scheme only on
// an exact match with eyeCareColour; any other stored value selects normal.
const QString normalColour = QStringLiteral("#FDFDFD");
const QString eyeCareColour = QStringLiteral("#F1FDF1");

// missing is the result when the key is absent; empty replaces a value that is present but empty.
QString readKey(const char *section, const char *key, const QString &missing, const QString &empty)
{
    const QString value = TKevro::readINIValue(QStringLiteral("config.ini"), QLatin1String(section),
                                               QLatin1String(key), missing);
    return value.isEmpty() ? empty : value;
}

void selectText(QComboBox *box, const QString &text)
{
    // An unlisted text, such as a stored size "15", leaves the current index unchanged, which is
    // 12 after construction.
    const int index = box->findText(text, Qt::MatchExactly);
    if (index >= 0)
        box->setCurrentIndex(index);
}

} // namespace

TtrainYmszForm::TtrainYmszForm(QWidget *parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Dialog)
{
    trainYmszForm = this;
    setObjectName(QStringLiteral("trainYmszForm"));
    setFixedSize(382, 176);
    const DialogTitle title = buildDialogTitle(this, QStringLiteral("页面设置"));
    imgtop = title.imgtop;
    lbl1 = title.lbl1;
    closeBtn = title.closeBtn;
    normalItem = new QRadioButton(QStringLiteral("正常模式"), this);
    normalItem->setGeometry(20, 42, 100, 22);
    auto *normalNote = new QLabel(QStringLiteral("*默认配色"), this);
    normalNote->setGeometry(130, 42, 220, 22);
    eyeCareItem = new QRadioButton(QStringLiteral("护眼模式"), this);
    eyeCareItem->setGeometry(20, 70, 100, 22);
    auto *eyeCareNote = new QLabel(QStringLiteral("*绿色可以缓解眼睛的疲劳"), this);
    eyeCareNote->setGeometry(130, 70, 220, 22);
    RzRadioGroup2 = new QButtonGroup(this);
    RzRadioGroup2->addButton(normalItem, 0);
    RzRadioGroup2->addButton(eyeCareItem, 1);
    auto *fontLabel = new QLabel(QStringLiteral("字体："), this);
    fontLabel->setGeometry(20, 110, 40, 24);
    ComboBox1 = new QComboBox(this);
    ComboBox1->setGeometry(60, 110, 150, 24);
    auto *sizeLabel = new QLabel(QStringLiteral("字号："), this);
    sizeLabel->setGeometry(225, 110, 40, 24);
    ComboBox2 = new QComboBox(this);
    ComboBox2->setGeometry(265, 110, 90, 24);
    ComboBox2->addItems({QStringLiteral("12"), QStringLiteral("14"), QStringLiteral("16"), QStringLiteral("18"),
                         QStringLiteral("20"), QStringLiteral("22"), QStringLiteral("24"), QStringLiteral("26"),
                         QStringLiteral("28"), QStringLiteral("35"), QStringLiteral("48")});
    ComboBox2->setCurrentIndex(0);
    connect(closeBtn, &QPushButton::clicked, this, &TtrainYmszForm::closeBtnClick);
    // activated fires only on user choices, so the setCurrentIndex calls made while loading do not
    // trigger a preview.
    connect(ComboBox1, &QComboBox::activated, this, &TtrainYmszForm::Preview);
    connect(ComboBox2, &QComboBox::activated, this, &TtrainYmszForm::Preview);
    connect(RzRadioGroup2, &QButtonGroup::idClicked, this, &TtrainYmszForm::Preview);
}

TtrainYmszForm::~TtrainYmszForm()
{
    if (trainYmszForm == this)
        trainYmszForm = nullptr;
}

void TtrainYmszForm::getConfig()
{
    const QString size = readKey("NorConfig", "fontSizeZF", QStringLiteral("14"), QStringLiteral("14"));
    storedFont = readKey("NorConfig", "fontZF", QStringLiteral("宋体"), QStringLiteral("宋体"));
    const QString colour = readKey("bjColorModel", "color", normalColour, normalColour);
    selectText(ComboBox2, size);
    fontlist::fillChineseFontBox(ComboBox1, storedFont);
    setItemIndex(colour == eyeCareColour ? 1 : 0);
}

int TtrainYmszForm::itemIndex() const
{
    return RzRadioGroup2->checkedId();
}

void TtrainYmszForm::setItemIndex(int index)
{
    // An id outside 0 and 1 has no button, so the check stays as it was.
    if (QAbstractButton *item = RzRadioGroup2->button(index))
        item->setChecked(true);
}

void TtrainYmszForm::Preview()
{
    const QString size = ComboBox2->currentText();
    const QString font = ComboBox1->currentText();
    // With no scheme selected (-1), the preview uses the eye-care colour, because only 0 maps to
    // normal.
    const QString colour = itemIndex() == 0 ? normalColour : eyeCareColour;
    if (!trainMainForm)
        return;
    trainMainForm->setCardColour(colour);
    // The page script quotes the size, while the single-question script passes it through
    // JsonText::bare.
    const QString pageScript = QStringLiteral("setfontSize(%1);SetFontFamily(%2);SetBackGroundColor(%3)")
                                   .arg(JsonText::quote(size), JsonText::quote(font), JsonText::quote(colour));
    const QString singleScript = QStringLiteral("setfont(%1,%2,%3)")
                                     .arg(JsonText::bare(size), JsonText::quote(font), JsonText::quote(colour));
    // Without ctl, only the card colour changes; neither page receives a script.
    if (ctl) {
        ctl->excuteJSFnc(pageScript, trainMainForm->WebBrowser1);
        ctl->excuteJSFnc(singleScript, trainMainForm->WebBrowser2);
    }
}

void TtrainYmszForm::closeBtnClick()
{
    done(2);
}

void TtrainYmszForm::done(int r)
{
    // Saving comes before QDialog::done. The close button, accept and reject all reach here,
    // because reject and accept call done.
    FormClose();
    QDialog::done(r);
}

void TtrainYmszForm::FormClose()
{
    QList<configini::Entry> entries{
        {QStringLiteral("NorConfig"), QStringLiteral("fontZF"), fontlist::chosenFont(ComboBox1, storedFont)},
        {QStringLiteral("NorConfig"), QStringLiteral("fontSizeZF"), ComboBox2->currentText().trimmed()}};
    // With no scheme selected, no colour entry is written and the stored colour stays.
    if (itemIndex() == 0)
        entries.append({QStringLiteral("bjColorModel"), QStringLiteral("color"), normalColour});
    else if (itemIndex() == 1)
        entries.append({QStringLiteral("bjColorModel"), QStringLiteral("color"), eyeCareColour});
    configini::write(this, entries);
}
