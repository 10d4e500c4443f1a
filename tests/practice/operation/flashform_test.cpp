// The demo window: the bar hands it the question folder's help.gif, and it
// plays it at the picture's size; a picture it cannot read is reported.
#include "desktop.h"
#include "dialogs.h"
#include "flashform.h"
#include "operationform.h"
#include "paths.h"
#include "testenv.h"
#include "trainmainform.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QLabel>
#include <QMovie>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// This is the picture the build places in the distribution folder; the size test compares against
// its real size.
const QString shippedHelp = QStringLiteral(TESVORA_DIST_DIR "/dsh/operationdata/voucher01/help.gif");

class DemoWindow : public ::testing::Test
{
protected:
    // Message boxes and modal dialogs go to the test queue, and clear drops what earlier tests
    // left.
    void SetUp() override
    {
        dialogs::testing::enable();
        dialogs::testing::clear();
    }
};

TEST_F(DemoWindow, TheBarPlaysTheQuestionFoldersHelpPicture)
{
    const QString program = testenv::makeTempFolder(QStringLiteral("demo")) + QLatin1Char('/');
    winpath::testing::setProgramFolder(program);
    TtrainMainForm train;
    // FileURL uses backslashes, while the expected path uses slashes under dsh/; cleanPath on both
    // sides compares them as paths.
    train.currentQuestion.FileURL = QStringLiteral("operationdata\\voucher01\\");
    TOperationForm bar;
    TflashForm flash;
    QString shownFile;
    // The queued callback takes the place of the modal run: it records the file the bar handed the
    // window and returns 2 as the dialog's result.
    dialogs::testing::queueModal([&](QDialog *dialog) {
        shownFile = static_cast<TflashForm *>(dialog)->imagefile;
        return 2;
    });
    bar.ShowBtnClick();
    EXPECT_EQ(QDir::cleanPath(shownFile), QDir::cleanPath(program + QStringLiteral("dsh/operationdata/voucher01/help.gif")));
    // Resetting the program folder keeps later tests from resolving paths into this temporary one.
    winpath::testing::setProgramFolder(QString());
}

TEST_F(DemoWindow, PlaysAtThePicturesSizeCentredWithTheCloseButtonInItsPlace)
{
    ASSERT_TRUE(QFile::exists(shippedHelp)) << "the build draws the help pictures";
    const QSize pictureSize = QImageReader(shippedHelp).size();
    TflashForm flash;
    // The button's place is taken before show, so the later check proves the resize left it there.
    const QRect buttonPlace = flash.RzButton1->geometry();
    // 1024 x 638 is the size before any picture is loaded.
    EXPECT_EQ(flash.size(), QSize(1024, 638));
    EXPECT_EQ(flash.RzButton1->text(), QStringLiteral("关闭演示"));
    flash.imagefile = shippedHelp;
    flash.show();
    ASSERT_NE(flash.objGif, nullptr);
    EXPECT_EQ(flash.objGif->state(), QMovie::Running);
    EXPECT_GT(flash.objGif->frameCount(), 1);
    EXPECT_EQ(flash.size(), pictureSize);
    EXPECT_EQ(flash.Image1->movie(), flash.objGif);
    EXPECT_EQ(flash.RzButton1->geometry(), buttonPlace);
    // Centring is checked within one pixel, as an odd difference in width cannot split evenly.
    EXPECT_LE(std::abs(flash.geometry().center().x() - desktop::workArea().center().x()), 1);
    flash.RzButton1->click();
    EXPECT_FALSE(flash.isVisible());
    // Closing the window also stops the movie.
    EXPECT_NE(flash.objGif->state(), QMovie::Running);
}

TEST_F(DemoWindow, AMissingPictureIsReportedAndTheWindowKeepsItsSize)
{
    TflashForm flash;
    flash.imagefile = QStringLiteral("/nonexistent/help.gif");
    // The queued OK answers the error message that show raises.
    dialogs::testing::queueAnswer(dialogs::IDOK);
    flash.show();
    EXPECT_EQ(dialogs::testing::messages(),
              QStringList{QStringLiteral("无法打开演示文件：/nonexistent/help.gif")});
    EXPECT_EQ(flash.size(), QSize(1024, 638));
    EXPECT_EQ(flash.objGif, nullptr);
    // Centred on the 1280 x 1024 screen all the same.
    EXPECT_EQ(flash.pos(), QPoint((1280 - 1024) / 2, (1024 - 638) / 2));
    flash.RzButton1->click();
    EXPECT_FALSE(flash.isVisible());
}

} // namespace
