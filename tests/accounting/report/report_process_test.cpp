// The built Dobrelo on the untouched report question: started as the practice
// program starts it, it shows the statement form; the practice program's
// message gets both answer files before the send returns, the statement's
// modal loop ends, the main window closes and tells the bar, and the process ends.
// Whatever folder it is started from, it writes only into its own.
#include "../support/dobreloscreen.h"
#include "../support/sharedfolder.h"
#include "gbk.h"
#include "operationhandover.h"

#include <QCoreApplication>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// The answers of the untouched statement, and the sheet saved before them in
// the program folder.
void expectUntouchedStatementAnswered(const QuestionProcess &run)
{
    EXPECT_EQ(run.read(QStringLiteral("q1a.txt")), gbk::encode(QStringLiteral("资产负债表=85000,32000,=SUM(B3:B4),12\r\n")));
    EXPECT_EQ(run.read(QStringLiteral("q1Da.txt")), gbk::encode(QStringLiteral("资产负债表=,,,\r\n")));
    EXPECT_TRUE(QFile::exists(run.root + QStringLiteral("/dsh/SheetContentCDS.cds")));
}

TEST(ReportProcess, TheMessageGetsBothFilesThenTheRunEndsAndTellsTheBar)
{
    QuestionProcess run;
    const unsigned msg = winmsg::registerWindowMessage(operationhandover::messageName);
    QList<unsigned> received;
    winmsg::Window bar(operationhandover::barClass, operationhandover::barCaption,
                       [&](unsigned message, qint64, qint64) {
                           received << message;
                           return 0;
                       });
    run.start(QStringLiteral("report01"), {QStringLiteral("考生文件夹")});
    if (HasFatalFailure())
        return;
    // The main window hides itself and opens the statement form.
    ASSERT_TRUE(waitForDobreloWindow(run, QStringLiteral("财务报表"))) << "the statement form did not appear";
    run.sendFinish();
    if (HasFatalFailure())
        return;
    expectUntouchedStatementAnswered(run);

    // Ending the statement's modal loop lets the main window close, which
    // writes the files again and posts the message to the bar.
    QProcess &dobrelo = run.dobrelo;
    QTest::qWaitFor([&] { return !received.isEmpty() && dobrelo.state() == QProcess::NotRunning; }, 20000);
    EXPECT_EQ(received, QList<unsigned>{msg});
    ASSERT_EQ(dobrelo.state(), QProcess::NotRunning);
    EXPECT_EQ(dobrelo.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(dobrelo.exitCode(), 0);
    EXPECT_EQ(run.read(QStringLiteral("q1Da.txt")), gbk::encode(QStringLiteral("资产负债表=,,,\r\n")));
}

// Started from a folder shared with others (links under every name it writes,
// pointing at a file of the learner's) or from one it cannot write to, it
// answers as from its own folder and writes only into its own folders.
TEST(ReportProcess, StartedFromAnyFolderItWritesOnlyIntoItsOwn)
{
    for (const bool shared : {true, false}) {
        SCOPED_TRACE(shared ? "a shared folder with links" : "a folder it cannot write to");
        QuestionProcess run;
        SharedFolder folder;
        folder.make();
        if (HasFatalFailure())
            return;
        // Not even root may make a file in /proc.
        run.workingFolder = shared ? folder.folder : QStringLiteral("/proc");
        run.start(QStringLiteral("report01"), {QStringLiteral("考生文件夹")});
        if (HasFatalFailure())
            return;
        run.sendFinish();
        if (HasFatalFailure())
            return;
        expectUntouchedStatementAnswered(run);
        run.expectEnds();
        folder.expectUntouched();
    }
}

} // namespace
