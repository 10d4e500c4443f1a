/*
 * Implements the framing described in the header: encode and decode work on byte arrays only, and
 * a Reader bounds every read. The client works synchronously, blocking in Qt's wait functions
 * until the bytes are written or a reply is decoded. The server is driven by signals. accept
 * parents each new socket to the server and routes its readyRead to serve. serve keeps the bytes
 * of an incomplete message between calls in a dynamic property on the socket, and answers each
 * complete request in order. Both ends reach the same socket path through channelPath.
 */
#include "ipcchannel.h"
#include "runtimedir.h"

#include <QDeadlineTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>
#include <QVariant>
#include <QtEndian>

namespace ipcchannel {
namespace {

// writeAll hands the socket at most this many bytes per write call.
constexpr qsizetype pieceSize = 65536;

QByteArray utf16(const QString &text)
{
    // Each UTF-16 code unit takes two bytes and is written little-endian whatever the host's byte
    // order.
    QByteArray bytes(text.size() * 2, Qt::Uninitialized);
    qToLittleEndian<char16_t>(text.utf16(), text.size(), bytes.data());
    return bytes;
}

QString fromUtf16(const char *data, qsizetype bytes)
{
    // An odd byte count would lose its last byte here; every caller checks that the length is even
    // first.
    QString text(bytes / 2, Qt::Uninitialized);
    qFromLittleEndian<char16_t>(data, bytes / 2, text.data());
    return text;
}

template<typename Int>
void put(QByteArray &bytes, Int value)
{
    char raw[sizeof(Int)];
    qToLittleEndian(value, raw);
    bytes.append(raw, sizeof(Int));
}

// A cursor over a buffer that refuses to read past its end.
struct Reader
{
    const QByteArray &bytes;
    qsizetype at = 0;

    // Compared without adding: a length near the 64-bit maximum would wrap.
    bool has(qint64 count) const { return count >= 0 && count <= bytes.size() - at; }

    template<typename Int>
    bool take(Int &value)
    {
        if (!has(sizeof(Int)))
            return false;
        // The cursor moves only when a read succeeds. decode shortens the buffer only when it
        // returns Message or End, so an Incomplete result leaves the buffer whole for the next
        // attempt.
        value = qFromLittleEndian<Int>(bytes.constData() + at);
        at += sizeof(Int);
        return true;
    }

    bool text(qint64 length, QString &value)
    {
        if (!has(length) || length % 2 != 0)
            return false;
        value = fromUtf16(bytes.constData() + at, length);
        at += length;
        return true;
    }
};

// The fields must use up the data exactly. A negative length or a field cut off partway returns
// false, and decode then reports the whole message Invalid.
bool decodeFields(const QByteArray &data, QList<Field> &fields)
{
    Reader reader{data};
    while (reader.at < data.size()) {
        qint32 nameLength = 0;
        qint64 valueLength = 0;
        Field field;
        if (!reader.take(nameLength) || !reader.text(nameLength, field.name) || !reader.take(valueLength)
            || !reader.text(valueLength, field.value))
            return false;
        fields.append(field);
    }
    return true;
}

// All bytes are queued first and then flushed. Each wait may take up to timeoutMs, so the total
// time can be longer than that.
bool writeAll(QLocalSocket &socket, const QByteArray &bytes, int timeoutMs)
{
    for (qsizetype at = 0; at < bytes.size(); at += pieceSize)
        socket.write(bytes.constData() + at, qMin(pieceSize, bytes.size() - at));
    while (socket.bytesToWrite() > 0)
        if (!socket.waitForBytesWritten(timeoutMs))
            return false;
    return true;
}

} // namespace

QString Message::value(const QString &name) const
{
    for (const Field &field : fields)
        if (field.name == name)
            return field.value;
    return QString();
}

QByteArray encode(const Message &message)
{
    QByteArray data;
    for (const Field &field : message.fields) {
        // Empty fields are dropped, so the receiver sees fewer fields than were sent.
        // Message::value gives an empty text for such a name either way.
        if (field.name.isEmpty() || field.value.isEmpty())
            continue;
        const QByteArray name = utf16(field.name);
        const QByteArray value = utf16(field.value);
        put<qint32>(data, qint32(name.size()));
        data += name;
        put<qint64>(data, value.size());
        data += value;
    }
    const QByteArray id = utf16(message.id);
    // Example: id "A" and no fields encode to 18 bytes: an 8-byte length of 2, 2 bytes of id, and
    // an 8-byte data length of 0.
    QByteArray bytes;
    put<qint64>(bytes, id.size());
    bytes += id;
    put<qint64>(bytes, data.size());
    bytes += data;
    return bytes;
}

Decoded decode(QByteArray &buffer, Message &message, qint64 limit)
{
    Reader reader{buffer};
    qint64 idLength = 0;
    if (!reader.take(idLength))
        return Decoded::Incomplete;
    // -1 is the goodbye marker. Only its eight bytes are consumed, and anything after them stays
    // in the buffer.
    if (idLength == -1) {
        buffer.remove(0, reader.at);
        return Decoded::End;
    }
    // Lengths are checked against limit before the payload arrives, so a peer that announces a
    // huge size is refused without any buffering.
    if (idLength < 0 || idLength > limit || idLength % 2 != 0)
        return Decoded::Invalid;
    if (!reader.has(idLength))
        return Decoded::Incomplete;
    Message read;
    // This cannot fail: the length was already checked to be even and present.
    reader.text(idLength, read.id);
    qint64 dataLength = 0;
    if (!reader.take(dataLength))
        return Decoded::Incomplete;
    // limit covers the id and the data together, without the two length fields. Example: with
    // limit 100 and an id of 40 bytes, the data may be up to 60 bytes.
    if (dataLength < 0 || dataLength > limit - idLength)
        return Decoded::Invalid;
    if (!reader.has(dataLength))
        return Decoded::Incomplete;
    if (!decodeFields(buffer.mid(reader.at, dataLength), read.fields))
        return Decoded::Invalid;
    buffer.remove(0, reader.at + dataLength);
    message = read;
    return Decoded::Message;
}

QString channelPath(const QString &name)
{
    // The name is turned into a digest, so any name gives a usable file name.
    return platform::runtimeFolder() + QStringLiteral("/pipe-") + platform::nameDigest(name);
}

Client::Client() = default;

Client::~Client()
{
    disconnect();
}

bool Client::connectTo(const QString &name, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (true) {
        // A fresh socket is made for each attempt. The loop retries every 50 ms, for example while
        // the server is not yet listening, until the deadline passes.
        socket_ = std::make_unique<QLocalSocket>();
        socket_->connectToServer(channelPath(name));
        // The wait is at least 1 ms, never 0 or -1; Qt's wait functions take -1 to mean no time
        // limit.
        if (socket_->waitForConnected(int(qMax<qint64>(deadline.remainingTime(), 1))))
            return true;
        socket_.reset();
        if (deadline.hasExpired())
            return false;
        QThread::msleep(50);
    }
}

bool Client::request(const Message &message, Message *reply, int timeoutMs, qint64 replyLimit)
{
    if (!socket_ || socket_->state() != QLocalSocket::ConnectedState)
        return false;
    if (!writeAll(*socket_, encode(message), timeoutMs))
        return false;
    QByteArray buffer;
    Message answer;
    // The reply deadline starts only after the request has been written, so the whole call can
    // take longer than timeoutMs.
    const QDeadlineTimer deadline(timeoutMs);
    while (true) {
        buffer += socket_->readAll();
        switch (decode(buffer, answer, replyLimit)) {
        case Decoded::Message:
            if (reply)
                *reply = answer;
            return true;
        case Decoded::Invalid:
        case Decoded::End:
            // Whatever follows a bad reply cannot be read in step again.
            socket_->abort();
            socket_.reset();
            return false;
        case Decoded::Incomplete:
            break;
        }
        // A timeout or failed read returns false but leaves the socket connected.
        if (deadline.hasExpired() || !socket_->waitForReadyRead(int(qMax<qint64>(deadline.remainingTime(), 1))))
            return false;
    }
}

void Client::disconnect()
{
    if (!socket_)
        return;
    if (socket_->state() == QLocalSocket::ConnectedState) {
        // The goodbye lets the server read End and close the connection cleanly instead of finding
        // it broken.
        QByteArray goodbye;
        put<qint64>(goodbye, -1);
        writeAll(*socket_, goodbye, 2000);
        socket_->disconnectFromServer();
    }
    socket_.reset();
}

Server::Server(const QString &name, Handler handler, QObject *parent)
    : QObject(parent), handler_(std::move(handler)), server_(std::make_unique<QLocalServer>())
{
    const QString path = channelPath(name);
    // This removes a socket file left behind at the path, so that listen can bind again.
    QLocalServer::removeServer(path);
    // Only the same user can connect to the socket.
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server_.get(), &QLocalServer::newConnection, this, &Server::accept);
    server_->listen(path);
}

Server::~Server()
{
    server_->close();
}

bool Server::isListening() const
{
    return server_->isListening();
}

void Server::dropClients()
{
    for (QLocalSocket *socket : findChildren<QLocalSocket *>())
        socket->abort();
}

void Server::accept()
{
    while (QLocalSocket *socket = server_->nextPendingConnection()) {
        // Parenting makes findChildren in dropClients see the socket, and destroying the server
        // then destroys its sockets too.
        socket->setParent(this);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { serve(socket); });
        connect(socket, &QLocalSocket::disconnected, this, [this, socket] {
            socket->deleteLater();
            emit clientGone();
        });
        // Bytes that came in before the readyRead connection was made would raise no signal, so
        // serve is called once right away.
        serve(socket);
    }
}

void Server::serve(QLocalSocket *socket)
{
    // Bytes of an incomplete message are kept on the socket between readyRead calls.
    QByteArray buffer = socket->property("buffer").toByteArray() + socket->readAll();
    Message request;
    while (true) {
        // The limit is 64 << 20 = 67,108,864 bytes per request.
        const Decoded decoded = decode(buffer, request, qint64(64) << 20);
        if (decoded == Decoded::Incomplete)
            break;
        if (decoded != Decoded::Message) {
            // Both a goodbye and a malformed request close the connection; the disconnected signal
            // then deletes the socket and emits clientGone.
            socket->disconnectFromServer();
            break;
        }
        // The handler runs once per request, and replies go out in request order. This blocks up
        // to 5000 ms per wait, and its result is not checked.
        writeAll(*socket, encode(handler_(request)), 5000);
    }
    socket->setProperty("buffer", buffer);
}

} // namespace ipcchannel
