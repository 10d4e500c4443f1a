// The built Dobrelo on the untouched report question: started as the practice
// program starts it, it shows the statement form; the practice program's
// message gets both answer files before the send returns, the statement's
// modal loop ends, the main window closes and tells the bar, and the process ends.
#include "gbk.h"
#include "testenv.h"
#include "winmsg.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

namespace {

const QString dobreloClass = QStringLiteral("TaccoutmainForm");
const QString dobreloCaption = QStringLiteral("会计信息系统");

TEST(ReportProcess, TheMessageGetsBothFilesThenTheRunEndsAndTellsTheBar)
{
    qputenv("XDG_RUNTIME_DIR", testenv::makeTempFolder(QStringLiteral("runtime")).toLocal8Bit());
    const QString root = testenv::makeTempFolder(QStringLiteral("programfolder"));
    const QString dsh = root + QStringLiteral("/dsh/");
    const QString shipped = QStringLiteral(TESVORA_DIST_DIR "/dsh/operationdata/");
    const QString question = dsh + QStringLiteral("operationdata/report01/");
    ASSERT_TRUE(testenv::copyTree(shipped + QStringLiteral("report01"), question));
    ASSERT_TRUE(testenv::copyTree(shipped + QStringLiteral("考生文件夹"), dsh + QStringLiteral("operationdata/考生文件夹")));
    ASSERT_TRUE(QFile::copy(QStringLiteral(DOBRELO_EXE), dsh + QStringLiteral("Dobrelo")));

    const unsigned msg = winmsg::registerWindowMessage(QStringLiteral("电算化模拟窗口通信"));
    QList<unsigned> received;
    winmsg::Window bar(QStringLiteral("TOperationForm"), QStringLiteral("OperationForm"),
                       [&](unsigned message, qint64, qint64) {
                           received << message;
                           return 0;
                       });
    QProcess dobrelo;
    dobrelo.setWorkingDirectory(root);
    dobrelo.setProcessChannelMode(QProcess::ForwardedChannels);
    dobrelo.start(dsh + QStringLiteral("Dobrelo"), {QStringLiteral("operationdata/report01/")});
    ASSERT_TRUE(dobrelo.waitForStarted());
    QString window;
    QDeadlineTimer deadline(30000);
    while (window.isEmpty() && !deadline.hasExpired() && dobrelo.state() != QProcess::NotRunning) {
        window = winmsg::findWindow(dobreloClass, dobreloCaption);
        QThread::msleep(50);
    }
    ASSERT_FALSE(window.isEmpty()) << "Dobrelo's main window did not appear";
    // The statement form is up once the timer has hidden the main window; the
    // sheet saved before the answers shows in the current folder.
    QThread::msleep(1000);
    ASSERT_TRUE(winmsg::sendMessage(window, msg, 4711, 0));
    auto read = [&](const QString &name) {
        QFile file(question + name);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    };
    EXPECT_EQ(read(QStringLiteral("q1a.txt")), gbk::encode(QStringLiteral("资产负债表=85000,32000,=SUM(B3:B4),12\r\n")));
    EXPECT_EQ(read(QStringLiteral("q1Da.txt")), gbk::encode(QStringLiteral("资产负债表=,,,\r\n")));
    EXPECT_TRUE(QFile::exists(root + QStringLiteral("/SheetContentCDS.cds")));

    // Ending the statement's modal loop lets the main window close, which
    // writes the files again and posts the message to the bar.
    deadline.setRemainingTime(20000);
    while ((received.isEmpty() || dobrelo.state() != QProcess::NotRunning) && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        dobrelo.waitForFinished(20);
    }
    EXPECT_EQ(received, QList<unsigned>{msg});
    ASSERT_EQ(dobrelo.state(), QProcess::NotRunning);
    EXPECT_EQ(dobrelo.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(dobrelo.exitCode(), 0);
    EXPECT_EQ(read(QStringLiteral("q1Da.txt")), gbk::encode(QStringLiteral("资产负债表=,,,\r\n")));
}

} // namespace
