#include "winmsg.h"
#include "runtimedir.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>
#include <atomic>
#include <cerrno>
#include <functional>
#include <mutex>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

namespace winmsg {
namespace {

constexpr char kindSend = 'S';
constexpr char kindPost = 'P';
constexpr qsizetype requestSize = 1 + 4 + 8 + 8;

// What one window holds for its peers. A sender of ours connects once per
// message and waits for its answer, so a few dozen connections are plenty,
// and a connection that has sent this many messages to a held window is no
// sender of ours.
constexpr int maxConnections = 32;
constexpr int idleConnectionMs = 5000;
constexpr qint64 maxHeldBytes = 8 * requestSize;
// Answers a peer has left unread beyond what the system buffers for it.
constexpr qint64 maxUnsentBytes = 1024;
constexpr int listeningCheckMs = 2000;

QString windowPrefix(const QString &className, const QString &caption)
{
    return QStringLiteral("wm-") + platform::nameDigest(className + QChar(1) + caption) + QLatin1Char('-');
}

QByteArray request(char kind, unsigned msg, qint64 wParam, qint64 lParam)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.writeRawData(&kind, 1);
    out << quint32(msg) << wParam << lParam;
    return bytes;
}

std::atomic<quint32> windowCounter{0};

const char senderProperty[] = "winmsgSenderProcess";
const char busyProperty[] = "winmsgBusy";
const char droppedProperty[] = "winmsgDropped";

// The process at the other end of a connection, from the system's record:
// for an accepted one the process that connected, for one made here the
// process that listens; 0 when it cannot be told.
qint64 peerProcess(const QLocalSocket *socket)
{
    ucred credentials{};
    socklen_t size = sizeof credentials;
    if (::getsockopt(int(socket->socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0)
        return 0;
    return credentials.pid;
}

// The process a window socket belongs to: its handle, at the end of its name,
// holds its process's id (see Window).
qint64 processOfWindow(const QString &socketName)
{
    return socketName.mid(socketName.lastIndexOf(QLatin1Char('-')) + 1).toLongLong(nullptr, 16) >> 20;
}

// Connected to the window's socket, and the process listening there is the
// one its name claims: any program of the user could make a socket of that
// name, only the window's own process listens on the window's.
bool connectedToWindow(QLocalSocket &socket, const QString &window, int timeoutMs)
{
    socket.connectToServer(window);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    const qint64 owner = processOfWindow(window);
    if (owner > 0 && peerProcess(&socket) == owner)
        return true;
    socket.abort();
    return false;
}

std::unique_ptr<QLocalSocket> connectTo(const QString &window)
{
    if (window.isEmpty())
        return nullptr;
    auto socket = std::make_unique<QLocalSocket>();
    if (!connectedToWindow(*socket, window, 2000))
        return nullptr;
    return socket;
}

// Refuses a connection beyond the window's share before it costs more than
// the moment of accepting it.
class WindowServer : public QLocalServer
{
public:
    std::function<bool()> hasRoom;

protected:
    void incomingConnection(quintptr descriptor) override
    {
        if (hasRoom && !hasRoom()) {
            ::close(int(descriptor));
            return;
        }
        QLocalServer::incomingConnection(descriptor);
    }
};

// Left by a process that ended without closing its window (killed, crashed):
// the process is gone and nobody answers on the socket. A socket just made by
// a starting process is never taken for one, as its process lives.
bool isStaleWindow(const QString &path, const QString &socketName)
{
    const qint64 pid = processOfWindow(socketName);
    if (pid <= 0 || ::kill(pid_t(pid), 0) == 0 || errno != ESRCH)
        return false;
    QLocalSocket probe;
    probe.connectToServer(path);
    if (probe.waitForConnected(1000)) {
        probe.abort();
        return false;
    }
    return probe.error() == QLocalSocket::ConnectionRefusedError;
}

// Once per process, at its first window, so that the sockets of killed
// programs do not pile up in the runtime folder.
void removeStaleWindows(const QString &folder)
{
    static std::once_flag swept;
    std::call_once(swept, [&folder] {
        for (const QString &name : QDir(folder).entryList({QStringLiteral("wm-*")}, QDir::System | QDir::Files)) {
            const QString path = folder + QLatin1Char('/') + name;
            if (isStaleWindow(path, name))
                QFile::remove(path);
        }
    });
}

} // namespace

unsigned registerWindowMessage(const QString &name)
{
    const QByteArray digest = QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Sha1);
    const unsigned value = (quint8(digest[0]) << 8) | quint8(digest[1]);
    return 0xC000u + value % 0x4000u;
}

Window::Window(const QString &className, const QString &caption, Handler handler, QObject *parent)
    : QObject(parent), handler_(std::move(handler))
{
    auto server = std::make_unique<WindowServer>();
    server->hasRoom = [this] { return connections_ < maxConnections; };
    server_ = std::move(server);
    handle_ = (qint64(getpid()) << 20) | (++windowCounter & 0xFFFFF);
    const QString folder = platform::runtimeFolder();
    removeStaleWindows(folder);
    path_ = folder + QLatin1Char('/') + windowPrefix(className, caption) + QString::number(handle_, 16);
    QLocalServer::removeServer(path_);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server_.get(), &QLocalServer::newConnection, this, &Window::accept);
    server_->listen(path_);
    // The toolkit closes a server, and removes its socket, when accepting
    // fails (the process is out of descriptors): the window is made anew.
    auto *check = new QTimer(this);
    connect(check, &QTimer::timeout, this, &Window::keepListening);
    check->start(listeningCheckMs);
}

Window::~Window()
{
    server_->close();
}

bool Window::isListening() const
{
    return server_->isListening();
}

void Window::keepListening()
{
    if (server_->isListening())
        return;
    QLocalServer::removeServer(path_);
    server_->listen(path_);
}

void Window::accept()
{
    while (QLocalSocket *socket = server_->nextPendingConnection()) {
        socket->setParent(this);
        ++connections_;
        connect(socket, &QObject::destroyed, this, [this] { --connections_; });
        // Asked while the connection is open: once the sender has disconnected
        // the socket no longer has a descriptor to ask.
        socket->setProperty(senderProperty, peerProcess(socket));
        socket->setReadBufferSize(maxHeldBytes);
        auto *idle = new QTimer(socket);
        idle->setSingleShot(true);
        connect(idle, &QTimer::timeout, this, [this, socket, idle] {
            // A message being answered, or waiting for release, is no idleness.
            if (socket->property(busyProperty).toBool() || (held_ && socket->bytesAvailable() >= requestSize))
                idle->start();
            else
                drop(socket);
        });
        idle->start(idleConnectionMs);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket, idle] {
            idle->start();
            drain(socket);
        });
        connect(socket, &QLocalSocket::disconnected, this, [this, socket] { drain(socket); });
        drain(socket);
    }
}

void Window::drop(QLocalSocket *socket)
{
    if (socket->property(droppedProperty).toBool())
        return;
    socket->setProperty(droppedProperty, true);
    socket->abort();
    socket->deleteLater();
}

void Window::release()
{
    held_ = false;
    for (QLocalSocket *socket : findChildren<QLocalSocket *>(Qt::FindDirectChildrenOnly))
        drain(socket);
}

void Window::drain(QLocalSocket *socket)
{
    // A message is answered whole before the next of the same connection.
    if (socket->property(busyProperty).toBool() || socket->property(droppedProperty).toBool())
        return;
    if (held_) {
        if (socket->bytesAvailable() >= maxHeldBytes)
            drop(socket);
        return;
    }
    while (!held_ && socket->bytesAvailable() >= requestSize) {
        const QByteArray bytes = socket->read(requestSize);
        QDataStream in(bytes);
        char kind = 0;
        quint32 msg = 0;
        qint64 wParam = 0, lParam = 0;
        in.readRawData(&kind, 1);
        if (kind != kindSend && kind != kindPost) {
            drop(socket);
            return;
        }
        in >> msg >> wParam >> lParam;
        const qint64 outerSender = senderProcess_;
        senderProcess_ = socket->property(senderProperty).toLongLong();
        socket->setProperty(busyProperty, true);
        const qint64 result = handler_ ? handler_(msg, wParam, lParam) : 0;
        socket->setProperty(busyProperty, false);
        senderProcess_ = outerSender;
        if (msg == WM_CLOSE)
            closeOwner();
        if (kind == kindSend && socket->state() == QLocalSocket::ConnectedState) {
            QByteArray reply;
            QDataStream out(&reply, QIODevice::WriteOnly);
            out << result;
            socket->write(reply);
            // Handed to the system now, also when the program ends next; a
            // peer that leaves its answers unread is let go, never waited for.
            socket->flush();
            if (socket->bytesToWrite() > maxUnsentBytes) {
                drop(socket);
                return;
            }
        }
    }
    // A held message stays in the connection's buffer until release().
    if (!held_ && socket->state() == QLocalSocket::UnconnectedState)
        drop(socket);
}

void Window::closeOwner()
{
    QObject *owner = parent();
    if (owner && owner->metaObject()->indexOfSlot("close()") >= 0)
        QMetaObject::invokeMethod(owner, "close", Qt::QueuedConnection);
}

QString findWindow(const QString &className, const QString &caption)
{
    return findWindow(className, caption, 0);
}

QString findWindow(const QString &className, const QString &caption, qint64 processId)
{
    const QString folder = platform::runtimeFolder();
    const QString prefix = windowPrefix(className, caption);
    const QStringList candidates =
        QDir(folder).entryList({prefix + QLatin1Char('*')}, QDir::System | QDir::Files, QDir::Time);
    for (const QString &name : candidates) {
        if (processId != 0 && processOfWindow(name) != processId)
            continue;
        const QString path = folder + QLatin1Char('/') + name;
        QLocalSocket probe;
        if (connectedToWindow(probe, path, 1000)) {
            probe.disconnectFromServer();
            return path;
        }
        // Left behind by a process that ended without closing its window; a
        // live window that is busy or full is left alone.
        if (isStaleWindow(path, name))
            QFile::remove(path);
    }
    return QString();
}

bool sendMessage(const QString &window, unsigned msg, qint64 wParam, qint64 lParam, qint64 *result, int timeoutMs)
{
    auto socket = connectTo(window);
    if (!socket)
        return false;
    socket->write(request(kindSend, msg, wParam, lParam));
    if (!socket->waitForBytesWritten(5000))
        return false;
    const QDeadlineTimer deadline = timeoutMs < 0 ? QDeadlineTimer(QDeadlineTimer::Forever) : QDeadlineTimer(timeoutMs);
    while (socket->bytesAvailable() < 8) {
        if (!socket->waitForReadyRead(deadline.isForever() ? -1 : int(deadline.remainingTime())))
            return false;
    }
    QDataStream in(socket->read(8));
    qint64 value = 0;
    in >> value;
    if (result)
        *result = value;
    return true;
}

bool postMessage(const QString &window, unsigned msg, qint64 wParam, qint64 lParam)
{
    auto socket = connectTo(window);
    if (!socket)
        return false;
    socket->write(request(kindPost, msg, wParam, lParam));
    const bool written = socket->waitForBytesWritten(5000);
    socket->disconnectFromServer();
    return written;
}

} // namespace winmsg
