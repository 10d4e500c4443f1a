// The built Dobrelo on the untouched master-data question: started as the
// practice program starts it, the practice program's message gets both answer
// files before the send returns (the learner's differs: nothing was entered),
// and the process ends.
#include "gbk.h"
#include "testenv.h"
#include "winmsg.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

namespace {

TEST(MasterQuestionProcess, UntouchedQuestionGivesDifferingFilesAndEnds)
{
    qputenv("XDG_RUNTIME_DIR", testenv::makeTempFolder(QStringLiteral("runtime")).toLocal8Bit());
    const QString root = testenv::makeTempFolder(QStringLiteral("programfolder"));
    const QString dsh = root + QStringLiteral("/dsh/");
    const QString question = dsh + QStringLiteral("operationdata/master01/");
    ASSERT_TRUE(testenv::copyTree(QStringLiteral(TESVORA_DIST_DIR "/dsh/operationdata/master01"), question));
    ASSERT_TRUE(QFile::copy(QStringLiteral(DOBRELO_EXE), dsh + QStringLiteral("Dobrelo")));

    QProcess dobrelo;
    dobrelo.setWorkingDirectory(root);
    dobrelo.setProcessChannelMode(QProcess::ForwardedChannels);
    dobrelo.start(dsh + QStringLiteral("Dobrelo"), {QStringLiteral("operationdata/master01/")});
    ASSERT_TRUE(dobrelo.waitForStarted());
    QString window;
    QDeadlineTimer deadline(30000);
    while (window.isEmpty() && !deadline.hasExpired() && dobrelo.state() != QProcess::NotRunning) {
        window = winmsg::findWindow(QStringLiteral("TaccoutmainForm"), QStringLiteral("会计信息系统"));
        QThread::msleep(50);
    }
    ASSERT_FALSE(window.isEmpty()) << "Dobrelo's main window did not appear";

    ASSERT_TRUE(winmsg::sendMessage(window, winmsg::registerWindowMessage(QStringLiteral("电算化模拟窗口通信")), 4711, 0));
    auto read = [&](const QString &name) {
        QFile file(question + name);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    };
    EXPECT_EQ(read(QStringLiteral("q1a.txt")),
              gbk::encode(QStringLiteral("部门=06,财务部\r\n会计科目=1221-01,职工借款,资产,借,部门 职员\r\n科目期初=1122,50000.00\r\n")));
    EXPECT_EQ(read(QStringLiteral("q1Da.txt")), gbk::encode(QStringLiteral("部门=\r\n会计科目=\r\n科目期初=1122,0.00\r\n")));

    ASSERT_TRUE(dobrelo.waitForFinished(20000)) << "Dobrelo did not end after the message";
    EXPECT_EQ(dobrelo.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(dobrelo.exitCode(), 0);
}

} // namespace
