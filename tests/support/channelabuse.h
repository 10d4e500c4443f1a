#pragma once
// A program of the same user that talks to a window's socket without keeping
// to the protocol: raw connections, bytes that are no message, questions whose
// answers it never reads. And what such a test reads of the window's process.
#include <QByteArray>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QString>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace channelabuse {

// One message as the window-message layer frames it.
inline QByteArray frame(char kind, unsigned msg, qint64 wParam)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.writeRawData(&kind, 1);
    out << quint32(msg) << wParam << qint64(0);
    return bytes;
}

// A connection made the plain way, not blocking; -1 when the system refused it.
inline int rawConnection(const QString &path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    std::memcpy(address.sun_path, name.constData(), std::min<size_t>(name.size(), sizeof address.sun_path - 1));
    if (::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

enum class Sent { Closed, Full, Done };

// Writes bytes until the other end closes the connection, the system takes no
// more for waitMs, or all is written.
inline Sent sendUntilClosed(int fd, const QByteArray &bytes, int waitMs)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::send(fd, bytes.constData() + done, size_t(bytes.size() - done), MSG_NOSIGNAL);
        if (written > 0) {
            done += written;
            continue;
        }
        if (errno == EPIPE || errno == ECONNRESET)
            return Sent::Closed;
        pollfd ready{fd, POLLOUT, 0};
        if (::poll(&ready, 1, waitMs) <= 0)
            return Sent::Full;
        if (ready.revents & (POLLERR | POLLHUP))
            return Sent::Closed;
    }
    return Sent::Done;
}

inline int descriptorsOf(qint64 process)
{
    return int(QDir(QStringLiteral("/proc/%1/fd").arg(process)).entryList(QDir::System | QDir::NoDotAndDotDot).size());
}

inline qint64 residentKiB(qint64 process)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(process));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

} // namespace channelabuse
