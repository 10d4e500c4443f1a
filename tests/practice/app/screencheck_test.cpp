// The main window's screen check on a screen one pixel narrower than the
// minimum: this test has its own main with a 1023 x 720 offscreen screen.
#include "mainform.h"
#include "programfolder.h"

#include "dbctrl.h"
#include "dialogs.h"
#include "paths.h"
#include "termination.h"
#include "testenv.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

TEST(ScreenCheck, BelowTheMinimumTheProgramIsAskedToEnd)
{
    const QString folder = programfolder::make(QStringLiteral("screen-check"));
    winpath::testing::setProgramFolder(folder);
    dialogs::testing::enable();
    // End requests are only recorded, so the form goes on and the test can check both the request
    // and what follows it.
    termination::setQuitOnRequest(false);
    QApplication::setApplicationDisplayName(QStringLiteral("泰思沃"));
    TMainForm form;
    TDbCtrlForm db;
    // Showing the form runs the screen check; its message lands in the dialog seam instead of a
    // box.
    form.show();
    ASSERT_FALSE(dialogs::testing::messages().isEmpty());
    EXPECT_EQ(dialogs::testing::messages().first(),
              QStringLiteral("软件运行所需的最低分辨率为1024*720,请设置分辨率后重新打开软件"));
    EXPECT_TRUE(termination::requested());
    // The remaining steps still run.
    EXPECT_EQ(form.windowTitle(), QStringLiteral("泰思沃 - 会计从业资格考试"));
    // Clears the override so later tests do not use this folder.
    winpath::testing::setProgramFolder(QString());
}

} // namespace

int main(int argc, char **argv)
{
    testenv::prepare();
    // A one-screen offscreen setup 1023 wide, one pixel below the 1024 minimum; written and named
    // before QApplication, which picks the platform when it is built.
    const QString config = QDir::tempPath() + QStringLiteral("/tesvora-small-screen.json");
    QFile file(config);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(R"({"screens":[{"name":"s","x":0,"y":0,"width":1023,"height":720,)"
                   R"("logicalDpiX":96,"logicalDpiY":96,"dpr":1}]})");
    file.close();
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).toLocal8Bit());
    // Qt requires this attribute to be set before the QApplication exists.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
