#include "mainformfixture.h"
#include "winmsg.h"

#include <QCloseEvent>
#include <QGuiApplication>

namespace {

// The end of a run: the practice program's message and the window's closing.
class AnswerRun : public MainFormFixture
{
protected:
    void writeQuestion(const QString &voucherScript)
    {
        write(QStringLiteral("config.txt"), QStringLiteral("Step=2\r\nloginname=a\r\nuserloginDate=2014-12-31\r\n"));
        write(QStringLiteral("answer0.txt"),
              QStringLiteral("TableName=VoucherCDS\r\nAnswerName=凭证\r\nAnswer=6,0002\r\nDoAnswer=stale\r\n"));
        write(QStringLiteral("answer1.txt"), QStringLiteral("TableName=NoSuchCDS\r\nAnswerName=无\r\nAnswer=null\r\n"));
        write(QStringLiteral("VoucherCDS.js"), voucherScript);
        write(QStringLiteral("NoSuchCDS.js"), QStringLiteral("answerstr = NoSuchCDS === null ? 'null' : 'set';"));
    }

    const QString goodScript = QStringLiteral(
        "VoucherCDS.Locate('FEXP', '收到欠款');\n"
        "answerstr = VoucherCDS.RecordCount + ',' + VoucherCDS.FieldByName('FNUM').AsString;\n");
    // 凭证=6,0002 / 无=null in GBK, each line ended by CR LF.
    const QByteArray expectedFile = "\xC6\xBE\xD6\xA4=6,0002\r\n\xCE\xDE=null\r\n";
};

TEST_F(AnswerRun, MessageComputesWritesBothFilesAndEndsTheRun)
{
    writeQuestion(goodScript);
    create();
    form->WndProc(form->Msg2() ^ 1, 0, 0); // another message: ignored
    EXPECT_FALSE(answerFilesExist());
    EXPECT_FALSE(termination::requested());

    form->WndProc(form->Msg2(), 12345, 0);
    EXPECT_EQ(file(QStringLiteral("q1a.txt")), expectedFile);
    EXPECT_EQ(file(QStringLiteral("q1Da.txt")), expectedFile);
    EXPECT_TRUE(termination::requested());
    EXPECT_TRUE(dialogs::testing::messages().isEmpty());
}

// A failing script is shown and nothing is written, but the run still ends:
// the practice program finds no learner's answers and counts the question as
// not graded, and nothing is left that cannot be closed.
TEST_F(AnswerRun, ThrowingScriptIsShownWritesNothingAndTheRunStillEnds)
{
    writeQuestion(QStringLiteral("throw new Error('余额不平');"));
    create();
    dialogs::testing::queueAnswer(dialogs::IDOK); // the script's failure
    EXPECT_EQ(form->WndProc(form->Msg2(), 0, 0), 0);
    ASSERT_EQ(dialogs::testing::messages().size(), 1);
    EXPECT_TRUE(dialogs::testing::messages()[0].contains(QStringLiteral("Error: 余额不平")));
    EXPECT_EQ(dialogs::testing::shown()[0].caption, QGuiApplication::applicationDisplayName());
    EXPECT_FALSE(answerFilesExist());
    EXPECT_TRUE(termination::requested());

    // Closing fails the same way and still closes; the bar is told that no
    // answers were given.
    termination::reset();
    QList<qint64> received;
    winmsg::Window bar(operationhandover::barClass, operationhandover::barCaption,
                       [&](unsigned msg, qint64, qint64 lParam) {
                           if (msg == form->Msg2())
                               received << lParam;
                           return 0;
                       });
    form->show();
    dialogs::testing::queueAnswer(dialogs::IDOK); // the script's failure again
    EXPECT_TRUE(form->close());
    EXPECT_FALSE(form->isVisible());
    EXPECT_FALSE(answerFilesExist());
    EXPECT_TRUE(termination::requested());
    EXPECT_EQ(dialogs::testing::messages().size(), 2);
    ASSERT_TRUE(waitUntil([&] { return !received.isEmpty(); }));
    EXPECT_EQ(received, QList<qint64>{qint64(operationhandover::ClosedNotice::NoAnswers)});
}

TEST_F(AnswerRun, FailedClosingOfAReportQuestionStillEndsTheRun)
{
    writeQuestion(QStringLiteral("throw new Error('报表未填');"));
    write(QStringLiteral("config.txt"),
          QStringLiteral("Step=1\r\nbaobiao=1\r\nloginname=a\r\nuserloginDate=2014-12-31\r\n"));
    create();
    dialogs::testing::queueAnswer(dialogs::IDOK); // the script's failure
    form->show(); // login, then 1 ms later the statement form, which the seam closes
    ASSERT_TRUE(waitUntil([] { return dialogs::testing::messages().size() == 1; }));
    EXPECT_TRUE(dialogs::testing::messages()[0].contains(QStringLiteral("报表未填")));
    EXPECT_FALSE(form->isVisible());
    EXPECT_FALSE(answerFilesExist());
    EXPECT_TRUE(termination::requested());
    ASSERT_TRUE(pendingWorkRun());
    int statements = 0;
    for (const dialogs::testing::Shown &entry : dialogs::testing::shown())
        statements += entry.caption == QStringLiteral("财务报表");
    EXPECT_EQ(statements, 1);
    EXPECT_EQ(dialogs::testing::messages().size(), 1);
}

TEST_F(AnswerRun, ClosingWritesTheFilesAndPostsTheMessageToTheBar)
{
    writeQuestion(goodScript);
    create();
    QList<unsigned> received;
    winmsg::Window bar(operationhandover::barClass, operationhandover::barCaption,
                       [&](unsigned msg, qint64 wParam, qint64 lParam) {
                           received << msg;
                           EXPECT_EQ(wParam, 0);
                           EXPECT_EQ(lParam, 0);
                           return 0;
                       });
    form->show();
    form->N15Click(); // 退出系统
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(file(QStringLiteral("q1Da.txt")), expectedFile);
    EXPECT_TRUE(termination::requested());
    ASSERT_TRUE(waitUntil([&] { return !received.isEmpty(); }));
    EXPECT_EQ(received, QList<unsigned>{form->Msg2()});
}

// The answer is the same whatever filter and current row a form left on the
// screen, and the learner's dataset keeps them.
TEST_F(AnswerRun, FiltersAndCurrentRowsLeftByFormsDoNotChangeTheAnswer)
{
    writeQuestion(QStringLiteral("answerstr = VoucherCDS.RecordCount + ',' + VoucherCDS.FieldByName('FNUM').AsString;"));
    create();
    dm->VoucherCDS->setFilter(QStringLiteral("FMain=true"));
    dm->VoucherCDS->setFiltered(true);
    dm->VoucherCDS->last();
    form->WndProc(form->Msg2(), 0, 0);
    EXPECT_EQ(file(QStringLiteral("q1Da.txt")), QByteArray("\xC6\xBE\xD6\xA4=6,0001\r\n\xCE\xDE=null\r\n"));
    EXPECT_TRUE(dm->VoucherCDS->filtered());
    EXPECT_EQ(dm->VoucherCDS->recNo(), 3);
}

} // namespace

namespace {

// A report question saves the statement form's answer area before its scripts
// run, on the practice program's message and on closing alike; other questions
// never call the save.
TEST_F(AnswerRun, ReportQuestionSavesItsSheetBeforeTheScriptsRun)
{
    for (const char *baobiao : {"1", "0"}) {
        for (bool byMessage : {true, false}) {
            write(QStringLiteral("config.txt"), QStringLiteral("Step=1\r\nbaobiao=") + QLatin1String(baobiao)
                                                    + QStringLiteral("\r\nloginname=a\r\nuserloginDate=2014-12-31\r\n"));
            write(QStringLiteral("answer0.txt"), QStringLiteral("TableName=SheetContentCDS\r\nAnswerName=报表\r\nAnswer=x\r\n"));
            write(QStringLiteral("SheetContentCDS.js"),
                  QStringLiteral("answerstr = SheetContentCDS.Active ? SheetContentCDS.RecordCount : 'closed';"));
            int saves = 0;
            saveSheet = [this, &saves] {
                ++saves;
                dm->SheetContentCDS->createDataSet();
                dm->SheetContentCDS->appendRecord({QStringLiteral("B5"), QStringLiteral("100")});
            };
            create();
            if (byMessage)
                form->WndProc(form->Msg2(), 0, 0);
            else
                form->close();
            const bool report = qstrcmp(baobiao, "1") == 0;
            EXPECT_EQ(saves, report ? 1 : 0) << baobiao << byMessage;
            EXPECT_EQ(file(QStringLiteral("q1Da.txt")),
                      report ? QByteArray("\xB1\xA8\xB1\xED=1\r\n") : QByteArray("\xB1\xA8\xB1\xED=closed\r\n"))
                << baobiao << byMessage;
            form.reset();
        }
    }
}

} // namespace

namespace {

// TableName is found without regard to letter case; one that would leave the
// question folder is refused before any script is read.
TEST_F(AnswerRun, TableNameInAnyCaseButNeverOutsideTheFolder)
{
    write(QStringLiteral("config.txt"), QStringLiteral("Step=1\r\nloginname=a\r\nuserloginDate=2014-12-31\r\n"));
    write(QStringLiteral("answer0.txt"), QStringLiteral("TableName=vouchercds\r\nAnswerName=凭证\r\nAnswer=6\r\n"));
    write(QStringLiteral("vouchercds.js"), QStringLiteral("answerstr = vouchercds.RecordCount;"));
    create();
    form->WndProc(form->Msg2(), 0, 0);
    EXPECT_EQ(file(QStringLiteral("q1Da.txt")), gbk::encode(QStringLiteral("凭证=6\r\n")));
    form.reset();

    QFile::remove(folder + QStringLiteral("q1Da.txt"));
    QFile::remove(folder + QStringLiteral("q1a.txt"));
    QFile leak(program + QStringLiteral("operationdata/a.js"));
    ASSERT_TRUE(leak.open(QIODevice::WriteOnly));
    leak.write("answerstr = 'read from outside';");
    leak.close();
    write(QStringLiteral("answer0.txt"), QStringLiteral("TableName=../a\r\nAnswerName=凭证\r\nAnswer=6\r\n"));
    dialogs::testing::clear();
    termination::reset();
    dialogs::testing::queueAnswer(dialogs::IDOK); // the refusal
    create();
    form->WndProc(form->Msg2(), 0, 0);
    EXPECT_EQ(dialogs::testing::messages(),
              QStringList{QStringLiteral("题目文件“operationdata/q1/answer0.txt”有误，本题不能作答。\n'../a' is not a dataset name")});
    EXPECT_EQ(form->WndProc(form->Msg2(), 0, 0), qint64(operationhandover::Reply::AnswersFailed));
    EXPECT_FALSE(answerFilesExist());
    EXPECT_TRUE(termination::requested());
}

} // namespace
