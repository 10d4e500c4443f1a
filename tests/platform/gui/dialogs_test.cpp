#include "desktop.h"
#include "dialogs.h"
#include "testenv.h"

#include <QDialog>
#include <gtest/gtest.h>

using namespace dialogs;
namespace seam = dialogs::testing;
#include <QGuiApplication>

class DialogSeam : public ::testing::Test
{
protected:
    void SetUp() override
    {
        seam::enable();
        seam::clear();
    }
    void TearDown() override
    {
        seam::clear();
        seam::disable();
    }
};

TEST_F(DialogSeam, QueuedAnswersAreReturnedInOrderAndEveryBoxIsRecorded)
{
    seam::queueAnswer(IDNO);
    EXPECT_EQ(messageBox(nullptr, QStringLiteral("是否交卷？"), QStringLiteral("考试提示"), MB_YESNO | MB_ICONQUESTION), IDNO);
    // Without a queued answer a box answers with its first button.
    EXPECT_EQ(messageBox(nullptr, QStringLiteral("确定删除？"), QStringLiteral("提示"), MB_YESNO), IDYES);
    EXPECT_EQ(messageBox(nullptr, QStringLiteral("数据库错误！"), QStringLiteral("提示"), MB_TOPMOST | MB_ICONINFORMATION), IDOK);

    const auto &shown = seam::shown();
    ASSERT_EQ(shown.size(), 3);
    EXPECT_EQ(shown[0].caption, QStringLiteral("考试提示"));
    EXPECT_EQ(shown[0].flags, unsigned(MB_YESNO | MB_ICONQUESTION));
    EXPECT_EQ(shown[2].text, QStringLiteral("数据库错误！"));
    EXPECT_EQ(shown[2].flags & MB_TOPMOST, unsigned(MB_TOPMOST));
    EXPECT_EQ(seam::messages(),
              QStringList({QStringLiteral("是否交卷？"), QStringLiteral("确定删除？"), QStringLiteral("数据库错误！")}));
}

TEST_F(DialogSeam, PlainMessageUsesTheApplicationTitle)
{
    QGuiApplication::setApplicationDisplayName(QStringLiteral("泰思沃"));
    showMessage(QStringLiteral("软件运行所需的最低分辨率为1024*720,请设置分辨率后重新打开软件"));
    ASSERT_EQ(seam::shown().size(), 1);
    EXPECT_EQ(seam::shown()[0].caption, QStringLiteral("泰思沃"));
    EXPECT_EQ(seam::shown()[0].flags, unsigned(MB_OK));
}

TEST_F(DialogSeam, FileDialogsTakeQueuedNamesAndCancelWithout)
{
    seam::queueFileName(QStringLiteral("/tmp/backup.Tesvora"));
    EXPECT_EQ(getSaveFileName(nullptr, QStringLiteral("备份"), QStringLiteral("/tmp"), QStringLiteral("*.Tesvora")),
              QStringLiteral("/tmp/backup.Tesvora"));
    EXPECT_EQ(getOpenFileName(nullptr, QStringLiteral("还原"), QStringLiteral("/tmp"), QStringLiteral("*.Tesvora")), QString());
    ASSERT_EQ(seam::shown().size(), 2);
    EXPECT_EQ(seam::shown()[0].kind, QStringLiteral("save"));
    EXPECT_EQ(seam::shown()[1].kind, QStringLiteral("open"));
}

TEST_F(DialogSeam, ModalFormsAreAnsweredByTheTest)
{
    QDialog form;
    form.setWindowTitle(QStringLiteral("笔记"));
    seam::queueModal([](QDialog *dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("笔记"));
        return 1;
    });
    EXPECT_EQ(showModal(&form), 1);
    EXPECT_EQ(showModal(&form), 2);
    EXPECT_EQ(seam::shown().size(), 2);
}

TEST(Desktop, WorkAreaIsTheOffscreenScreen)
{
    EXPECT_EQ(desktop::workArea(), QRect(0, 0, 1280, 1024));
}
