#include "channelabuse.h"
#include "peer.h"
#include "runtimedir.h"
#include "testenv.h"
#include "winmsg.h"

#include <qtestsupport_core.h>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <QUuid>
#include <QLocalServer>
#include <algorithm>
#include <sys/resource.h>
#include <unistd.h>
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
    EXPECT_TRUE(QTest::qWaitFor([&] { return !contents(outFile).isEmpty(); }, 5000));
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
    // A window not held, told after the held one: once it has its message, the
    // held window has had every chance to handle its own.
    const QString markerClass = QStringLiteral("TOperationForm-") + QUuid::createUuid().toString(QUuid::Id128);
    bool markerHandled = false;
    winmsg::Window marker(markerClass, QStringLiteral("OperationForm"), [&](unsigned, qint64, qint64) {
        markerHandled = true;
        return 0;
    });
    const QString address = winmsg::findWindow(className, QStringLiteral("会计信息系统"));
    ASSERT_TRUE(winmsg::postMessage(address, 0xC001, 1, 0));
    ASSERT_TRUE(winmsg::postMessage(address, 0xC001, 2, 0));
    ASSERT_TRUE(winmsg::postMessage(winmsg::findWindow(markerClass, QStringLiteral("OperationForm")), 0xC001, 3, 0));
    ASSERT_TRUE(QTest::qWaitFor([&] { return markerHandled; }, 5000));
    QCoreApplication::processEvents();
    EXPECT_TRUE(handled.isEmpty());
    window.release();
    QTest::qWaitFor([&] { return handled.size() >= 2; }, 5000);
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
    QTest::qWaitFor([&] { return handled.size() >= 2; }, 10000);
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
    QTest::qWaitFor([&] { return owner.closes != 0; }, 5000);
    EXPECT_EQ(owner.closes, 1);
    EXPECT_EQ(handled, (QList<unsigned>{0xC001, winmsg::WM_CLOSE}));
}

// What a program of the same user can do to a window's socket without
// following the protocol: the window lets such a peer go and keeps answering
// the others, and its descriptors, memory and socket stay.
namespace {

class ChannelAbuse : public ::testing::Test
{
protected:
    void start(bool held)
    {
        className = QStringLiteral("TOperationForm-") + QUuid::createUuid().toString(QUuid::Id128);
        QStringList arguments{QStringLiteral("answer"), className, QStringLiteral("OperationForm")};
        if (held)
            arguments << QStringLiteral("held");
        QString readyLine;
        peer = startPeer(arguments, &readyLine);
        ASSERT_TRUE(peer);
        process = readyLine.section(QLatin1Char(' '), 1).toLongLong();
        window = winmsg::findWindow(className, QStringLiteral("OperationForm"));
        other = winmsg::findWindow(className + QStringLiteral("-other"), QStringLiteral("OperationForm"));
        ASSERT_FALSE(window.isEmpty());
        ASSERT_FALSE(other.isEmpty());
    }
    void TearDown() override
    {
        for (int fd : connections)
            ::close(fd);
        if (peer) {
            peer->kill();
            peer->waitForFinished();
        }
    }

    // The peer's event loop answers a message within the bound.
    static ::testing::AssertionResult answersWithin(const QString &target, qint64 wParam, int boundMs)
    {
        QElapsedTimer timer;
        timer.start();
        qint64 result = 0;
        if (!winmsg::sendMessage(target, 0xC001, wParam, 0, &result, boundMs))
            return ::testing::AssertionFailure() << "no answer within " << boundMs << " ms";
        if (result != wParam + 1)
            return ::testing::AssertionFailure() << "answered " << result;
        return ::testing::AssertionSuccess() << "answered in " << timer.elapsed() << " ms";
    }

    QString className, window, other;
    qint64 process = 0;
    std::unique_ptr<QProcess> peer;
    QList<int> connections;
};

} // namespace

TEST_F(ChannelAbuse, APeerThatNeverReadsItsAnswersIsLetGoAndNeverStopsTheWindow)
{
    start(false);
    if (HasFatalFailure())
        return;
    const int fd = channelabuse::rawConnection(window);
    ASSERT_GE(fd, 0);
    connections << fd;
    QByteArray frames;
    for (int i = 0; i < 1000; ++i)
        frames += channelabuse::frame('S', 0xC001, i);
    // Until the system buffers no more of the questions: the answers it holds
    // for this peer are full long before.
    channelabuse::Sent sent = channelabuse::Sent::Done;
    QElapsedTimer flooding;
    flooding.start();
    while (sent == channelabuse::Sent::Done && flooding.elapsed() < 20000)
        sent = channelabuse::sendUntilClosed(fd, frames, 300);
    ASSERT_NE(sent, channelabuse::Sent::Done) << "the window took questions for 20 s";
    // Meanwhile the window answers others at once.
    EXPECT_TRUE(answersWithin(other, 7, 1000));
    // And lets the peer go.
    QDeadlineTimer deadline(10000);
    while (sent != channelabuse::Sent::Closed && !deadline.hasExpired())
        sent = channelabuse::sendUntilClosed(fd, frames, 300);
    EXPECT_EQ(sent, channelabuse::Sent::Closed);
    EXPECT_TRUE(answersWithin(window, 9, 1000));
}

TEST_F(ChannelAbuse, ThousandsOfIdleConnectionsAreRefusedOrClosedAndTheSocketStays)
{
    start(false);
    if (HasFatalFailure())
        return;
    rlimit limit{};
    ::getrlimit(RLIMIT_NOFILE, &limit);
    limit.rlim_cur = limit.rlim_max;
    ::setrlimit(RLIMIT_NOFILE, &limit);
    const int wanted = int(std::min<rlim_t>(2000, limit.rlim_cur > 200 ? limit.rlim_cur - 200 : 0));
    ASSERT_GT(wanted, 600) << "this process may hold too few descriptors for the test";
    int maxDescriptors = 0;
    for (int i = 0; i < wanted; ++i) {
        const int fd = channelabuse::rawConnection(window);
        if (fd >= 0)
            connections << fd;
        if (i % 100 == 0)
            maxDescriptors = std::max(maxDescriptors, channelabuse::descriptorsOf(process));
    }
    EXPECT_TRUE(answersWithin(other, 3, 1000));
    maxDescriptors = std::max(maxDescriptors, channelabuse::descriptorsOf(process));
    EXPECT_LT(maxDescriptors, 120);
    // The idle ones are closed in time, and a sound client is served on the
    // same socket, which is still there.
    EXPECT_TRUE(QFile::exists(window));
    QDeadlineTimer deadline(15000);
    bool served = false;
    while (!served && !deadline.hasExpired())
        served = answersWithin(window, 5, 1000);
    EXPECT_TRUE(served);
    EXPECT_TRUE(QFile::exists(window));
    EXPECT_LT(channelabuse::descriptorsOf(process), 120);
}

// Bytes that are no message, and messages piling up at a held window: the
// connection is closed once it has sent more than a message or a few, and
// the window's memory stays where it was.
TEST_F(ChannelAbuse, AStreamThatIsNoMessageIsClosedWhateverTheWindowIsDoing)
{
    struct Case { bool held; char kind; };
    for (const Case c : {Case{false, char(0xff)}, Case{true, char(0xff)}, Case{true, 'P'}}) {
        SCOPED_TRACE(testing::Message() << (c.held ? "held, " : "answering, ") << int(quint8(c.kind)));
        start(c.held);
        if (HasFatalFailure())
            return;
        const qint64 before = channelabuse::residentKiB(process);
        const int fd = channelabuse::rawConnection(window);
        ASSERT_GE(fd, 0);
        connections << fd;
        const QByteArray chunk = c.kind == 'P' ? channelabuse::frame('P', 0xC001, 1).repeated(50000) : QByteArray(1 << 20, c.kind);
        channelabuse::Sent sent = channelabuse::Sent::Done;
        for (int i = 0; i < 64 && sent != channelabuse::Sent::Closed; ++i)
            sent = channelabuse::sendUntilClosed(fd, chunk, 2000);
        EXPECT_EQ(sent, channelabuse::Sent::Closed);
        EXPECT_LT(channelabuse::residentKiB(process) - before, 16 * 1024);
        EXPECT_TRUE(answersWithin(other, 11, 1000));
        if (!c.held)
            EXPECT_TRUE(answersWithin(window, 13, 1000));
        else
            EXPECT_TRUE(winmsg::postMessage(window, 0xC001, 1, 0));
        TearDown();
        connections.clear();
        peer.reset();
    }
}

// A socket named as another process's window, made by a program that is not
// that process, is no window of that process: nothing is found or sent there.
TEST_F(ChannelAbuse, ASocketUnderAnotherProcesssNameIsNotItsWindow)
{
    start(false);
    if (HasFatalFailure())
        return;
    const QString forgedClass = QStringLiteral("TOperationForm-") + QUuid::createUuid().toString(QUuid::Id128);
    const QString forged = platform::runtimeFolder() + QStringLiteral("/wm-")
                           + platform::nameDigest(forgedClass + QChar(1) + QStringLiteral("OperationForm"))
                           + QLatin1Char('-') + QString::number((process << 20) | 0xFFFFF, 16);
    QLocalServer impostor;
    ASSERT_TRUE(impostor.listen(forged));
    EXPECT_TRUE(winmsg::findWindow(forgedClass, QStringLiteral("OperationForm"), process).isEmpty());
    EXPECT_TRUE(winmsg::findWindow(forgedClass, QStringLiteral("OperationForm")).isEmpty());
    EXPECT_FALSE(winmsg::postMessage(forged, 0xC001, 1, 0));
    EXPECT_FALSE(winmsg::sendMessage(forged, 0xC001, 1, 0, nullptr, 1000));
    EXPECT_TRUE(QFile::exists(forged)); // a live socket is not removed either
    // The peer's own windows are still found as its.
    EXPECT_EQ(winmsg::findWindow(className, QStringLiteral("OperationForm"), process), window);
}

#include "winmsg_test.moc"
