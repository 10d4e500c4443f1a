#pragma once
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class QLocalServer;
class QLocalSocket;

// The named channel to the outside updater. Its wire format (little-endian):
// a message is an Int64 byte length and the identifier in UTF-16LE, then an
// Int64 byte length of the data and the data; the data is a list of fields,
// each an Int32 byte length and the name in UTF-16LE, an Int64 byte length and
// the value in UTF-16LE (a field with an empty name or value is left out). A
// reply has the same layout. A client ends by writing an Int64 -1 in place of
// an identifier length. Carried over a local socket in the per-user runtime
// folder, named after the channel.
namespace ipcchannel {

struct Field
{
    QString name;
    QString value;
    bool operator==(const Field &) const = default;
};

struct Message
{
    QString id;
    QList<Field> fields;
    // The value of the first field with this name, or an empty text.
    QString value(const QString &name) const;
};

QByteArray encode(const Message &message);

enum class Decoded { Message, Incomplete, End, Invalid };
// Takes one message from the front of buffer when it is complete. A message
// whose lengths say it is longer than limit bytes, or one that is malformed,
// is Invalid at once, before its bytes have come.
Decoded decode(QByteArray &buffer, Message &message, qint64 limit);

// The socket of the channel with this name.
QString channelPath(const QString &name);

// The program's end: connects, sends requests one at a time and waits for
// each reply, then says goodbye.
class Client
{
public:
    Client();
    ~Client();

    // Tries until timeoutMs have passed.
    bool connectTo(const QString &name, int timeoutMs);
    // Sends the request and reads the whole reply (at most replyLimit bytes);
    // false when the channel failed, timed out or the reply was too long. A
    // reply too long or malformed also closes the connection.
    bool request(const Message &message, Message *reply = nullptr, int timeoutMs = 10000, qint64 replyLimit = 1 << 20);
    void disconnect();

private:
    std::unique_ptr<QLocalSocket> socket_;
};

// The updater's end: answers every request with the handler's reply.
class Server : public QObject
{
    Q_OBJECT
public:
    using Handler = std::function<Message(const Message &request)>;
    Server(const QString &name, Handler handler, QObject *parent = nullptr);
    ~Server() override;

    bool isListening() const;
    // Drops every open connection without a reply.
    void dropClients();

signals:
    // A client said goodbye or went away.
    void clientGone();

private:
    void accept();
    void serve(QLocalSocket *socket);

    Handler handler_;
    std::unique_ptr<QLocalServer> server_;
};

} // namespace ipcchannel
