// The updater channel: its byte layout, the reader's refusals, and a client
// talking to a server in another thread.
#include "ipcchannel.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QThread>
#include <QtEndian>
#include <gtest/gtest.h>

using namespace ipcchannel;

namespace {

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
    const Message message{QStringLiteral("id"),
                          {{QStringLiteral("Command"), QStringLiteral("版本")},
                           {QStringLiteral("Value"), QString()},
                           {QString(), QStringLiteral("x")}}};
    const QByteArray expected = int64(4) + utf16le(u"id") + int64(4 + 14 + 8 + 4) + int32(14) + utf16le(u"Command")
                                + int64(4) + utf16le(u"版本");
    QByteArray bytes = encode(message);
    EXPECT_EQ(bytes.toHex(), expected.toHex());

    Message read;
    EXPECT_EQ(decode(bytes, read, 1 << 20), Decoded::Message);
    EXPECT_TRUE(bytes.isEmpty());
    EXPECT_EQ(read.id, QStringLiteral("id"));
    EXPECT_EQ(read.fields, (QList<Field>{{QStringLiteral("Command"), QStringLiteral("版本")}}));
}

TEST(IpcChannelWire, TheReaderWaitsForWholeMessagesAndRefusesBadOnes)
{
    const QByteArray whole = encode({QStringLiteral("a"), {{QStringLiteral("Command"), QStringLiteral("SQL")}}});
    Message read;
    for (qsizetype cut = 0; cut < whole.size(); ++cut) {
        QByteArray part = whole.left(cut);
        EXPECT_EQ(decode(part, read, 1 << 20), Decoded::Incomplete) << cut;
    }
    QByteArray goodbye = int64(-1);
    EXPECT_EQ(decode(goodbye, read, 1 << 20), Decoded::End);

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

QString uniqueName()
{
    return QStringLiteral("ipc-test-%1").arg(QDateTime::currentMSecsSinceEpoch());
}

TEST(IpcChannel, AClientSendsRequestsInOrderAndReadsEachReply)
{
    const QString name = uniqueName();
    // 70000 characters: more than one piece of the wire.
    const QString big(70000, QLatin1Char('s'));
    QThread serverThread;
    QObject anchor;
    anchor.moveToThread(&serverThread);
    serverThread.start();
    QList<Message> received;
    Server *server = nullptr;
    QMetaObject::invokeMethod(
        &anchor,
        [&] {
            server = new Server(name, [&](const Message &request) {
                received.append(request);
                return Message{request.id, {{QStringLiteral("Result"), QStringLiteral("ok")}}};
            });
        },
        Qt::BlockingQueuedConnection);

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

    QMetaObject::invokeMethod(&anchor, [&] { delete server; }, Qt::BlockingQueuedConnection);
    serverThread.quit();
    serverThread.wait();
    ASSERT_EQ(received.size(), 3);
    EXPECT_EQ(received[0].value(QStringLiteral("Value")), QStringLiteral("1.1"));
    EXPECT_EQ(received[1].value(QStringLiteral("Value")), big);
    EXPECT_EQ(received[2].value(QStringLiteral("Command")), QStringLiteral("finshed"));
}

TEST(IpcChannel, NobodyListeningMeansNoConnectionAfterTheWait)
{
    Client client;
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(client.connectTo(uniqueName(), 300));
    EXPECT_GE(clock.elapsed(), 250);
    EXPECT_FALSE(client.request({QStringLiteral("1"), {}}));
}

} // namespace
