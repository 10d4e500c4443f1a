#include "answerfiles.h"
#include "mainformfixture.h"
#include "operationhandover.h"
#include "randombytes.h"

#include <cerrno>
#include <future>

namespace {

// What reaches the practice program when Dobrelo cannot give answers: a
// question folder that does not load, or answer files that cannot be written.
// The practice program's message is sent to the real window from a thread of
// its own, as another process sends it, while this thread runs the window.
class AnswerFailure : public MainFormFixture
{
protected:
    void TearDown() override
    {
        answerfiles::testing::limitWrites(-1, 0);
        MainFormFixture::TearDown();
    }

    void writeHealthyQuestion()
    {
        write(QStringLiteral("config.txt"), QStringLiteral("Step=1\r\nNeedLogin=0\r\nloginname=a\r\nuserloginDate=2025-01-01\r\n"));
        write(QStringLiteral("answer0.txt"), QStringLiteral("TableName=VoucherCDS\r\nAnswerName=凭证数\r\nAnswer=7\r\n"));
        write(QStringLiteral("VoucherCDS.js"), QStringLiteral("answerstr = VoucherCDS.RecordCount;"));
    }

    void writeRandomBytes(const QString &name)
    {
        QFile file(folder + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(randomBytes());
    }

    // The reply to the practice program's message, or -1 when none came.
    qint64 sendFinish()
    {
        const QString window = winmsg::findWindow(operationhandover::dobreloClass, operationhandover::dobreloCaption);
        const unsigned msg = form->Msg2();
        std::future<qint64> reply = std::async(std::launch::async, [window, msg] {
            qint64 result = -1;
            return winmsg::sendMessage(window, msg, 4711, 0, &result, 20000) ? result : qint64(-1);
        });
        EXPECT_TRUE(testenv::waitFor([&] { return reply.wait_for(std::chrono::seconds(0)) == std::future_status::ready; },
                                     20000));
        return reply.get();
    }

    // Every file of the question folder that an answer could be: the answer
    // files and the temporary files they are written to.
    QStringList answerFilesLeft() const
    {
        return QDir(folder).entryList({QStringLiteral("q1*")}, QDir::Files | QDir::Hidden);
    }
};

struct FailureCase
{
    const char *what;
    std::function<void()> damage;
    QString message; // the start of the one message shown
};

TEST_F(AnswerFailure, EachFailureIsShownAnsweredAsFailureAndLeavesNoAnswerFile)
{
    const QString refused = QStringLiteral("题目文件“operationdata/q1/%1”有误，本题不能作答。\n%2");
    const QList<FailureCase> cases{
        {"full disk", [] { answerfiles::testing::limitWrites(5, ENOSPC); },
         QStringLiteral("无法写入答案文件（磁盘空间不足）：%1q1a.txt")},
        {"random config.txt", [this] { writeRandomBytes(QStringLiteral("config.txt")); },
         refused.arg(QStringLiteral("config.txt"), QStringLiteral("'' is not a valid integer value"))},
        {"random answer0.txt", [this] { writeRandomBytes(QStringLiteral("answer0.txt")); },
         refused.arg(QStringLiteral("answer0.txt"), QStringLiteral("'' is not a dataset name"))},
        {"missing script", [this] { QFile::remove(folder + QStringLiteral("VoucherCDS.js")); },
         refused.arg(QStringLiteral("VoucherCDS.js"), QStringLiteral("无法打开文件"))},
        {"empty script", [this] { write(QStringLiteral("VoucherCDS.js"), QString()); },
         refused.arg(QStringLiteral("VoucherCDS.js"), QStringLiteral("The answer script is empty"))},
    };
    for (const FailureCase &c : cases) {
        for (bool byMessage : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (byMessage ? " / message" : " / closing"));
            writeHealthyQuestion();
            c.damage();
            dialogs::testing::clear();
            termination::reset();
            QList<qint64> barReceived;
            winmsg::Window bar(operationhandover::barClass, operationhandover::barCaption,
                               [&](unsigned msg, qint64, qint64 lParam) {
                                   if (msg == form->Msg2())
                                       barReceived << lParam;
                                   return 0;
                               });
            dialogs::testing::queueAnswer(dialogs::IDOK); // each failure is shown once
            create();
            if (byMessage) {
                EXPECT_EQ(sendFinish(), qint64(operationhandover::Reply::AnswersFailed));
            } else {
                // The learner closes Dobrelo (a refused question closes at its first show).
                form->show();
                if (!termination::requested())
                    form->N15Click();
                EXPECT_TRUE(waitUntil([&] { return !barReceived.isEmpty(); }));
                EXPECT_EQ(barReceived, QList<qint64>{qint64(operationhandover::ClosedNotice::NoAnswers)});
            }
            EXPECT_TRUE(termination::requested());
            const QStringList messages = dialogs::testing::messages();
            ASSERT_EQ(messages.size(), 1) << messages.join(QLatin1Char('|')).toStdString();
            EXPECT_TRUE(messages[0].startsWith(c.message.contains(QLatin1String("%1")) ? c.message.arg(folder) : c.message))
                << messages[0].toStdString();
            EXPECT_EQ(answerFilesLeft(), QStringList());
            form.reset();
            answerfiles::testing::limitWrites(-1, 0);
            QDir(folder).removeRecursively();
            QDir().mkpath(folder);
        }
    }
}

// The healthy question: success is answered, and the untouched work differs
// from the expected answer while the right answer is equal to it.
TEST_F(AnswerFailure, HealthyQuestionIsAnsweredWithSuccessAndItsFilesTellRightFromWrong)
{
    for (const char *expected : {"7", "6"}) { // the initial vouchers hold 6 rows
        SCOPED_TRACE(expected);
        writeHealthyQuestion();
        write(QStringLiteral("answer0.txt"),
              QStringLiteral("TableName=VoucherCDS\r\nAnswerName=凭证数\r\nAnswer=") + QLatin1String(expected));
        dialogs::testing::clear();
        create();
        EXPECT_EQ(sendFinish(), qint64(operationhandover::Reply::AnswersWritten));
        EXPECT_EQ(file(QStringLiteral("q1Da.txt")), gbk::encode(QStringLiteral("凭证数=6\r\n")));
        EXPECT_EQ(file(QStringLiteral("q1a.txt")) == file(QStringLiteral("q1Da.txt")), qstrcmp(expected, "6") == 0);
        EXPECT_EQ(answerFilesLeft().size(), 2) << answerFilesLeft().join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(dialogs::testing::messages().isEmpty());
        form.reset();
    }
}

} // namespace
