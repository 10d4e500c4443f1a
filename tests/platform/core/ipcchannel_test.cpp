// The updater channel: its byte layout, the reader's refusals, and a client
// talking to a server in another thread.
#include "ipcchannel.h"

#include <qtestsupport_core.h>
#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>
#include <QtEndian>
#include <atomic>
#include <functional>
#include <memory>
#include <gtest/gtest.h>

using namespace ipcchannel;

namespace {

// Lengths travel little-endian. These helpers build them by hand, so the expected bytes do not
// come from the encoder under test.
QByteArray int64(qint64 value)
{
    char raw[8];
    qToLittleEndian(value, raw);
    return QByteArray(raw, 8);
}

QByteArray int32(qint32 value)
{
    char raw[4];
    qToLittleEndian(value, raw);
    return QByteArray(raw, 4);
}

// Produces UTF-16LE bytes, low byte first, without a terminator, as the channel sends strings.
QByteArray utf16le(const char16_t *text)
{
    QByteArray bytes;
    for (; *text; ++text) {
        bytes.append(char(*text & 0xFF));
        bytes.append(char(*text >> 8));
    }
    return bytes;
}

TEST(IpcChannelWire, MessagesHaveTheUpdatersLayoutAndLeaveOutEmptyFields)
{
    // Only the first field is written. The one with an empty value and the one with an empty name
    // are both left out.
    const Message message{QStringLiteral("id"),
                          {{QStringLiteral("Command"), QStringLiteral("版本")},
                           {QStringLiteral("Value"), QString()},
                           {QString(), QStringLiteral("x")}}};
    // Traced: identifier length 4 (2 characters × 2) then "id". Then the data length 30, made of 4
    // for the name length, 14 for "Command" (7 × 2), 8 for the value length and 4 for "版本" (2 ×
    // 2). Then the 32-bit name length 14, the name, the 64-bit value length 4, and the value.
    const QByteArray expected = int64(4) + utf16le(u"id") + int64(4 + 14 + 8 + 4) + int32(14) + utf16le(u"Command")
                                + int64(4) + utf16le(u"版本");
    QByteArray bytes = encode(message);
    EXPECT_EQ(bytes.toHex(), expected.toHex());

    Message read;
    // 1 << 20 is the size limit given to decode. A whole message is removed from the buffer, which
    // is why bytes is empty afterwards.
    EXPECT_EQ(decode(bytes, read, 1 << 20), Decoded::Message);
    EXPECT_TRUE(bytes.isEmpty());
    EXPECT_EQ(read.id, QStringLiteral("id"));
    EXPECT_EQ(read.fields, (QList<Field>{{QStringLiteral("Command"), QStringLiteral("版本")}}));
}

TEST(IpcChannelWire, TheReaderWaitsForWholeMessagesAndRefusesBadOnes)
{
    const QByteArray whole = encode({QStringLiteral("a"), {{QStringLiteral("Command"), QStringLiteral("SQL")}}});
    Message read;
    // Every proper prefix, the empty one included, must give Incomplete rather than Invalid, so
    // the reader waits for more bytes instead of giving up.
    for (qsizetype cut = 0; cut < whole.size(); ++cut) {
        QByteArray part = whole.left(cut);
        EXPECT_EQ(decode(part, read, 1 << 20), Decoded::Incomplete) << cut;
    }
    // A leading length of -1 marks the end of the conversation. Other negative lengths, such as -2
    // below, are Invalid.
    QByteArray goodbye = int64(-1);
    EXPECT_EQ(decode(goodbye, read, 1 << 20), Decoded::End);

    // Identifier lengths count bytes of UTF-16, so an odd one is refused. A data length of 1 << 21
    // exceeds the 1 << 20 limit. A field name length of 40 cannot fit in a data length of 4.
    const struct { const char *what; QByteArray bytes; } bad[] = {
        {"negative identifier length", int64(-2) + int64(0)},
        {"odd identifier length", int64(3) + "abc" + int64(0)},
        {"longer than the limit", int64(2) + QByteArray("a\0", 2) + int64(1 << 21)},
        {"field longer than the data", int64(0) + int64(4) + int32(40)},
        {"negative data length", int64(0) + int64(-5)},
    };
    for (const auto &c : bad) {
        QByteArray bytes = c.bytes;
        EXPECT_EQ(decode(bytes, read, 1 << 20), Decoded::Invalid) << c.what;
    }
}

// Lengths near the 64-bit maximum, which wrap when added to anything.
const struct { const char *what; QByteArray bytes; } hugeLengths[] = {
    {"data length at the maximum", int64(2) + QByteArray("a\0", 2) + int64(INT64_MAX)},
    {"data length that wraps with the identifier's", int64(2) + QByteArray("a\0", 2) + int64(INT64_MAX - 1)},
    {"identifier length at the maximum", int64(INT64_MAX - 1) + int64(0)},
    {"field value length at the maximum", int64(0) + int64(14) + int32(2) + QByteArray("n\0", 2) + int64(INT64_MAX - 1)},
    {"field name length at the maximum", int64(0) + int64(4) + int32(INT32_MAX)},
};

// Each length must be refused as soon as it is read, without waiting for the bytes it announces,
// and the buffer must be left exactly as it was.
TEST(IpcChannelWire, LengthsNearTheMaximumAreRefusedAtOnce)
{
    Message read;
    for (const auto &c : hugeLengths) {
        QByteArray bytes = c.bytes;
        EXPECT_EQ(decode(bytes, read, 1 << 20), Decoded::Invalid) << c.what;
        EXPECT_EQ(bytes, c.bytes) << c.what;
    }
}

// Joining the clock with a counter keeps names distinct between calls within one millisecond, so
// no test meets a channel left open by another.
QString uniqueName()
{
    static int serial = 0;
    return QStringLiteral("ipc-test-%1-%2").arg(QDateTime::currentMSecsSinceEpoch()).arg(++serial);
}

// One end of the channel in a thread of its own, as it runs in a process of
// its own: the other end's blocking calls then wait for it truly.
class InThread
{
public:
    // anchor_ lives in the worker thread, so the blocking call runs make there, and the created
    // object belongs to that thread. The constructor returns only once the object exists, so a
    // server is already listening before the test connects.
    explicit InThread(const std::function<QObject *()> &make)
    {
        anchor_.moveToThread(&thread_);
        thread_.start();
        QMetaObject::invokeMethod(&anchor_, [&] { object_.reset(make()); }, Qt::BlockingQueuedConnection);
    }
    ~InThread()
    {
        // The object is destroyed in its own thread before the thread is stopped. The blocking
        // call also keeps the lambda's reference captures valid until it has run.
        QMetaObject::invokeMethod(&anchor_, [&] { object_.reset(); }, Qt::BlockingQueuedConnection);
        thread_.quit();
        thread_.wait();
    }

private:
    QThread thread_;
    QObject anchor_;
    std::unique_ptr<QObject> object_;
};

Message okReply(const Message &request)
{
    return Message{request.id, {{QStringLiteral("Result"), QStringLiteral("ok")}}};
}

TEST(IpcChannel, AClientSendsRequestsInOrderAndReadsEachReply)
{
    const QString name = uniqueName();
    // 70000 characters: more than one piece of the wire.
    const QString big(70000, QLatin1Char('s'));
    QList<Message> received;
    {
        // received is appended to in the server thread. It is read only after this scope ends,
        // when the InThread destructor has waited for that thread.
        InThread server([&] {
            return new Server(name, [&](const Message &request) {
                received.append(request);
                return okReply(request);
            });
        });

        Client client;
        ASSERT_TRUE(client.connectTo(name, 2000));
        Message reply;
        EXPECT_TRUE(client.request({QStringLiteral("1"), {{QStringLiteral("Command"), QStringLiteral("version")},
                                                          {QStringLiteral("Value"), QStringLiteral("1.1")}}},
                                   &reply));
        EXPECT_EQ(reply.value(QStringLiteral("Result")), QStringLiteral("ok"));
        EXPECT_TRUE(client.request({QStringLiteral("2"), {{QStringLiteral("Command"), QStringLiteral("SQL")},
                                                          {QStringLiteral("Value"), big}}}));
        // A reply longer than the caller takes is a failure.
        EXPECT_FALSE(client.request({QStringLiteral("3"), {{QStringLiteral("Command"), QStringLiteral("finshed")}}},
                                    nullptr, 2000, 10));
        client.disconnect();
    }
    // The third request still reached the server, even though the client reported failure for it.
    ASSERT_EQ(received.size(), 3);
    EXPECT_EQ(received[0].value(QStringLiteral("Value")), QStringLiteral("1.1"));
    EXPECT_EQ(received[1].value(QStringLiteral("Value")), big);
    EXPECT_EQ(received[2].value(QStringLiteral("Command")), QStringLiteral("finshed"));
}

TEST(IpcChannel, TheServerClosesAConnectionWithHugeLengthsAndServesTheNext)
{
    const QString name = uniqueName();
    std::atomic<int> handled{0};
    InThread server([&] {
        return new Server(name, [&](const Message &request) {
            ++handled;
            return okReply(request);
        });
    });
    // Each malformed message is sent on its own raw socket. The server must drop that connection
    // without ever calling the handler.
    for (const auto &c : hugeLengths) {
        QLocalSocket socket;
        socket.connectToServer(channelPath(name));
        ASSERT_TRUE(socket.waitForConnected(5000)) << c.what;
        socket.write(c.bytes);
        ASSERT_TRUE(socket.waitForBytesWritten(5000)) << c.what;
        // Nothing comes back: the connection just ends.
        EXPECT_TRUE(socket.state() == QLocalSocket::UnconnectedState || socket.waitForDisconnected(10000)) << c.what;
        EXPECT_EQ(socket.readAll(), QByteArray()) << c.what;
    }
    // handled is atomic because it is increased in the server thread and read in this one.
    EXPECT_EQ(handled, 0);

    // A normal client afterwards shows the server kept accepting connections after closing the bad
    // ones.
    Client client;
    ASSERT_TRUE(client.connectTo(name, 2000));
    Message reply;
    EXPECT_TRUE(client.request({QStringLiteral("after"), {}}, &reply));
    EXPECT_EQ(reply.id, QStringLiteral("after"));
    EXPECT_EQ(handled, 1);
}

// A stand-in for whatever answers on the channel: it answers every request
// with the same bytes and counts the connections that ended.
class RawAnswerer : public QLocalServer
{
public:
    // Every chunk read is answered with the same bytes, whatever it held, so any request gets the
    // malformed reply.
    RawAnswerer(const QString &name, QByteArray answer, std::atomic<int> &closed)
        : answer_(std::move(answer)), closed_(closed)
    {
        connect(this, &QLocalServer::newConnection, this, [this] {
            while (QLocalSocket *socket = nextPendingConnection()) {
                connect(socket, &QLocalSocket::readyRead, socket, [this, socket] {
                    socket->readAll();
                    socket->write(answer_);
                });
                // closed_ counts ended connections, so the test can see that the client closed its
                // side after refusing the reply.
                connect(socket, &QLocalSocket::disconnected, this, [this, socket] {
                    ++closed_;
                    socket->deleteLater();
                });
            }
        });
        listen(channelPath(name));
    }

private:
    QByteArray answer_;
    std::atomic<int> &closed_;
};

TEST(IpcChannel, AClientRefusesAReplyWithHugeLengthsClosesAndGoesOn)
{
    Client client;
    // One client is reused for every answerer, so each refused reply must leave it able to connect
    // again.
    for (const auto &c : hugeLengths) {
        const QString name = uniqueName();
        std::atomic<int> closed{0};
        InThread answerer([&] { return new RawAnswerer(name, c.bytes, closed); });
        ASSERT_TRUE(client.connectTo(name, 2000)) << c.what;
        Message reply;
        EXPECT_FALSE(client.request({QStringLiteral("1"), {}}, &reply, 10000)) << c.what;
        // A refused reply must leave reply unfilled, with an empty id.
        EXPECT_TRUE(reply.id.isEmpty()) << c.what;
        // The wait's result is not checked here. The count below checks that exactly one
        // disconnect was seen.
        QTest::qWaitFor([&] { return closed != 0; }, 10000);
        EXPECT_EQ(closed, 1) << c.what;
    }

    // The same client then talks to a sound server as ever.
    const QString name = uniqueName();
    InThread server([&] { return new Server(name, okReply); });
    ASSERT_TRUE(client.connectTo(name, 2000));
    Message reply;
    EXPECT_TRUE(client.request({QStringLiteral("sound"), {}}, &reply));
    EXPECT_EQ(reply.id, QStringLiteral("sound"));
}

TEST(IpcChannel, NobodyListeningMeansNoConnectionAfterTheWait)
{
    Client client;
    QElapsedTimer clock;
    clock.start();
    // 300 is the wait in milliseconds. At least 250 ms having passed shows connectTo does not give
    // up at once when nobody listens.
    EXPECT_FALSE(client.connectTo(uniqueName(), 300));
    EXPECT_GE(clock.elapsed(), 250);
    // With no connection made, request fails.
    EXPECT_FALSE(client.request({QStringLiteral("1"), {}}));
}

} // namespace
