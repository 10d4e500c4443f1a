// The operation bar as a window: its layout, the start of the accounting
// program, the message from it, the return and close sequences, the closing
// that ends the modal run and the accounting program, and the question memo.
// The accounting program is stood in for by a script that records its command
// line and waits, so no window of it ever answers.
#include "../pagetexts.h"
#include "bitmapbutton.h"
#include "channelabuse.h"
#include "ctl.h"
#include "desktop.h"
#include "dobrelostandin.h"
#include "dialogs.h"
#include "gbk.h"
#include "operationform.h"
#include "operationhandover.h"
#include "paths.h"
#include "questionmemo.h"
#include "testenv.h"
#include "trainmainform.h"
#include "trainrun.h"
#include "webbrowser.h"
#include "winmsg.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QScopeGuard>
#include <QTimer>
#include <QElapsedTimer>
#include <QThread>
#include <gtest/gtest.h>
#include <csignal>
#include <cstdio>
#include <functional>
#include <memory>

namespace {

bool waitFor(const std::function<bool()> &done, int milliseconds = 10000)
{
    return QTest::qWaitFor(done, milliseconds);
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

    // Records how it was called and its environment's bar, then waits without a window.
    void writeFakeDobrelo()
    {
        QFile script(program + QStringLiteral("dsh/Dobrelo"));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" \"$OPERATION_BAR_PROCESS\" > \"$(dirname \"$0\")/args.txt.part\"\n"
                     "mv \"$(dirname \"$0\")/args.txt.part\" \"$(dirname \"$0\")/args.txt\"\n"
                     "exec sleep 600\n");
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

    // What the accounting program does when the learner closes it; this test
    // process stands in for the bar's accounting program.
    void dobreloClosedByLearner()
    {
        put(QStringLiteral("q1a.txt"), "记账凭证=a,b\r\n");
        put(QStringLiteral("q1Da.txt"), "记账凭证=a,b\r\n");
        bar->dobreloProcess = QCoreApplication::applicationPid();
        const QString window = winmsg::findWindow(operationhandover::barClass, operationhandover::barCaption);
        ASSERT_FALSE(window.isEmpty());
        ASSERT_TRUE(winmsg::postMessage(window, winmsg::registerWindowMessage(operationhandover::messageName), 0, 0));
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
    // It is told which process's bar it tells when it closes.
    EXPECT_EQ(recordedArguments(),
              QStringLiteral("1\noperationdata/voucher 01/\n%1\n").arg(QCoreApplication::applicationPid()));
}

// The bar's title copies the practice window's, whose chapter and paper names
// come from the question bank: markup in them is shown as written.
TEST_F(OperationBar, TitleShowsMarkupAsWritten)
{
    QLabel *title = bar->titleLabel;
    bar->setTitle(QStringLiteral("<b>第1章</b><img src=\"x.png\">"));
    bar->show();
    EXPECT_EQ(title->textFormat(), Qt::PlainText);
    QLabel asWritten(title->text());
    asWritten.setTextFormat(Qt::PlainText);
    asWritten.setFont(title->font());
    EXPECT_EQ(title->sizeHint().width(), asWritten.sizeHint().width());
}

// This program folder has no css/ at all: the bar's page says which file is
// missing, in the learner's language, not the engine's English error page.
TEST_F(OperationBar, AMissingPageFileIsToldInTheBarsPage)
{
    bar->show();
    QString text;
    ASSERT_TRUE(waitFor([&] {
        if (bar->WebBrowser2->isBusy()
            || !bar->WebBrowser2->execScript(QStringLiteral("window.__probe = document.body ? document.body.innerText : '';")))
            return false;
        text = bar->WebBrowser2->pageVariable(QStringLiteral("__probe")).toString();
        return text.contains(QStringLiteral("找不到页面文件："));
    }, 20000)) << text.toStdString();
    EXPECT_TRUE(text.contains(program + QStringLiteral("css/kszn.htm"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("ERR_FILE_NOT_FOUND")));
}

// The task reaches the bar's page whole: what it shows is what is stored.
TEST_F(OperationBar, TheTaskIsShownAsStored)
{
    ASSERT_TRUE(testenv::copyTree(QStringLiteral(TESVORA_DIST_DIR "/css"), program + QStringLiteral("css")));
    Tctl controller;
    bar->show();
    ASSERT_TRUE(waitFor([this] { return !bar->WebBrowser2->isBusy(); }, 20000));
    for (const pagetexts::PageText &text : pagetexts::texts) {
        train->currentQuestion.TitleHTML = QString::fromUtf8(text.stored);
        bar->WebBrowser2DocumentComplete();
        bar->WebBrowser2->execScript(pagetexts::probeScript(QStringLiteral("#content")));
        EXPECT_TRUE(pagetexts::shownWhole(bar->WebBrowser2->pageVariable(QStringLiteral("__probe")), text)) << text.name;
    }
    EXPECT_TRUE(dialogs::testing::messages().isEmpty()) << dialogs::testing::messages().join(QLatin1Char('|')).toStdString();
    QTest::mouseClick(bar->closeBtn, Qt::LeftButton);
}

// A practice run left the analysis shown (返回题目 up); the exam run that
// follows offers no way to the analysis, and a practice run after it shows
// the question with 查看解析 again.
TEST_F(OperationBar, AnExamOffersNoWayToTheAnalysisWhateverAPracticeRunLeft)
{
    bar->show();
    QTest::mouseClick(bar->xsdaBtn, Qt::LeftButton);
    ASSERT_TRUE(bar->GbtsBtn->isVisible());
    QTest::mouseClick(bar->closeBtn, Qt::LeftButton);
    ASSERT_FALSE(bar->isVisible());

    ::testID = 1;
    bar->show();
    QStringList offered;
    for (QPushButton *button : bar->Panel2->findChildren<QPushButton *>())
        if (button->isVisible())
            offered << button->text();
    EXPECT_EQ(offered, (QStringList{bar->FinishBtn->text(), bar->ReturnBtn->text()}));
    EXPECT_FALSE(bar->closeBtn->isHidden());
    QTest::mouseClick(bar->closeBtn, Qt::LeftButton);

    ::testID = 0;
    bar->show();
    EXPECT_TRUE(bar->xsdaBtn->isVisible());
    EXPECT_FALSE(bar->GbtsBtn->isVisible());
    EXPECT_TRUE(bar->ShowBtn->isVisible());
}

TEST_F(OperationBar, DobreloMissingIsReportedAndTheBarClosesWithNothingDone)
{
    ASSERT_TRUE(QFile::remove(program + QStringLiteral("dsh/Dobrelo")));
    dialogs::testing::queueAnswer(dialogs::IDOK);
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
    dialogs::testing::queueAnswer(dialogs::IDOK);
    bar->FinishBtnClick();
    EXPECT_EQ(dialogs::testing::messages(), QStringList{QStringLiteral("无法启动会计信息系统，本题不能评分。")});
    EXPECT_FALSE(bar->isVisible());
    EXPECT_EQ(bar->result(), 8);
    EXPECT_EQ(bar->IsDo, QStringLiteral("0"));
    EXPECT_EQ(bar->IsOK, QStringLiteral("2"));
    EXPECT_EQ(bar->answerGrid(QStringLiteral("kjdsh-303-016")), QString());
}

struct FinishCase
{
    const char *name;
    qint64 reply;         // 1: both answer files written
    const char *expected; // q1a.txt as the stand-in leaves it; nullptr: none
    const char *learner;  // q1Da.txt
    const char *IsDo;     // "0": not graded, nothing stored
    const char *IsOK;
};

const FinishCase finishCases[] = {
    {"FailureReplyWithRightLookingFiles", 0, "记账凭证=a,b\r\n", "记账凭证=a,b\r\n", "0", "2"},
    {"NoAnswerDefinitionsGiveTwoEmptyFiles", 1, "", "", "0", "2"},
    {"DamagedDefinitionsGiveNamelessEmptyLines", 1, "=\r\n", "=\r\n", "0", "2"},
    {"ExpectedFileCutShort", 1, "记账凭证=a,b", "记账凭证=a,b\r\n", "0", "2"},
    {"LearnerFileMissing", 1, "记账凭证=a,b\r\n", nullptr, "0", "2"},
    {"LearnerFileCutShort", 1, "记账凭证=a,b\r\n", "记账凭证=a", "0", "2"},
    {"LearnerFileEmpty", 1, "记账凭证=a,b\r\n", "", "0", "2"},
    {"UntouchedQuestionIsWrong", 1, "记账凭证=a,b\r\n", "记账凭证=\r\n", "1", "2"},
    {"RightWorkIsRight", 1, "记账凭证=a,b\r\n", "记账凭证=a,b\r\n", "1", "1"},
};

class FinishWithStandIn : public OperationBar, public ::testing::WithParamInterface<FinishCase>
{
};

// The learner presses finish; the bar grades only on a success reply and
// answer files that hold the answers in full, and otherwise says so and
// stores nothing.
TEST_P(FinishWithStandIn, GradedOnlyFromEvidence)
{
    const FinishCase &c = GetParam();
    DobreloStandIn dobrelo(question, c.expected, c.learner, c.reply);
    bar->show();
    bar->dobreloProcess = QCoreApplication::applicationPid(); // the stand-in's process
    if (QLatin1String(c.IsDo) == QLatin1String("0"))
        dialogs::testing::queueAnswer(dialogs::IDOK); // not graded: the learner is told
    QTest::mouseClick(bar->FinishBtn, Qt::LeftButton);
    EXPECT_FALSE(bar->isVisible());
    EXPECT_EQ(bar->result(), 8);
    EXPECT_EQ(bar->IsDo, QLatin1String(c.IsDo));
    EXPECT_EQ(bar->IsOK, QLatin1String(c.IsOK));
    const bool graded = bar->IsDo == QLatin1String("1");
    EXPECT_EQ(dialogs::testing::messages(),
              graded ? QStringList() : QStringList{QStringLiteral("会计信息系统未能给出答案，本题不能评分。")});
    EXPECT_EQ(bar->answerGrid(QStringLiteral("kjdsh-303-016")).isEmpty(), !graded);
}

INSTANTIATE_TEST_SUITE_P(Replies, FinishWithStandIn, ::testing::ValuesIn(finishCases),
                         [](const ::testing::TestParamInfo<FinishCase> &info) { return info.param.name; });

// The accounting program does not answer within the time limit (a window of
// this test's own thread cannot answer while the bar waits): not graded.
TEST_F(OperationBar, DobreloWithoutAnswerInTimeIsNotGraded)
{
    TOperationForm::dobreloTimeLimitMs = 300;
    new winmsg::Window(operationhandover::dobreloClass, operationhandover::dobreloCaption,
                       [](unsigned, qint64, qint64) { return 1; }, bar.get());
    bar->show();
    bar->dobreloProcess = QCoreApplication::applicationPid();
    QElapsedTimer timer;
    timer.start();
    dialogs::testing::queueAnswer(dialogs::IDOK);
    QTest::mouseClick(bar->FinishBtn, Qt::LeftButton);
    EXPECT_LT(timer.elapsed(), 3000);
    TOperationForm::dobreloTimeLimitMs = 30000;
    EXPECT_EQ(dialogs::testing::messages(), QStringList{QStringLiteral("会计信息系统未能给出答案，本题不能评分。")});
    EXPECT_EQ(bar->result(), 8);
    EXPECT_EQ(bar->IsDo, QStringLiteral("0"));
    EXPECT_EQ(bar->answerGrid(QStringLiteral("kjdsh-303-016")), QString());
}

// The notice that the learner closed the accounting program counts only from
// the process the bar started: this test process posting it is another
// program (one started by hand on the same folder, whose answers lie there).
TEST_F(OperationBar, ANoticeFromAnyOtherProcessIsIgnored)
{
    bar->show();
    ASSERT_TRUE(waitFor([this] { return !recordedArguments().isEmpty(); }));
    const qint64 own = bar->dobreloProcess;
    ASSERT_NE(own, 0);
    ASSERT_NE(own, QCoreApplication::applicationPid());
    put(QStringLiteral("q1a.txt"), "记账凭证=a,b\r\n");
    put(QStringLiteral("q1Da.txt"), "记账凭证=a,b\r\n");
    const QString window = winmsg::findWindow(operationhandover::barClass, operationhandover::barCaption);
    ASSERT_TRUE(winmsg::postMessage(window, winmsg::registerWindowMessage(operationhandover::messageName), 0,
                                    qint64(operationhandover::ClosedNotice::AnswersWritten)));
    // Then the close request, which the bar handles after the notice.
    ASSERT_TRUE(winmsg::postMessage(window, winmsg::WM_CLOSE, 0, 0));
    ASSERT_TRUE(waitFor([this] { return !bar->isVisible(); }));
    EXPECT_EQ(bar->IsDo, QStringLiteral("0"));
    EXPECT_TRUE(dialogs::testing::messages().isEmpty());
    // The bar ended its own program when it closed.
    EXPECT_TRUE(waitFor([own] { return !testenv::processRuns(own); })) << "Dobrelo " << own << " still runs";
}

// The bar's accounting program is killed while the learner works: the bar
// says so at once and closes with nothing stored.
TEST_F(OperationBar, AKilledDobreloIsToldWithinSeconds)
{
    bar->show();
    ASSERT_TRUE(waitFor([this] { return !recordedArguments().isEmpty(); }));
    dialogs::testing::queueAnswer(dialogs::IDOK);
    ASSERT_EQ(::kill(pid_t(bar->dobreloProcess), SIGKILL), 0);
    QElapsedTimer timer;
    timer.start();
    ASSERT_TRUE(waitFor([this] { return !bar->isVisible(); }, 5000)) << "the bar did not tell within 5 s";
    EXPECT_EQ(dialogs::testing::messages(), QStringList{QStringLiteral("会计信息系统意外退出，本题不能评分。")});
    EXPECT_EQ(bar->result(), 8);
    EXPECT_EQ(bar->IsDo, QStringLiteral("0"));
    EXPECT_EQ(bar->IsOK, QStringLiteral("2"));
    std::printf("told %lld ms after the kill\n", static_cast<long long>(timer.elapsed()));
}

// A program of the same user at the bar's socket, sending bytes that are no
// message and questions whose answers it never reads: the bar lets it go and
// a click on the bar is served within a second all the while.
TEST_F(OperationBar, AProgramAtTheBarsSocketNeverStopsTheBar)
{
    using namespace channelabuse;
    bar->show();
    ASSERT_TRUE(waitFor([this] { return !recordedArguments().isEmpty(); }));
    const QString window = winmsg::findWindow(operationhandover::barClass, operationhandover::barCaption);
    ASSERT_FALSE(window.isEmpty());
    const int deaf = rawConnection(window);
    const int noise = rawConnection(window);
    ASSERT_GE(deaf, 0);
    ASSERT_GE(noise, 0);
    const auto closeBoth = qScopeGuard([&] {
        ::close(deaf);
        ::close(noise);
    });
    QByteArray questions;
    for (int i = 0; i < 1000; ++i)
        questions += frame('S', 0x0400, i);
    const QByteArray noMessage(64 * 1024, char(0xff));
    Sent deafSent = Sent::Done, noiseSent = Sent::Done;
    int clicks = 0;
    QDeadlineTimer deadline(20000);
    while ((deafSent != Sent::Closed || noiseSent != Sent::Closed) && !deadline.hasExpired()) {
        if (deafSent != Sent::Closed)
            deafSent = sendUntilClosed(deaf, questions, 0);
        if (noiseSent != Sent::Closed)
            noiseSent = sendUntilClosed(noise, noMessage, 0);
        // 解析 and 题目 take turns; a click queued now is served within a second.
        const bool analysisShown = !bar->xsdaBtn->isVisible();
        QTimer::singleShot(0, bar.get(), [&] {
            QTest::mouseClick(analysisShown ? static_cast<QWidget *>(bar->GbtsBtn) : bar->xsdaBtn, Qt::LeftButton);
        });
        ASSERT_TRUE(waitFor([&] { return bar->xsdaBtn->isVisible() == analysisShown; }, 1000))
            << "click " << clicks << " was not served within a second";
        ++clicks;
    }
    EXPECT_EQ(deafSent, Sent::Closed);
    EXPECT_EQ(noiseSent, Sent::Closed);
    EXPECT_TRUE(bar->isVisible());
}

// Every way of closing ends the bar's accounting program, also one that has
// no window to be asked (the script here never makes one).
TEST_F(OperationBar, ClosingTheBarEndsItsDobrelo)
{
    const std::function<void()> closings[] = {
        [this] { QTest::mouseClick(bar->closeBtn, Qt::LeftButton); },
        [this] { QTest::mouseClick(bar->ReturnBtn, Qt::LeftButton); },
        [this] { QTest::keyClick(bar.get(), Qt::Key_Escape); },
        [this] {
            bar->hide(); // the exam time is up
            bar->close();
        },
    };
    for (const auto &close : closings) {
        QFile::remove(program + QStringLiteral("dsh/args.txt"));
        bar->show();
        ASSERT_TRUE(waitFor([this] { return !recordedArguments().isEmpty(); }));
        const qint64 own = bar->dobreloProcess;
        ASSERT_TRUE(testenv::processRuns(own));
        close();
        EXPECT_FALSE(bar->isVisible());
        EXPECT_TRUE(waitFor([own] { return !testenv::processRuns(own); })) << "Dobrelo " << own << " still runs";
    }
    EXPECT_TRUE(dialogs::testing::messages().isEmpty());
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
    EXPECT_EQ(bar->answerGrid(QStringLiteral("kjdsh-303-016")),
              QStringLiteral("---答案---,---用户答题---,\r\n--记账凭证--,--记账凭证--,\r\na,a,正确\r\nb,b,正确\r\n"));
    // The practice window's grid got the same comparison.
    ASSERT_EQ(train->strngrd1->rowCount(), 4);
    EXPECT_EQ(train->strngrd1->item(3, 2)->text(), QStringLiteral("正确"));
    EXPECT_TRUE(dialogs::testing::messages().isEmpty());
}

// The accounting program said it wrote its answers, but the files hold none.
TEST_F(OperationBar, ReturnAfterDobrelosMessageWithoutAnswersIsNotGraded)
{
    bar->show();
    dobreloClosedByLearner();
    put(QStringLiteral("q1a.txt"), "");
    put(QStringLiteral("q1Da.txt"), "");
    dialogs::testing::queueAnswer(dialogs::IDOK);
    QTest::mouseClick(bar->ReturnBtn, Qt::LeftButton);
    EXPECT_FALSE(bar->isVisible());
    EXPECT_EQ(bar->result(), 8);
    EXPECT_EQ(bar->IsDo, QStringLiteral("0"));
    EXPECT_EQ(bar->answerGrid(QStringLiteral("kjdsh-303-016")), QString());
    EXPECT_EQ(dialogs::testing::messages(), QStringList{QStringLiteral("会计信息系统未能给出答案，本题不能评分。")});
}

// The learner closed the accounting program, which could not give answers
// and says so: the bar tells the learner and closes with nothing done.
TEST_F(OperationBar, DobreloClosedWithoutAnswersIsNotGraded)
{
    bar->show();
    bar->dobreloProcess = QCoreApplication::applicationPid(); // the stand-in's process
    const QString window = winmsg::findWindow(operationhandover::barClass, operationhandover::barCaption);
    ASSERT_FALSE(window.isEmpty());
    dialogs::testing::queueAnswer(dialogs::IDOK);
    ASSERT_TRUE(winmsg::postMessage(window, winmsg::registerWindowMessage(operationhandover::messageName), 0, 1));
    ASSERT_TRUE(waitFor([this] { return !bar->isVisible(); }));
    EXPECT_EQ(bar->result(), 8);
    EXPECT_EQ(bar->IsDo, QStringLiteral("0"));
    EXPECT_EQ(dialogs::testing::messages(), QStringList{QStringLiteral("会计信息系统未能给出答案，本题不能评分。")});
}

// Answer files in the folder without the bar's program having said it wrote
// them (another program's, or an earlier run's) are not graded or compared.
TEST_F(OperationBar, ReturnWhileDobreloRunsGradesNothingDone)
{
    bar->show();
    put(QStringLiteral("q1a.txt"), "记账凭证=a,b\r\n");
    put(QStringLiteral("q1Da.txt"), "记账凭证=a,b\r\n");
    QTest::mouseClick(bar->ReturnBtn, Qt::LeftButton);
    EXPECT_EQ(bar->result(), 8);
    EXPECT_EQ(bar->IsDo, QStringLiteral("0"));
    EXPECT_EQ(bar->IsOK, QStringLiteral("2"));
    EXPECT_EQ(bar->answerGrid(QStringLiteral("kjdsh-303-016")), QString());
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
