#include "peer.h"
#include "runtimedir.h"
#include "testenv.h"
#include "winmsg.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <QUuid>
#include <gtest/gtest.h>

namespace {

const QString messageName = QStringLiteral("电算化模拟窗口通信");

QByteArray contents(const QString &name)
{
    QFile file(name);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

class WindowMessages : public ::testing::Test
{
protected:
    void SetUp() override
    {
        className = QStringLiteral("TaccoutmainForm-") + QUuid::createUuid().toString(QUuid::Id128);
        outFile = testenv::makeTempFolder(QStringLiteral("winmsg")) + QStringLiteral("/received.txt");
        peer = startPeer({QStringLiteral("window"), className, QStringLiteral("会计信息系统"), outFile}, &readyLine);
        ASSERT_TRUE(peer);
    }
    void TearDown() override
    {
        if (peer) {
            peer->kill();
            peer->waitForFinished();
        }
    }

    QString className, outFile, readyLine;
    std::unique_ptr<QProcess> peer;
};

} // namespace

TEST_F(WindowMessages, MessageIdentifierIsTheSameInEveryProcess)
{
    const unsigned id = winmsg::registerWindowMessage(messageName);
    EXPECT_GE(id, 0xC000u);
    EXPECT_LE(id, 0xFFFFu);
    EXPECT_EQ(readyLine, QStringLiteral("ready %1").arg(id));
    EXPECT_NE(winmsg::registerWindowMessage(QStringLiteral("another message")), id);
}

TEST_F(WindowMessages, HiddenWindowIsFoundByClassAndCaptionTogether)
{
    EXPECT_FALSE(winmsg::findWindow(className, QStringLiteral("会计信息系统")).isEmpty());
    EXPECT_TRUE(winmsg::findWindow(className, QStringLiteral("OperationForm")).isEmpty());
    EXPECT_TRUE(winmsg::findWindow(QStringLiteral("TOperationForm-none"), QStringLiteral("会计信息系统")).isEmpty());
}

TEST_F(WindowMessages, SendReturnsOnlyAfterTheReceiversHandlerHasFinished)
{
    const QString window = winmsg::findWindow(className, QStringLiteral("会计信息系统"));
    const unsigned id = winmsg::registerWindowMessage(messageName);
    QElapsedTimer timer;
    timer.start();
    qint64 result = 0;
    ASSERT_TRUE(winmsg::sendMessage(window, id, 1234, 0, &result));
    EXPECT_GE(timer.elapsed(), 300);
    EXPECT_EQ(result, 42);
    EXPECT_EQ(contents(outFile), QStringLiteral("%1 1234 0\n").arg(id).toUtf8());
}

TEST_F(WindowMessages, PostReturnsAtOnceAndIsHandledLater)
{
    const QString window = winmsg::findWindow(className, QStringLiteral("会计信息系统"));
    const unsigned id = winmsg::registerWindowMessage(messageName);
    QElapsedTimer timer;
    timer.start();
    ASSERT_TRUE(winmsg::postMessage(window, id, 0, 0));
    EXPECT_LT(timer.elapsed(), 250);
    EXPECT_TRUE(contents(outFile).isEmpty());
    for (int i = 0; i < 100 && contents(outFile).isEmpty(); ++i)
        QThread::msleep(50);
    EXPECT_EQ(contents(outFile), QStringLiteral("%1 0 0\n").arg(id).toUtf8());
}

// A send with a time limit gives up when the receiver takes longer (the peer's
// handler takes 300 ms).
TEST_F(WindowMessages, SendWithATimeLimitGivesUpOnASlowReceiver)
{
    const QString window = winmsg::findWindow(className, QStringLiteral("会计信息系统"));
    const unsigned id = winmsg::registerWindowMessage(messageName);
    QElapsedTimer timer;
    timer.start();
    EXPECT_FALSE(winmsg::sendMessage(window, id, 1, 0, nullptr, 100));
    EXPECT_LT(timer.elapsed(), 290);
    qint64 result = 0;
    EXPECT_TRUE(winmsg::sendMessage(window, id, 2, 0, &result, 5000));
    EXPECT_EQ(result, 42);
}

TEST_F(WindowMessages, WindowOfAnEndedProcessIsNotFound)
{
    const QString window = winmsg::findWindow(className, QStringLiteral("会计信息系统"));
    ASSERT_FALSE(window.isEmpty());
    peer->kill(); // no chance to unregister
    peer->waitForFinished();
    EXPECT_TRUE(winmsg::findWindow(className, QStringLiteral("会计信息系统")).isEmpty());
    EXPECT_FALSE(winmsg::sendMessage(window, 0xC001, 0, 0));
    EXPECT_FALSE(winmsg::postMessage(window, 0xC001, 0, 0));
}

// The window sockets of a process, found by the process id their names hold.
QStringList socketsOf(qint64 processId)
{
    QStringList sockets;
    for (const QString &name : QDir(platform::runtimeFolder()).entryList({QStringLiteral("wm-*")}, QDir::System))
        if ((name.mid(name.lastIndexOf(QLatin1Char('-')) + 1).toLongLong(nullptr, 16) >> 20) == processId)
            sockets.append(name);
    return sockets;
}

TEST_F(WindowMessages, AProgramStartingRemovesTheSocketsOfKilledOnesAndKeepsLiveOnes)
{
    const QString folder = testenv::makeTempFolder(QStringLiteral("winmsg"));
    auto killed = startPeer({QStringLiteral("window"), className + QStringLiteral("-killed"), QStringLiteral("x"),
                             folder + QStringLiteral("/killed.txt")});
    ASSERT_TRUE(killed);
    const qint64 killedId = killed->processId();
    killed->kill();
    killed->waitForFinished();
    ASSERT_EQ(socketsOf(killedId).size(), 1) << "the killed program's socket was not left behind";

    auto next = startPeer({QStringLiteral("window"), className + QStringLiteral("-next"), QStringLiteral("x"),
                           folder + QStringLiteral("/next.txt")});
    ASSERT_TRUE(next);
    EXPECT_TRUE(socketsOf(killedId).isEmpty());
    // The window of the program that lives on still answers.
    EXPECT_EQ(socketsOf(peer->processId()).size(), 1);
    qint64 result = 0;
    EXPECT_TRUE(winmsg::sendMessage(winmsg::findWindow(className, QStringLiteral("会计信息系统")), 0xC001, 0, 0,
                                    &result, 5000));
    EXPECT_EQ(result, 42);
    next->kill();
    next->waitForFinished();
}

TEST(WindowMessagesLocal, WindowIsGoneWhenItsRegistrationEnds)
{
    const QString className = QStringLiteral("TOperationForm-") + QUuid::createUuid().toString(QUuid::Id128);
    {
        winmsg::Window window(className, QStringLiteral("OperationForm"), [](unsigned, qint64, qint64) { return 0; });
        EXPECT_FALSE(winmsg::findWindow(className, QStringLiteral("OperationForm")).isEmpty());
    }
    EXPECT_TRUE(winmsg::findWindow(className, QStringLiteral("OperationForm")).isEmpty());
}

// A held window answers nothing until it is released, then everything in order.
TEST(WindowMessagesLocal, HeldMessagesAreHandledOnRelease)
{
    const QString className = QStringLiteral("TaccoutmainForm-") + QUuid::createUuid().toString(QUuid::Id128);
    QList<qint64> handled;
    winmsg::Window window(className, QStringLiteral("会计信息系统"), [&](unsigned, qint64 wParam, qint64) {
        handled << wParam;
        return 0;
    });
    window.hold();
    const QString address = winmsg::findWindow(className, QStringLiteral("会计信息系统"));
    ASSERT_TRUE(winmsg::postMessage(address, 0xC001, 1, 0));
    ASSERT_TRUE(winmsg::postMessage(address, 0xC001, 2, 0));
    QDeadlineTimer settle(300);
    while (!settle.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_TRUE(handled.isEmpty());
    window.release();
    QDeadlineTimer deadline(5000);
    while (handled.size() < 2 && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(handled, (QList<qint64>{1, 2}));
}

// The handler learns which process sent each message from the system, not
// from anything the sender wrote; outside a handler there is no sender.
TEST(WindowMessagesLocal, TheHandlerKnowsTheSendersProcess)
{
    const QString className = QStringLiteral("TOperationForm-") + QUuid::createUuid().toString(QUuid::Id128);
    QList<std::pair<qint64, qint64>> handled; // wParam, sender
    winmsg::Window *window = nullptr;
    winmsg::Window registration(className, QStringLiteral("OperationForm"), [&](unsigned, qint64 wParam, qint64) {
        handled.append({wParam, window->senderProcess()});
        return 0;
    });
    window = &registration;
    const QString address = winmsg::findWindow(className, QStringLiteral("OperationForm"));
    ASSERT_TRUE(winmsg::postMessage(address, 0xC001, 1, 0));
    // The peer names this process in wParam: only the system's word counts.
    QString readyLine;
    auto peer = startPeer({QStringLiteral("post"), className, QStringLiteral("OperationForm"),
                           QString::number(QCoreApplication::applicationPid())},
                          &readyLine);
    ASSERT_TRUE(peer);
    const qint64 peerProcess = readyLine.section(QLatin1Char(' '), 1).toLongLong();
    ASSERT_GT(peerProcess, 0);
    QDeadlineTimer deadline(10000);
    while (handled.size() < 2 && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    peer->waitForFinished();
    using Handled = QList<std::pair<qint64, qint64>>;
    EXPECT_EQ(handled, (Handled{{1, QCoreApplication::applicationPid()},
                                {QCoreApplication::applicationPid(), peerProcess}}));
    EXPECT_EQ(registration.senderProcess(), 0);
}

// Stands in for a window: counts how often its close box was pressed.
class ClosableOwner : public QObject
{
    Q_OBJECT
public:
    int closes = 0;
public slots:
    bool close()
    {
        ++closes;
        return true;
    }
};

TEST(WindowMessagesLocal, CloseRequestClosesTheOwnerFromItsEventLoopAfterTheHandler)
{
    const QString className = QStringLiteral("TaccoutmainForm-") + QUuid::createUuid().toString(QUuid::Id128);
    ClosableOwner owner;
    QList<unsigned> handled;
    new winmsg::Window(className, QStringLiteral("会计信息系统"),
                       [&](unsigned msg, qint64, qint64) {
                           handled << msg;
                           return 0;
                       },
                       &owner);
    const QString window = winmsg::findWindow(className, QStringLiteral("会计信息系统"));
    ASSERT_TRUE(winmsg::postMessage(window, 0xC001, 0, 0));
    ASSERT_TRUE(winmsg::postMessage(window, winmsg::WM_CLOSE, 0, 0));
    QDeadlineTimer deadline(5000);
    while (owner.closes == 0 && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(owner.closes, 1);
    EXPECT_EQ(handled, (QList<unsigned>{0xC001, winmsg::WM_CLOSE}));
}

#include "winmsg_test.moc"
