// The whole road of a mock exam in the real practice program, started by its
// own start-up code from a copy of the built program folder: the mock exam
// room, the first paper, answers clicked in the real question page, graded and
// closed; then the exam history lists it under today, and a review with redo
// stores the next attempt of the same exam.
#include "../support/e2esupport.h"

#include "bitmapbutton.h"
#include "dbctl.h"
#include "dbctrl.h"
#include "dialogs.h"
#include "indexframe.h"
#include "inifile.h"
#include "mainform.h"
#include "mnkcframe.h"
#include "modulegrid.h"
#include "paths.h"
#include "querytablemodel.h"
#include "testenv.h"
#include "trainmainform.h"
#include "uniquery.h"
#include "webbrowser.h"
#include "wgzxframe.h"

#include <QApplication>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <QDeadlineTimer>
#include <csignal>
#include <cstdio>
#include <unistd.h>

namespace {

using e2e::rows;

class ExamRoomRoad
{
public:
    // Runs inside the program's message loop; ends the program when done.
    void drive()
    {
        run();
        e2e::closeProgram();
    }

    // Only the first exam of the road, taken and closed (which stores it).
    void takeFirstExam()
    {
        openFirstPaper();
        QTimer::singleShot(0, [this] { takeTheExam(false); });
        QTest::mouseClick(MainForm->mnkcFrame->praBtn, Qt::LeftButton, {}, QPoint(10, 10));
    }

    // The first exam handed in, its results window up and the exam window
    // still open; atResults runs while the results window is shown.
    void handInFirstExam(std::function<void(QDialog *)> atResults)
    {
        openFirstPaper();
        resultsShown = std::move(atResults);
        keepWindowOpen = true;
        QTimer::singleShot(0, [this] { takeTheExam(false); });
        QTest::mouseClick(MainForm->mnkcFrame->praBtn, Qt::LeftButton, {}, QPoint(10, 10));
    }

    int runs = 0;
    QStringList sections;
    QList<QStringList> answers;
    QString FID;

private:
    // The mock exam room, its first paper selected and three answers picked.
    void openFirstPaper()
    {
        QTest::mouseClick(MainForm->mnkcBtn, Qt::LeftButton, {}, QPoint(45, 45));
        TmnkcFrame *room = MainForm->mnkcFrame;
        ASSERT_EQ(MainForm->focusTag(), 4);
        ASSERT_EQ(room->subTitleLabel->text(), QStringLiteral("会计基础"));
        ASSERT_GT(room->dsDsrc->rowCount(), 0);
        const QModelIndex first = room->dsDsrc->index(0, 1);
        QTest::mouseClick(room->DBGridEh1->viewport(), Qt::LeftButton, {}, room->DBGridEh1->visualRect(first).center());
        FID = room->dsDsrc->text(0, QStringLiteral("FID"));
        pickAnswers(FID);
        ASSERT_EQ(answers.size(), 3);
    }

    void run()
    {
        openFirstPaper();
        TmnkcFrame *room = MainForm->mnkcFrame;
        QTimer::singleShot(0, [this] { takeTheExam(false); });
        QTest::mouseClick(room->praBtn, Qt::LeftButton, {}, QPoint(10, 10));
        ASSERT_EQ(runs, 1);
        EXPECT_EQ(room->DBGridEh1->currentIndex().row(), 0);
        const auto stored = rows(QStringLiteral("select GID, FID, AnswerTH, AnswerEdCount, ErrorCount from Exam_ReQuestion"));
        ASSERT_EQ(stored.size(), 1);
        EXPECT_EQ(stored.at(0).mid(1), QStringList({FID, "1", "3", "0"}));
        const QString GID = stored.at(0).at(0);
        EXPECT_EQ(sections, QStringList({"单项选择题", "多项选择题", "判断题", "计算分析题"}));

        // The exam history, opened as the home page opens it.
        TwgzxFrame *history = MainForm->wgzxFrame;
        history->initInterFace();
        history->raise();
        MainForm->setFocusTag(6);
        ASSERT_EQ(history->dsDsrc->rowCount(), 1);
        EXPECT_TRUE(history->dsDsrc->text(0, QStringLiteral("标题")).startsWith(QStringLiteral("[模拟考试][")));

        QTimer::singleShot(0, [this] { takeTheExam(true); });
        const QPoint cell = history->DBGridEh1->visualRect(history->dsDsrc->index(0, 1)).center();
        QTest::mouseClick(history->DBGridEh1->viewport(), Qt::LeftButton, {}, cell);
        QTest::mouseDClick(history->DBGridEh1->viewport(), Qt::LeftButton, {}, cell);
        ASSERT_EQ(runs, 2);
        const auto attempts = rows(QStringLiteral("select GID, FID, AnswerTH from Exam_ReQuestion order by ID"));
        ASSERT_EQ(attempts.size(), 2);
        EXPECT_EQ(attempts.at(1), QStringList({GID, FID, "2"}));
        // The list again, both attempts of the exam in order, back on the row.
        ASSERT_EQ(history->dsDsrc->rowCount(), 2);
        EXPECT_EQ(history->dsDsrc->text(0, QStringLiteral("答题次数")), QStringLiteral("1"));
        EXPECT_EQ(history->dsDsrc->text(1, QStringLiteral("答题次数")), QStringLiteral("2"));
        EXPECT_EQ(history->DBGridEh1->currentRow(), 0);
        EXPECT_TRUE(history->wxdtBtn->isChecked());
    }

    // The paper's first three questions, answered right.
    void pickAnswers(const QString &FID)
    {
        const auto first = rows(QStringLiteral("select c.QCID, c.rightAnswer from Exam_FixedScore s inner join "
                                               "Exam_QuesContent c on s.QCID=c.QCID where s.FID=? and c.TypeNo=1 "
                                               "order by s.Priority limit 3"),
                                {FID.toInt()});
        for (const QStringList &row : first)
            answers.append({row.at(0), row.at(1)});
    }

    // Runs inside the practice window's modal loop: in a review the learner
    // first presses redo.
    void takeTheExam(bool review)
    {
        TtrainMainForm *window = trainMainForm;
        ASSERT_TRUE(window && window->isVisible());
        ASSERT_TRUE(QTest::qWaitFor([window] { return window->pageLoaded; }, 60000));
        ++runs;
        sections.clear();
        for (const auto &section : window->practiceInfo.sections)
            sections.append(section.BigName);
        if (review)
            QTest::mouseClick(window->pyBtn, Qt::LeftButton, {}, QPoint(5, 5));
        for (const QStringList &answer : answers)
            ASSERT_TRUE(window->WebBrowser1->execScript(
                QStringLiteral("document.querySelector('#q_%1 input[value=\"%2\"]').click();").arg(answer.at(0), answer.at(1))));
        ASSERT_TRUE(window->pyBtn->isEnabled());
        dialogs::testing::queueModal([this](QDialog *results) { // the results window
            if (resultsShown)
                resultsShown(results);
            return 1;
        });
        QTest::mouseClick(window->pyBtn, Qt::LeftButton, {}, QPoint(5, 5));
        ASSERT_TRUE(window->alreadyPiyue);
        if (keepWindowOpen)
            return;
        QTest::mouseClick(window->closeBtn, Qt::LeftButton, {}, QPoint(5, 5));
        EXPECT_FALSE(window->isVisible());
    }

    std::function<void(QDialog *)> resultsShown;
    bool keepWindowOpen = false;
};

const char *const programCopyVariable = "E2E_EXAM_PROGRAM_COPY";

// Starts one of this program's disabled ExamRoomEndToEnd tests as a process of
// its own, on the program copy this process prepared.
void startOnTheCopy(QProcess &child, const char *test, QProcess::ProcessChannelMode channels)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QLatin1String(programCopyVariable), winpath::programFolder());
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(channels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=ExamRoomEndToEnd.") + QLatin1String(test),
                 QStringLiteral("--gtest_also_run_disabled_tests")});
}

} // namespace

TEST(ExamRoomEndToEnd, AMockExamIsStoredListedReviewedAndRedone)
{
    ASSERT_TRUE(e2e::prepareProgramCopy(QStringLiteral("e2e-mnkc")));

    ExamRoomRoad road;
    e2e::runProgram([&] { road.drive(); });
    EXPECT_EQ(road.runs, 2);
    EXPECT_TRUE(dialogs::testing::messages().isEmpty()) << dialogs::testing::messages().join(QLatin1Char('\n')).toStdString();
    e2e::forgetProgramCopy();
}

// The program is killed after the exam's summary row was written and before
// its answers were: when it starts again, the exam is either there whole or
// not at all, and the exam history lists no exam that cannot be reviewed.
TEST(ExamRoomEndToEnd, AKillBetweenTheExamsWritesLeavesTheWholeExamOrNone)
{
    ASSERT_TRUE(e2e::prepareProgramCopy(QStringLiteral("e2e-mnkc-kill")));
    QProcess child;
    startOnTheCopy(child, "DISABLED_TakeAnExamAndDieBetweenItsWrites", QProcess::ForwardedChannels);
    ASSERT_TRUE(child.waitForFinished(240000)) << "the exam run did not end";
    ASSERT_EQ(child.exitStatus(), QProcess::CrashExit) << "the fault point was not reached";

    QList<QStringList> exams, answers;
    int listed = -1;
    e2e::runProgram([&] {
        exams = rows(QStringLiteral("select ID from Exam_ReQuestion"));
        answers = rows(QStringLiteral("select rid from exam_reinfo"));
        TwgzxFrame *history = MainForm->wgzxFrame;
        history->initInterFace();
        listed = history->dsDsrc->rowCount();
        e2e::closeProgram();
    });
    if (exams.isEmpty()) {
        EXPECT_TRUE(answers.isEmpty());
    } else {
        ASSERT_EQ(exams.size(), 1);
        EXPECT_FALSE(answers.isEmpty()) << "a summary row without its answers";
    }
    EXPECT_EQ(listed, exams.size());
    e2e::forgetProgramCopy();
}

// Run by the test above in a process of its own, on the program copy it names.
TEST(ExamRoomEndToEnd, DISABLED_TakeAnExamAndDieBetweenItsWrites)
{
    const QString copy = qEnvironmentVariable(programCopyVariable);
    ASSERT_FALSE(copy.isEmpty());
    winpath::testing::setProgramFolder(copy);
    dialogs::testing::enable();
    TdbCtl::afterStatementForTesting = [](const QString &sqlStr) {
        if (sqlStr.startsWith(QLatin1String("insert into Exam_ReQuestion")))
            ::kill(::getpid(), SIGKILL);
    };
    ExamRoomRoad road;
    e2e::runProgram([&] {
        road.takeFirstExam();
        e2e::closeProgram();
    });
    ADD_FAILURE() << "the exam was stored without reaching the fault point";
}

const char *const resultsUpLine = "the results window is up";

// Started again in a process of its own (see below): hands in the first exam
// and, with its results window up and the exam window still open, says so on
// its standard output and waits to be killed.
TEST(ExamRoomEndToEnd, DISABLED_HandInAnExamAndWaitToBeKilled)
{
    const QString copy = qEnvironmentVariable(programCopyVariable);
    ASSERT_FALSE(copy.isEmpty());
    winpath::testing::setProgramFolder(copy);
    dialogs::testing::enable();
    ExamRoomRoad road;
    e2e::runProgram([&] {
        road.handInFirstExam([&](QDialog *results) {
            results->show();
            if (results->isVisible() && trainMainForm && trainMainForm->isVisible()) {
                QStringList picked{road.FID};
                for (const QStringList &answer : road.answers)
                    picked.append(answer.join(QLatin1Char('=')));
                std::printf("\n%s %s\n", resultsUpLine, qPrintable(picked.join(QLatin1Char(' '))));
                std::fflush(stdout);
                // The killer's signal ends this wait; the bound only catches
                // a killer that never comes.
                static_cast<void>(QTest::qWaitFor([] { return false; }, 60000));
                ADD_FAILURE() << "not killed while the results window was up";
            } else {
                ADD_FAILURE() << "the results window or the exam window is not shown";
            }
            // Let the exam window go so that this run ends.
            QTimer::singleShot(0, [] {
                dialogs::testing::queueModal([](QDialog *) { return 1; });
                trainMainForm->closeBtnClick();
            });
        });
        e2e::closeProgram();
    });
}

// The program is killed (kill -9) after the exam was handed in, while its
// results are shown and before the learner closes the exam window: at the next
// start on the same program folder the exam history lists the exam, and its
// stored answers are the ones handed in.
TEST(ExamRoomEndToEnd, AKillWhileTheResultsAreShownKeepsTheExamInTheHistory)
{
    ASSERT_TRUE(e2e::prepareProgramCopy(QStringLiteral("e2e-mnkc-killed-at-results")));
    QProcess child;
    startOnTheCopy(child, "DISABLED_HandInAnExamAndWaitToBeKilled", QProcess::ForwardedErrorChannel);
    ASSERT_TRUE(child.waitForStarted(30000));
    // The child says when its results window is up, with the paper and the
    // answers it handed in.
    QByteArray output;
    QStringList handedIn;
    QDeadlineTimer deadline(240000);
    while (handedIn.isEmpty() && child.state() == QProcess::Running && !deadline.hasExpired()) {
        child.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime())));
        output += child.readAllStandardOutput();
        const qsizetype at = output.indexOf(resultsUpLine);
        const qsizetype end = at < 0 ? -1 : output.indexOf('\n', at);
        if (end > at)
            handedIn = QString::fromUtf8(output.mid(at + qstrlen(resultsUpLine), end - at - qstrlen(resultsUpLine)))
                           .split(QLatin1Char(' '), Qt::SkipEmptyParts);
    }
    if (handedIn.isEmpty()) {
        child.kill();
        child.waitForFinished(30000);
        FAIL() << "the exam run did not reach its results window:\n" << output.toStdString();
    }
    ASSERT_EQ(::kill(pid_t(child.processId()), SIGKILL), 0);
    ASSERT_TRUE(child.waitForFinished(30000));
    ASSERT_EQ(child.exitStatus(), QProcess::CrashExit);

    ASSERT_GE(handedIn.size(), 2) << "no paper or no answer handed in";
    const QString FID = handedIn.takeFirst();

    // The program started again on the same folder: the exam history opened
    // with the home page's button.
    QList<QStringList> exams, stored;
    QStringList listed;
    e2e::runProgram([&] {
        exams = rows(QStringLiteral("select FID, AnswerTH, AnswerEdCount, ErrorCount from Exam_ReQuestion"));
        stored = rows(QStringLiteral("select i.qcid||'='||i.answer from exam_reinfo i inner join Exam_ReQuestion r on "
                                     "i.rid=r.ID where i.answer<>''"));
        e2e::openFromHome(MainForm->indexFrame->wgzxBtn);
        TwgzxFrame *history = MainForm->wgzxFrame;
        if (MainForm->focusTag() == 6 && history->isVisible())
            for (int row = 0; row < history->dsDsrc->rowCount(); ++row)
                listed.append(history->dsDsrc->text(row, QStringLiteral("标题")));
        e2e::closeProgram();
    });
    ASSERT_EQ(listed.size(), 1) << "the exam history does not list the handed-in exam";
    EXPECT_TRUE(listed.at(0).startsWith(QStringLiteral("[模拟考试]["))) << listed.at(0).toStdString();
    ASSERT_EQ(exams.size(), 1) << "the handed-in exam was not stored";
    EXPECT_EQ(exams.at(0), QStringList({FID, "1", QString::number(handedIn.size()), "0"}));
    QStringList storedAnswers;
    for (const QStringList &row : stored)
        storedAnswers.append(row.at(0));
    storedAnswers.sort();
    handedIn.sort();
    EXPECT_EQ(storedAnswers, handedIn) << "the exam's stored answers are not the ones handed in";
    EXPECT_TRUE(dialogs::testing::messages().isEmpty()) << dialogs::testing::messages().join(QLatin1Char('\n')).toStdString();
    e2e::forgetProgramCopy();
}
