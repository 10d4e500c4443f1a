#pragma once
// The built Dobrelo on a copy of one shipped question folder, started as the
// practice program starts it: from a program folder of its own, with the
// question folder as the practice program passes it. The test target defines
// DOBRELO_EXE (the built program) and TESVORA_DIST_DIR (the program folder).
#include "testenv.h"
#include "winmsg.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

class QuestionProcess
{
public:
    // Copies the program and the shipped folder `question`, starts Dobrelo and
    // waits for its main window. Check HasFatalFailure() after it.
    void start(const QString &question)
    {
        qputenv("XDG_RUNTIME_DIR", testenv::makeTempFolder(QStringLiteral("runtime")).toLocal8Bit());
        const QString root = testenv::makeTempFolder(QStringLiteral("programfolder"));
        const QString dsh = root + QStringLiteral("/dsh/");
        folder = dsh + QStringLiteral("operationdata/") + question + QLatin1Char('/');
        ASSERT_TRUE(testenv::copyTree(QStringLiteral(TESVORA_DIST_DIR "/dsh/operationdata/") + question, folder));
        ASSERT_TRUE(QFile::copy(QStringLiteral(DOBRELO_EXE), dsh + QStringLiteral("Dobrelo")));

        dobrelo.setWorkingDirectory(root);
        dobrelo.setProcessChannelMode(QProcess::ForwardedChannels);
        dobrelo.start(dsh + QStringLiteral("Dobrelo"), {QStringLiteral("operationdata/") + question + QLatin1Char('/')});
        ASSERT_TRUE(dobrelo.waitForStarted());
        QDeadlineTimer deadline(30000);
        while (window.isEmpty() && !deadline.hasExpired() && dobrelo.state() != QProcess::NotRunning) {
            window = winmsg::findWindow(QStringLiteral("TaccoutmainForm"), QStringLiteral("会计信息系统"));
            QThread::msleep(50);
        }
        ASSERT_FALSE(window.isEmpty()) << "Dobrelo's main window did not appear";
    }

    // The practice program's message: the send returns once both answer files are written.
    void sendFinish()
    {
        ASSERT_TRUE(winmsg::sendMessage(window, winmsg::registerWindowMessage(QStringLiteral("电算化模拟窗口通信")),
                                        4711, 0));
    }

    // A file of the question folder, or `missing` when it cannot be read.
    QByteArray read(const QString &name, const QByteArray &missing = QByteArray("<missing>")) const
    {
        QFile file(folder + name);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : missing;
    }

    void expectEnds()
    {
        ASSERT_TRUE(dobrelo.waitForFinished(20000)) << "Dobrelo did not end after the message";
        EXPECT_EQ(dobrelo.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(dobrelo.exitCode(), 0);
    }

    QString folder;
    QString window;
    QProcess dobrelo;
};
