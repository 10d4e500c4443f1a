#include "desktop.h"
#include "dialogs.h"
#include "testenv.h"
#include "windowowner.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <QWindow>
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
    seam::queueAnswer(IDYES);
    seam::queueAnswer(IDOK);
    EXPECT_EQ(messageBox(nullptr, QStringLiteral("是否交卷？"), QStringLiteral("考试提示"), MB_YESNO | MB_ICONQUESTION), IDNO);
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

// The tests' seam is strict: a box no answer was queued for is reported with
// its text (and answers with its first button), and so is every queued answer
// still unused when the test checks or clears the seam.
TEST_F(DialogSeam, AStrictSeamReportsUnexpectedBoxesAndUnusedAnswers)
{
    QStringList faults;
    const auto installed = seam::setStrict([&faults](const QString &fault) { faults.append(fault); });
    EXPECT_EQ(messageBox(nullptr, QStringLiteral("确定删除？"), QStringLiteral("提示"), MB_YESNO), IDYES);
    EXPECT_EQ(messageBox(nullptr, QStringLiteral("已保存"), QStringLiteral("提示"), MB_OK), IDOK);
    seam::queueAnswer(IDNO);
    seam::queueFileName(QStringLiteral("/tmp/a.srp"));
    seam::queueModal([](QDialog *) { return 1; });
    seam::checkAllUsed();
    seam::queueAnswer(IDCANCEL);
    seam::clear();
    seam::checkAllUsed(); // nothing is left to report twice
    seam::setStrict(installed);
    EXPECT_EQ(faults, QStringList({QStringLiteral("a message box no answer was queued for: [提示] 确定删除？"),
                                   QStringLiteral("a message box no answer was queued for: [提示] 已保存"),
                                   QStringLiteral("a queued message-box answer was not used: 7"),
                                   QStringLiteral("a queued file-dialog answer was not used: /tmp/a.srp"),
                                   QStringLiteral("1 queued modal-form answer(s) were not used"),
                                   QStringLiteral("a queued message-box answer was not used: 2")}));
    // What was reported is gone: the next box takes no stale answer.
    seam::queueAnswer(IDOK);
    EXPECT_EQ(messageBox(nullptr, QStringLiteral("确定删除？"), QStringLiteral("提示"), MB_OKCANCEL), IDOK);
}

TEST_F(DialogSeam, PlainMessageUsesTheApplicationTitle)
{
    QGuiApplication::setApplicationDisplayName(QStringLiteral("泰思沃"));
    seam::queueAnswer(IDOK);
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

// With the seam off, as the programs run: whom each window shown belongs to.
class DialogOwnership : public ::testing::Test
{
protected:
    void SetUp() override { seam::disable(); }
    void TearDown() override { windowowner::setMainWindow(nullptr); }

    // Runs inspect on the modal window that call opens, closes that window and
    // returns what call returned.
    static int whileShown(const std::function<int()> &call, const std::function<void(QWidget *)> &inspect)
    {
        QTimer::singleShot(0, [&] {
            QWidget *shown = nullptr;
            EXPECT_TRUE(testenv::waitFor([&] { return (shown = QApplication::activeModalWidget()) != nullptr; }, 10000));
            if (!shown)
                return;
            inspect(shown);
            if (auto *dialog = qobject_cast<QDialog *>(shown))
                dialog->done(1);
        });
        return call();
    }

    static QWindow *ownerOf(QWidget *shown) { return shown->windowHandle() ? shown->windowHandle()->transientParent() : nullptr; }
};

TEST_F(DialogOwnership, FormMadeWithoutParentBelongsToTheOpenModalWindow)
{
    QDialog practiceWindow;
    practiceWindow.setWindowModality(Qt::ApplicationModal);
    practiceWindow.show();
    QDialog results; // made at start-up, before any window it could belong to
    QWidget *seen = nullptr;
    EXPECT_EQ(whileShown([&] { return showModal(&results); }, [&](QWidget *shown) {
                  seen = shown;
                  EXPECT_EQ(ownerOf(shown), practiceWindow.windowHandle());
              }),
              1);
    EXPECT_EQ(seen, &results);
}

TEST_F(DialogOwnership, BoxAskedForAHiddenWindowBelongsToTheModalWindowOnScreen)
{
    // The practice window hides while the operation bar is open; the exam
    // timer's box names the practice window.
    QDialog practiceWindow;
    QDialog bar;
    bar.setWindowModality(Qt::ApplicationModal);
    bar.show();
    EXPECT_EQ(whileShown([&] { return messageBox(&practiceWindow, QStringLiteral("交卷时间已到，请交卷"), QStringLiteral("考试提示")); },
                         [&](QWidget *shown) {
                             EXPECT_TRUE(qobject_cast<QMessageBox *>(shown));
                             EXPECT_EQ(ownerOf(shown), bar.windowHandle());
                         }),
              IDOK);
}

TEST_F(DialogOwnership, WithNoWindowOnScreenTheMainWindowOwns)
{
    QWidget mainWindow;
    windowowner::setMainWindow(&mainWindow);
    QWidget *owner = nullptr;
    whileShown([&] { showMessage(QStringLiteral("数据库错误！")); return 0; },
               [&](QWidget *shown) { owner = shown->parentWidget(); });
    EXPECT_EQ(owner, &mainWindow);
    EXPECT_EQ(windowowner::ownerFor(nullptr), &mainWindow);
}

// A folder argument, a file name or a file's content may hold what looks like
// markup; the box shows it as written and loads nothing it names.
TEST_F(DialogOwnership, TextFromOutsideIsShownAsWrittenNotAsMarkup)
{
    const QString text = QStringLiteral("operationdata/<img src=file:///tmp/canary.png>/<b>粗</b>&amp;/\n"
                                        "题目文件夹有误，本题不能作答。");
    ASSERT_TRUE(Qt::mightBeRichText(text)); // a label left to guess would take it as markup
    QString shownText;
    Qt::TextFormat format = Qt::AutoText;
    whileShown([&] { return messageBox(nullptr, text, QStringLiteral("错误"), MB_OK | MB_ICONERROR); },
               [&](QWidget *shown) {
                   auto *label = shown->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
                   ASSERT_TRUE(label);
                   shownText = label->text();
                   format = label->textFormat();
               });
    EXPECT_EQ(format, Qt::PlainText);
    EXPECT_EQ(shownText, text);
}
