// Display settings: defaults per reader, the page-settings dialog and its preview.
#include "trainfixture.h"

#include "dialogs.h"
#include "kevro.h"
#include "paths.h"
#include "trainrun.h"
#include "trainymszform.h"
#include "webbrowser.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QPushButton>
#include <QRadioButton>

namespace {

const int normalCard = 16645629, eyeCareCard = 15859185;

QString configFile()
{
    return winpath::inProgramFolder(QStringLiteral("config.ini"));
}

// config.ini without the three display keys; with emptyColour the colour key stays, empty.
void writeConfigWithoutDisplayKeys(bool emptyColour)
{
    QFile file(configFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    file.close();
    QStringList kept;
    QString section;
    for (const QString &line : lines) {
        if (line.startsWith(QLatin1Char('[')))
            section = line.trimmed();
        const bool display = (section == QLatin1String("[NorConfig]")
                              && (line.startsWith(QLatin1String("fontZF=")) || line.startsWith(QLatin1String("fontSizeZF="))))
                             || (section == QLatin1String("[bjColorModel]") && line.startsWith(QLatin1String("color=")));
        if (!display)
            kept.append(line);
        else if (emptyColour && line.startsWith(QLatin1String("color=")))
            kept.append(QStringLiteral("color="));
    }
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(kept.join(QLatin1Char('\n')).toUtf8());
}

} // namespace

class SettingsTest : public TrainFixture
{
protected:
    void SetUp() override
    {
        TrainFixture::SetUp();
        QFile file(configFile());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        savedConfig = file.readAll();
    }

    void TearDown() override
    {
        TrainFixture::TearDown();
        QFile file(configFile());
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(savedConfig);
    }

    void chapterRun(bool waitForPage = true)
    {
        quesIdList = chapterIds(101);
        groupMode = 1;
        practiceCID = QStringLiteral("101");
        ::testID = 0;
        isWX = QStringLiteral("0");
        startRun(QStringLiteral("第一章 总论"));
        if (waitForPage) {
            ASSERT_TRUE(waitLoaded());
        }
    }

    int cardColour() const { return form->quesSBox->property("Color").toInt(); }
    QString background(WebBrowser *page)
    {
        page->execScript(QStringLiteral("window.__probe = getComputedStyle(document.body).backgroundColor;"));
        return page->pageVariable(QStringLiteral("__probe")).toString();
    }
    QString rootStyle(const char *property)
    {
        return evaluate(QStringLiteral("document.documentElement.style.%1").arg(QLatin1String(property))).toString();
    }

    // The first font the page asks for, without the quotes the browser may drop.
    QString firstFont() { return rootStyle("fontFamily").remove(QLatin1Char('"')); }

    QByteArray savedConfig;
};

TEST_F(SettingsTest, FreshConfigDefaultsPerReader)
{
    writeConfigWithoutDisplayKeys(false);
    chapterRun(false);
    EXPECT_EQ(cardColour(), normalCard); // when the run starts
    ASSERT_TRUE(waitLoaded());
    EXPECT_EQ(cardColour(), eyeCareCard); // after loading
    EXPECT_EQ(rootStyle("fontSize"), QStringLiteral("14px"));
    EXPECT_TRUE(firstFont().startsWith(QStringLiteral("宋体")));
    EXPECT_EQ(background(form->WebBrowser1), QStringLiteral("rgb(241, 253, 241)"));

    TtrainYmszForm dialog;
    dialog.getConfig();
    EXPECT_EQ(dialog.itemIndex(), 0); // "正常模式"
    EXPECT_EQ(dialog.ComboBox2->currentText(), QStringLiteral("14"));
    form->closeBtnClick();
}

TEST_F(SettingsTest, EmptyColourIsTheNormalColourForThePages)
{
    writeConfigWithoutDisplayKeys(true);
    chapterRun(false);
    EXPECT_EQ(cardColour(), eyeCareCard); // empty is not "#FDFDFD" when the run starts
    ASSERT_TRUE(waitLoaded());
    EXPECT_EQ(cardColour(), normalCard);
    EXPECT_EQ(background(form->WebBrowser1), QStringLiteral("rgb(253, 253, 253)"));
    form->closeBtnClick();
}

TEST_F(SettingsTest, EyeCarePreviewTurnsBothPagesAndTheCardGreenAndClosingSaves)
{
    TKevro::wirteINIValue(QStringLiteral("config.ini"), QStringLiteral("bjColorModel"), QStringLiteral("color"),
                          QStringLiteral("#FDFDFD"));
    chapterRun();
    ASSERT_TRUE(waitFor([this] { return !form->WebBrowser2->isBusy(); }));
    EXPECT_EQ(cardColour(), normalCard);
    TtrainYmszForm dialog;
    QString page, single;
    int card = 0;
    dialogs::testing::queueModal([&](QDialog *shown) {
        auto *settings = static_cast<TtrainYmszForm *>(shown);
        EXPECT_EQ(settings->itemIndex(), 0);
        settings->eyeCareItem->click();
        page = background(form->WebBrowser1);
        single = background(form->WebBrowser2);
        card = cardColour();
        settings->closeBtnClick();
        return 2;
    });
    form->szBtnClick();
    EXPECT_EQ(page, QStringLiteral("rgb(241, 253, 241)"));
    EXPECT_EQ(single, QStringLiteral("rgb(241, 253, 241)"));
    EXPECT_EQ(card, eyeCareCard);
    EXPECT_EQ(TKevro::readINIValue(QStringLiteral("config.ini"), QStringLiteral("bjColorModel"), QStringLiteral("color"), {}),
              QStringLiteral("#F1FDF1"));
    form->closeBtnClick();
}

// Choices that cannot be written to config.ini (a folder in its place fails
// for every user, root included) are told on closing, as the other settings
// pages tell it.
TEST_F(SettingsTest, ClosingWithChoicesThatCannotBeStoredSaysSo)
{
    TtrainYmszForm dialog;
    dialog.getConfig();
    ASSERT_TRUE(QFile::remove(configFile()));
    ASSERT_TRUE(QDir().mkdir(configFile()));
    dialogs::testing::queueAnswer(dialogs::IDOK);
    dialog.closeBtn->click();
    EXPECT_EQ(dialogs::testing::messages(),
              QStringList{QStringLiteral("设置未能保存：无法写入配置文件 config.ini，请检查该文件是否只读。")});
    EXPECT_TRUE(QDir().rmdir(configFile()));
}

TEST_F(SettingsTest, FontBoxOffersChineseFontsAndKeepsTheStoredOne)
{
    const auto storedFont = [] {
        return TKevro::readINIValue(QStringLiteral("config.ini"), QStringLiteral("NorConfig"), QStringLiteral("fontZF"),
                                    QStringLiteral("x"));
    };
    // A font this machine lacks stays selected and is saved again unchanged.
    TKevro::wirteINIValue(QStringLiteral("config.ini"), QStringLiteral("NorConfig"), QStringLiteral("fontZF"),
                          QStringLiteral("方正书宋"));
    TtrainYmszForm dialog;
    dialog.getConfig();
    EXPECT_EQ(dialog.ComboBox1->currentText(), QStringLiteral("方正书宋"));
    // The installed Chinese font is offered besides the stored one.
    ASSERT_GE(dialog.ComboBox1->count(), 2);
    dialog.closeBtnClick();
    EXPECT_EQ(storedFont(), QStringLiteral("方正书宋"));

    // Choosing an installed font saves it, and the next run's pages use it.
    dialog.getConfig();
    const QString installed = dialog.ComboBox1->itemText(0);
    dialog.ComboBox1->setCurrentIndex(0);
    dialog.closeBtnClick();
    EXPECT_EQ(storedFont(), installed);
    chapterRun();
    EXPECT_TRUE(firstFont().startsWith(installed)) << firstFont().toStdString();
    form->closeBtnClick();

    // With nothing selected, closing keeps the stored font instead of writing an empty one.
    dialog.getConfig();
    dialog.ComboBox1->setCurrentIndex(-1);
    dialog.closeBtnClick();
    EXPECT_EQ(storedFont(), installed);

    // A saved size the list lacks leaves the size selection as it was.
    TKevro::wirteINIValue(QStringLiteral("config.ini"), QStringLiteral("NorConfig"), QStringLiteral("fontSizeZF"),
                          QStringLiteral("15"));
    dialog.ComboBox2->setCurrentIndex(3);
    dialog.getConfig();
    EXPECT_EQ(dialog.ComboBox2->currentText(), QStringLiteral("18"));
}
