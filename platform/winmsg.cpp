#include "winmsg.h"
#include "runtimedir.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <atomic>
#include <cerrno>
#include <mutex>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

namespace winmsg {
namespace {

constexpr char kindSend = 'S';
constexpr char kindPost = 'P';
constexpr qsizetype requestSize = 1 + 4 + 8 + 8;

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

std::unique_ptr<QLocalSocket> connectTo(const QString &window)
{
    if (window.isEmpty())
        return nullptr;
    auto socket = std::make_unique<QLocalSocket>();
    socket->connectToServer(window);
    if (!socket->waitForConnected(2000))
        return nullptr;
    return socket;
}

std::atomic<quint32> windowCounter{0};

const char senderProperty[] = "winmsgSenderProcess";

// The process at the other end of an accepted connection, from the system's
// record of who connected; 0 when it cannot be told.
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
    : QObject(parent), handler_(std::move(handler)), server_(std::make_unique<QLocalServer>())
{
    handle_ = (qint64(getpid()) << 20) | (++windowCounter & 0xFFFFF);
    const QString folder = platform::runtimeFolder();
    removeStaleWindows(folder);
    const QString path = folder + QLatin1Char('/') + windowPrefix(className, caption) + QString::number(handle_, 16);
    QLocalServer::removeServer(path);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server_.get(), &QLocalServer::newConnection, this, &Window::accept);
    server_->listen(path);
}

Window::~Window()
{
    server_->close();
}

bool Window::isListening() const
{
    return server_->isListening();
}

void Window::accept()
{
    while (QLocalSocket *socket = server_->nextPendingConnection()) {
        socket->setParent(this);
        // Asked while the connection is open: once the sender has disconnected
        // the socket no longer has a descriptor to ask.
        socket->setProperty(senderProperty, peerProcess(socket));
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { drain(socket); });
        connect(socket, &QLocalSocket::disconnected, this, [this, socket] {
            drain(socket);
            // A held message stays in the connection's buffer until release().
            if (!held_)
                socket->deleteLater();
        });
        drain(socket);
    }
}

void Window::release()
{
    held_ = false;
    for (QLocalSocket *socket : findChildren<QLocalSocket *>(Qt::FindDirectChildrenOnly)) {
        drain(socket);
        if (socket->state() == QLocalSocket::UnconnectedState)
            socket->deleteLater();
    }
}

void Window::drain(QLocalSocket *socket)
{
    while (!held_ && socket->bytesAvailable() >= requestSize) {
        const QByteArray bytes = socket->read(requestSize);
        QDataStream in(bytes);
        char kind = 0;
        quint32 msg = 0;
        qint64 wParam = 0, lParam = 0;
        in.readRawData(&kind, 1);
        in >> msg >> wParam >> lParam;
        const qint64 outerSender = senderProcess_;
        senderProcess_ = socket->property(senderProperty).toLongLong();
        const qint64 result = handler_ ? handler_(msg, wParam, lParam) : 0;
        senderProcess_ = outerSender;
        if (msg == WM_CLOSE)
            closeOwner();
        if (kind == kindSend && socket->state() == QLocalSocket::ConnectedState) {
            QByteArray reply;
            QDataStream out(&reply, QIODevice::WriteOnly);
            out << result;
            socket->write(reply);
            socket->waitForBytesWritten(2000);
        }
    }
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
        probe.connectToServer(path);
        if (probe.waitForConnected(1000)) {
            probe.disconnectFromServer();
            return path;
        }
        // Left behind by a process that ended without closing its window.
        if (probe.error() == QLocalSocket::ConnectionRefusedError)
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
