// The operation bar as a window: its layout, the start of the accounting
// program, the message from it, the return and close sequences, the closing
// that ends the modal run, and the question memo. The accounting program is
// stood in for by a script that records its command line and ends, so no
// window of it ever answers.
#include "bitmapbutton.h"
#include "desktop.h"
#include "dialogs.h"
#include "gbk.h"
#include "operationform.h"
#include "paths.h"
#include "questionmemo.h"
#include "testenv.h"
#include "trainmainform.h"
#include "trainrun.h"
#include "winmsg.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QElapsedTimer>
#include <QThread>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

namespace {

bool waitFor(const std::function<bool()> &done, int milliseconds = 10000)
{
    QDeadlineTimer deadline(milliseconds);
    while (!done() && !deadline.hasExpired())
        QTest::qWait(10);
    return done();
}

class OperationBar : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // The bar registers its window here; nothing else of this machine sees it.
        qputenv("XDG_RUNTIME_DIR", testenv::makeTempFolder(QStringLiteral("runtime")).toLocal8Bit());
    }

    void SetUp() override
    {
        program = testenv::makeTempFolder(QStringLiteral("program")) + QLatin1Char('/');
        winpath::testing::setProgramFolder(program);
        dialogs::testing::enable();
        dialogs::testing::clear();
        ::testID = 0;
        question = program + QStringLiteral("dsh/operationdata/voucher 01/");
        ASSERT_TRUE(QDir().mkpath(question));
        writeFakeDobrelo();
        train = std::make_unique<TtrainMainForm>();
        train->currentQuestion.QCID = QStringLiteral("kjdsh-303-016");
        train->currentQuestion.FileURL = QStringLiteral("operationdata\\voucher 01\\");
        train->currentQuestion.TitleText = QStringLiteral("根据业务填制记账凭证。");
        bar = std::make_unique<TOperationForm>();
    }

    void TearDown() override
    {
        bar.reset();
        train.reset();
        ::testID = 0;
        winpath::testing::setProgramFolder(QString());
    }

    // Records how it was called, then ends without a window.
    void writeFakeDobrelo()
    {
        QFile script(program + QStringLiteral("dsh/Dobrelo"));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"$(dirname \"$0\")/args.txt.part\"\n"
                     "mv \"$(dirname \"$0\")/args.txt.part\" \"$(dirname \"$0\")/args.txt\"\n");
        script.close();
        script.setPermissions(script.permissions() | QFile::ExeOwner);
    }

    void put(const QString &name, const char *text)
    {
        QFile file(question + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(gbk::encode(QString::fromUtf8(text)));
    }

    QString recordedArguments()
    {
        QFile file(program + QStringLiteral("dsh/args.txt"));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    // What the accounting program does when the learner closes it.
    void dobreloClosedByLearner()
    {
        put(QStringLiteral("q1a.txt"), "记账凭证=a,b\r\n");
        put(QStringLiteral("q1Da.txt"), "记账凭证=a,b\r\n");
        const QString window = winmsg::findWindow(QStringLiteral("TOperationForm"), QStringLiteral("OperationForm"));
        ASSERT_FALSE(window.isEmpty());
        ASSERT_TRUE(winmsg::postMessage(window, winmsg::registerWindowMessage(QStringLiteral("电算化模拟窗口通信")), 0, 0));
        ASSERT_TRUE(waitFor([this] { return bar->IsDo == QLatin1String("1"); }));
    }

    QString program, question;
    std::unique_ptr<TtrainMainForm> train;
    std::unique_ptr<TOperationForm> bar;
};

TEST_F(OperationBar, ShowingPlacesTheBarClearsOldAnswersAndStartsDobreloWithTheFolderAsOneArgument)
{
    put(QStringLiteral("q1a.txt"), "x=1\r\n");
    put(QStringLiteral("q1Da.txt"), "x=1\r\n");
    bar->IsDo = QStringLiteral("1");
    bar->show();

    const QRect area = desktop::workArea();
    EXPECT_EQ(bar->geometry(), QRect(area.left() + 40, area.top(), area.width() - 80, 220));
    EXPECT_EQ(bar->closeBtn->x(), bar->width() - 23);
    EXPECT_EQ(bar->windowTitle(), QStringLiteral("OperationForm"));
    EXPECT_EQ(bar->Memo1->toPlainText(), QStringLiteral("根据业务填制记账凭证。"));
    EXPECT_EQ(bar->IsDo, QStringLiteral("0"));
    EXPECT_EQ(bar->IsOK, QStringLiteral("2"));
    EXPECT_TRUE(bar->FinishBtn->isEnabled());
    EXPECT_TRUE(bar->xsdaBtn->isVisible());
    EXPECT_TRUE(bar->ShowBtn->isVisible());
    EXPECT_FALSE(QFile::exists(question + QStringLiteral("q1a.txt")));
    EXPECT_FALSE(QFile::exists(question + QStringLiteral("q1Da.txt")));
    // The folder name with a blank arrives whole, as the one argument.
    ASSERT_TRUE(waitFor([this] { return !recordedArguments().isEmpty(); }));
    EXPECT_EQ(recordedArguments(), QStringLiteral("1\noperationdata/voucher 01/\n"));
}

TEST_F(OperationBar, AnExamHidesTheAnalysisAndDemoButtonsButLeavesBackToQuestionAlone)
{
    bar->GbtsBtn->hide();
    ::testID = 1;
    bar->show();
    EXPECT_FALSE(bar->xsdaBtn->isVisible());
    EXPECT_FALSE(bar->ShowBtn->isVisible());
    EXPECT_TRUE(bar->GbtsBtn->isHidden());
}

TEST_F(OperationBar, DobreloMissingIsReportedAndTheBarClosesWithNothingDone)
{
    ASSERT_TRUE(QFile::remove(program + QStringLiteral("dsh/Dobrelo")));
    bar->show();
    ASSERT_TRUE(waitFor([this] { return !bar->isVisible(); }));
    EXPECT_EQ(dialogs::testing::messages(), QStringList{QStringLiteral("无法启动会计信息系统，本题不能评分。")});
    EXPECT_EQ(bar->result(), 8);
    EXPECT_EQ(bar->IsDo, QStringLiteral("0"));
    EXPECT_EQ(bar->IsOK, QStringLiteral("2"));
}

TEST_F(OperationBar, FinishWithoutAnyDobreloWindowOrAnswersIsNotCountedAsRight)
{
    // Started, but ended before it showed a window or wrote an answer.
    bar->show();
    ASSERT_TRUE(waitFor([this] { return !recordedArguments().isEmpty(); }));
    bar->FinishBtnClick();
    EXPECT_EQ(dialogs::testing::messages(), QStringList{QStringLiteral("无法启动会计信息系统，本题不能评分。")});
    EXPECT_FALSE(bar->isVisible());
    EXPECT_EQ(bar->result(), 8);
    EXPECT_EQ(bar->IsDo, QStringLiteral("0"));
    EXPECT_EQ(bar->IsOK, QStringLiteral("2"));
    EXPECT_EQ(bar->getDoanswer(QStringLiteral("kjdsh-303-016")), QString());
}

// The accounting program runs but gives no answers: it answers the message
// without writing them, or does not answer within the time limit (a window
// of this test's own thread cannot answer while the bar waits). Either way the
// question is not graded and nothing is stored.
TEST_F(OperationBar, DobreloWithoutAnswersInTimeIsNotGraded)
{
    TOperationForm::dobreloTimeLimitMs = 300;
    for (bool answers : {true, false}) {
        dialogs::testing::clear();
        bar = std::make_unique<TOperationForm>();
        QThread thread;
        QObject *host = nullptr;
        winmsg::Window *dobrelo = nullptr;
        if (answers) {
            // A window in another thread answers at once and writes nothing.
            thread.start();
            host = new QObject;
            host->moveToThread(&thread);
            QMetaObject::invokeMethod(host, [&dobrelo, host] {
                dobrelo = new winmsg::Window(QStringLiteral("TaccoutmainForm"), QStringLiteral("会计信息系统"),
                                             [](unsigned, qint64, qint64) { return 0; }, host);
            }, Qt::BlockingQueuedConnection);
        } else {
            dobrelo = new winmsg::Window(QStringLiteral("TaccoutmainForm"), QStringLiteral("会计信息系统"),
                                         [](unsigned, qint64, qint64) { return 0; }, bar.get());
        }
        bar->show();
        QElapsedTimer timer;
        timer.start();
        bar->FinishBtnClick();
        EXPECT_LT(timer.elapsed(), 3000) << answers;
        EXPECT_EQ(dialogs::testing::messages(), QStringList{QStringLiteral("会计信息系统未能给出答案，本题不能评分。")})
            << answers;
        EXPECT_EQ(bar->result(), 8);
        EXPECT_EQ(bar->IsDo, QStringLiteral("0"));
        EXPECT_EQ(bar->getDoanswer(QStringLiteral("kjdsh-303-016")), QString());
        bar.reset();
        if (host) {
            QMetaObject::invokeMethod(host, [host] { delete host; }, Qt::BlockingQueuedConnection);
            thread.quit();
            thread.wait();
        }
    }
    TOperationForm::dobreloTimeLimitMs = 30000;
}

TEST_F(OperationBar, DobrelosMessageCountsTheQuestionDoneAndReturnGradesItsFiles)
{
    bar->show();
    dobreloClosedByLearner();
    EXPECT_FALSE(bar->FinishBtn->isEnabled());
    bar->ReturnBtnClick();
    EXPECT_FALSE(bar->isVisible());
    EXPECT_EQ(bar->result(), 8);
    EXPECT_EQ(bar->IsDo, QStringLiteral("1"));
    EXPECT_EQ(bar->IsOK, QStringLiteral("1"));
    EXPECT_EQ(bar->getDoanswer(QStringLiteral("kjdsh-303-016")),
              QStringLiteral("---答案---,---用户答题---,\r\n--记账凭证--,--记账凭证--,\r\na,a,正确\r\nb,b,正确\r\n"));
    // The practice window's grid got the same comparison.
    ASSERT_EQ(train->strngrd1->rowCount(), 4);
    EXPECT_EQ(train->strngrd1->item(3, 2)->text(), QStringLiteral("正确"));
    EXPECT_TRUE(dialogs::testing::messages().isEmpty());
}

TEST_F(OperationBar, ReturnWhileDobreloRunsGradesNothingDone)
{
    bar->show();
    bar->ReturnBtnClick();
    EXPECT_EQ(bar->result(), 8);
    EXPECT_EQ(bar->IsDo, QStringLiteral("0"));
    EXPECT_EQ(bar->IsOK, QStringLiteral("2"));
}

TEST_F(OperationBar, CloseAfterDobrelosMessageIsDoneWithoutGrading)
{
    bar->show();
    dobreloClosedByLearner();
    bar->closeBtnClick();
    EXPECT_FALSE(bar->isVisible());
    EXPECT_EQ(bar->result(), 8);
    EXPECT_EQ(bar->IsDo, QStringLiteral("1"));
    EXPECT_EQ(bar->IsOK, QStringLiteral("2")); // right files, but not graded
}

TEST_F(OperationBar, HidingThenClosingEndsTheModalRunWithEight)
{
    // What the exam timer does when the time is up while the bar is open.
    QTimer::singleShot(100, bar.get(), [this] {
        bar->hide();
        bar->close();
    });
    EXPECT_EQ(bar->exec(), 8);
    EXPECT_FALSE(bar->isVisible());
}

TEST_F(OperationBar, EscapeClosesWithEightToo)
{
    bar->show();
    QTest::keyClick(bar.get(), Qt::Key_Escape);
    EXPECT_FALSE(bar->isVisible());
    EXPECT_EQ(bar->result(), 8);
}

TEST_F(OperationBar, TheQuestionCannotBeCutCopiedOrPastedFromTheKeyboard)
{
    bar->show();
    QClipboard *clipboard = QApplication::clipboard();
    clipboard->setText(QStringLiteral("learner's own text"));
    QuestionMemo *memo = bar->Memo1;
    memo->setFocus();
    memo->selectAll();
    for (const QKeySequence::StandardKey key : {QKeySequence::Copy, QKeySequence::Cut, QKeySequence::Paste}) {
        const QKeySequence sequence(key);
        QTest::keySequence(memo, sequence);
    }
    QTest::keyClick(memo, Qt::Key_Insert, Qt::ControlModifier);
    EXPECT_EQ(clipboard->text(), QStringLiteral("learner's own text"));
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("根据业务填制记账凭证。"));
}

TEST_F(OperationBar, TheMemosContextMenuOffersNoCutCopyOrPaste)
{
    bar->show();
    QuestionMemo *memo = bar->Memo1;
    memo->selectAll();
    QStringList enabled;
    bool menuSeen = false;
    QTimer::singleShot(50, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        menuSeen = true;
        for (QAction *action : menu->actions())
            if (action->isEnabled() && !action->objectName().isEmpty())
                enabled << action->objectName();
        menu->close();
    });
    const QPoint inside = memo->viewport()->rect().center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, inside, memo->viewport()->mapToGlobal(inside));
    QCoreApplication::sendEvent(memo->viewport(), &event);
    ASSERT_TRUE(menuSeen);
    EXPECT_TRUE(enabled.contains(QStringLiteral("select-all"))) << enabled.join(QLatin1Char(' ')).toStdString();
    EXPECT_FALSE(enabled.contains(QStringLiteral("edit-copy")));
    EXPECT_FALSE(enabled.contains(QStringLiteral("edit-cut")));
    EXPECT_FALSE(enabled.contains(QStringLiteral("edit-paste")));
}

} // namespace
