#pragma once
// The built Dobrelo on a copy of one shipped question folder, started as the
// practice program starts it: from a program folder of its own, with the
// question folder as the practice program passes it. The test target defines
// DOBRELO_EXE (the built program) and TESVORA_DIST_DIR (the program folder).
#include "operationhandover.h"
#include "testenv.h"
#include "winmsg.h"

#include <qtestsupport_core.h>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QThread>
#include <gtest/gtest.h>

class QuestionProcess
{
public:
    // A runtime folder of the test's own, so that the windows the test makes
    // itself (a practice program's bar) and Dobrelo's find each other.
    QuestionProcess()
    {
        qputenv("XDG_RUNTIME_DIR", testenv::makeTempFolder(QStringLiteral("runtime")).toLocal8Bit());
    }

    // Copies the program, the shipped folder `question` and the shipped folders
    // `alsoShipped` next to it, starts Dobrelo and waits for its main window.
    // Check HasFatalFailure() after it.
    void start(const QString &question, const QStringList &alsoShipped = {})
    {
        root = testenv::makeTempFolder(QStringLiteral("programfolder"));
        const QString dsh = root + QStringLiteral("/dsh/");
        const QString shipped = QStringLiteral(TESVORA_DIST_DIR "/dsh/operationdata/");
        folder = dsh + QStringLiteral("operationdata/") + question + QLatin1Char('/');
        ASSERT_TRUE(testenv::copyTree(shipped + question, folder));
        for (const QString &other : alsoShipped)
            ASSERT_TRUE(testenv::copyTree(shipped + other, dsh + QStringLiteral("operationdata/") + other));
        ASSERT_TRUE(QFile::copy(QStringLiteral(DOBRELO_EXE), dsh + QStringLiteral("Dobrelo")));

        dobrelo.setWorkingDirectory(workingFolder.isEmpty() ? root : workingFolder);
        dobrelo.setProcessChannelMode(QProcess::ForwardedChannels);
        // This test process plays the practice program: its bar is told.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(operationhandover::barProcessVariable),
                           QString::number(QCoreApplication::applicationPid()));
        dobrelo.setProcessEnvironment(environment);
        dobrelo.start(dsh + QStringLiteral("Dobrelo"), {QStringLiteral("operationdata/") + question + QLatin1Char('/')});
        ASSERT_TRUE(dobrelo.waitForStarted());
        QTest::qWaitFor(
            [this] {
                window = winmsg::findWindow(operationhandover::dobreloClass, operationhandover::dobreloCaption);
                return !window.isEmpty() || dobrelo.state() == QProcess::NotRunning;
            },
            30000);
        ASSERT_FALSE(window.isEmpty()) << "Dobrelo's main window did not appear";
    }

    // The practice program's message: the send returns once both answer files are written.
    void sendFinish()
    {
        ASSERT_TRUE(winmsg::sendMessage(window, winmsg::registerWindowMessage(operationhandover::messageName),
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

    QString root;          // the program folder that holds dsh/
    QString workingFolder; // the folder it is started from; root when empty
    QString folder;
    QString window;
    QProcess dobrelo;
};
