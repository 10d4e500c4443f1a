// The built Dobrelo on each untouched shipped account-set, operator and
// workflow question, started as the practice program starts it: the practice
// program's message, sent before any work, gets both answer files before the
// send returns; they differ (nothing was done) and the process ends.
#include "testenv.h"
#include "winmsg.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

namespace {

class SystemProcess : public ::testing::TestWithParam<const char *>
{
};

INSTANTIATE_TEST_SUITE_P(WageFolders, SystemProcess, ::testing::Values("wage01", "wage02", "wage03"));

TEST_P(SystemProcess, TheMessageWithoutWorkGetsTwoDifferentFilesAndTheRunEnds)
{
    qputenv("XDG_RUNTIME_DIR", testenv::makeTempFolder(QStringLiteral("runtime")).toLocal8Bit());
    const QString question = QString::fromLatin1(GetParam());
    const QString root = testenv::makeTempFolder(QStringLiteral("programfolder"));
    const QString dsh = root + QStringLiteral("/dsh/");
    const QString folder = dsh + QStringLiteral("operationdata/") + question + QLatin1Char('/');
    ASSERT_TRUE(testenv::copyTree(QStringLiteral(TESVORA_DIST_DIR "/dsh/operationdata/") + question, folder));
    ASSERT_TRUE(QFile::copy(QStringLiteral(DOBRELO_EXE), dsh + QStringLiteral("Dobrelo")));

    const unsigned msg = winmsg::registerWindowMessage(QStringLiteral("电算化模拟窗口通信"));
    QProcess dobrelo;
    dobrelo.setWorkingDirectory(root);
    dobrelo.setProcessChannelMode(QProcess::ForwardedChannels);
    dobrelo.start(dsh + QStringLiteral("Dobrelo"), {QStringLiteral("operationdata/") + question + QLatin1Char('/')});
    ASSERT_TRUE(dobrelo.waitForStarted());
    QString window;
    QDeadlineTimer deadline(30000);
    while (window.isEmpty() && !deadline.hasExpired() && dobrelo.state() != QProcess::NotRunning) {
        window = winmsg::findWindow(QStringLiteral("TaccoutmainForm"), QStringLiteral("会计信息系统"));
        QThread::msleep(50);
    }
    ASSERT_FALSE(window.isEmpty()) << "Dobrelo's main window did not appear";
    QThread::msleep(500); // the start-up forms of a login question are up
    ASSERT_TRUE(winmsg::sendMessage(window, msg, 4711, 0));
    auto read = [&](const QString &name) {
        QFile file(folder + name);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QByteArray expected = read(QStringLiteral("q1a.txt"));
    const QByteArray answered = read(QStringLiteral("q1Da.txt"));
    EXPECT_FALSE(expected.isEmpty());
    EXPECT_FALSE(answered.isEmpty());
    EXPECT_NE(expected, answered);

    ASSERT_TRUE(dobrelo.waitForFinished(20000)) << "Dobrelo did not end after the message";
    EXPECT_EQ(dobrelo.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(dobrelo.exitCode(), 0);
}

INSTANTIATE_TEST_SUITE_P(ShippedFolders, SystemProcess,
                         ::testing::Values("account01", "operator01", "workflow01", "asset01", "asset02", "asset03",
                                           "asset04"));

} // namespace
