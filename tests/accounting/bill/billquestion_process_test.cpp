// The built Dobrelo on each untouched bill question: started as the practice
// program starts it, the practice program's message gets both answer files
// before the send returns (the learner's differ: nothing was done), and the
// process ends.
#include "gbk.h"
#include "testenv.h"
#include "winmsg.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

namespace {

class BillQuestionProcess : public ::testing::TestWithParam<const char *>
{
};

TEST_P(BillQuestionProcess, UntouchedQuestionGivesDifferingFilesAndEnds)
{
    const QString name = QString::fromLatin1(GetParam());
    qputenv("XDG_RUNTIME_DIR", testenv::makeTempFolder(QStringLiteral("runtime")).toLocal8Bit());
    const QString root = testenv::makeTempFolder(QStringLiteral("programfolder"));
    const QString dsh = root + QStringLiteral("/dsh/");
    const QString question = dsh + QStringLiteral("operationdata/") + name + QLatin1Char('/');
    ASSERT_TRUE(testenv::copyTree(QStringLiteral(TESVORA_DIST_DIR "/dsh/operationdata/") + name, question));
    ASSERT_TRUE(QFile::copy(QStringLiteral(DOBRELO_EXE), dsh + QStringLiteral("Dobrelo")));

    QProcess dobrelo;
    dobrelo.setWorkingDirectory(root);
    dobrelo.setProcessChannelMode(QProcess::ForwardedChannels);
    dobrelo.start(dsh + QStringLiteral("Dobrelo"), {QStringLiteral("operationdata/") + name + QLatin1Char('/')});
    ASSERT_TRUE(dobrelo.waitForStarted());
    QString window;
    QDeadlineTimer deadline(30000);
    while (window.isEmpty() && !deadline.hasExpired() && dobrelo.state() != QProcess::NotRunning) {
        window = winmsg::findWindow(QStringLiteral("TaccoutmainForm"), QStringLiteral("会计信息系统"));
        QThread::msleep(50);
    }
    ASSERT_FALSE(window.isEmpty()) << "Dobrelo's main window did not appear";

    ASSERT_TRUE(winmsg::sendMessage(window, winmsg::registerWindowMessage(QStringLiteral("电算化模拟窗口通信")), 4711, 0));
    auto read = [&](const QString &file) {
        QFile f(question + file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    };
    const QByteArray expected = read(QStringLiteral("q1a.txt"));
    const QByteArray learner = read(QStringLiteral("q1Da.txt"));
    EXPECT_TRUE(expected.startsWith(gbk::encode(name == QLatin1String("bill01") ? QStringLiteral("应付单据=")
                                                                                : QStringLiteral("记账凭证="))));
    EXPECT_FALSE(learner.isEmpty());
    EXPECT_NE(learner, expected);

    ASSERT_TRUE(dobrelo.waitForFinished(20000)) << "Dobrelo did not end after the message";
    EXPECT_EQ(dobrelo.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(dobrelo.exitCode(), 0);
}

INSTANTIATE_TEST_SUITE_P(ShippedBillQuestions, BillQuestionProcess, ::testing::Values("bill01", "billvoucher01"));

} // namespace
