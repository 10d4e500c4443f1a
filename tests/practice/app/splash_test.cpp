// The splash window: the generated picture when it is there, else the welcome text.
#include "splash.h"

#include "paths.h"
#include "testenv.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMovie>
#include <gtest/gtest.h>

namespace {

TEST(SplashTest, ShowsThePictureInItsSize)
{
    // Only Image/login.gif is present; the splash finds it through the program folder override set
    // below.
    const QString folder = testenv::makeTempFolder(QStringLiteral("splash"));
    QDir().mkpath(folder + QStringLiteral("/Image"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(TESVORA_DIST_DIR "/Image/login.gif"), folder + QStringLiteral("/Image/login.gif")));
    winpath::testing::setProgramFolder(folder);
    TSplashFrom splash;
    // The window and the picture's frame are both 505 x 280.
    EXPECT_EQ(splash.size(), QSize(505, 280));
    EXPECT_FALSE(splash.Image1->isHidden());
    ASSERT_NE(splash.Image1->movie(), nullptr);
    EXPECT_EQ(splash.Image1->movie()->currentPixmap().size(), QSize(505, 280));
    EXPECT_TRUE(splash.Label1->isHidden());
    winpath::testing::setProgramFolder(QString());
}

TEST(SplashTest, WithoutThePictureShowsTheWelcomeText)
{
    // An empty folder has no picture, so the label takes its place at the same window size.
    winpath::testing::setProgramFolder(testenv::makeTempFolder(QStringLiteral("splash-empty")));
    TSplashFrom splash;
    EXPECT_EQ(splash.size(), QSize(505, 280));
    EXPECT_TRUE(splash.Image1->isHidden());
    EXPECT_EQ(splash.Label1->text(), QStringLiteral("欢迎使用泰思沃产品！"));
    // Cleared so later tests see no override.
    winpath::testing::setProgramFolder(QString());
}

} // namespace
