#include "runtimedir.h"

#include <QCryptographicHash>
#include <QDir>
#include <QTemporaryDir>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

// Another user who made the folder first, or could write into it, could put
// sockets there that the programs would talk to. The folder itself is looked
// at, never what a link in its place points to.
bool isPrivateFolder(const QByteArray &path)
{
    struct stat info;
    if (lstat(path.constData(), &info) != 0)
        return false;
    return S_ISDIR(info.st_mode) && info.st_uid == getuid() && (info.st_mode & 07777) == 0700;
}

// Makes the folder with mode 0700 unless it is there; true when it is then
// ours and private.
bool usePrivateFolder(const QString &folder)
{
    const QByteArray path = QFile::encodeName(folder);
    if (mkdir(path.constData(), 0700) != 0 && errno != EEXIST)
        return false;
    return isPrivateFolder(path);
}

// Without a session runtime folder, the programs of one user meet in
// /tmp/tesvora-<uid>. When that name is taken by someone else, they go on to
// the first usable name after it, which every program of the user finds the
// same way; only when all of those are taken does the process keep to a
// folder of its own.
QString fallbackFolder()
{
    const QString base = QDir::tempPath() + QStringLiteral("/tesvora-") + QString::number(getuid());
    if (usePrivateFolder(base))
        return base;
    for (int i = 1; i <= 20; ++i) {
        const QString candidate = base + QLatin1Char('-') + QString::number(i);
        if (usePrivateFolder(candidate))
            return candidate;
    }
    static QTemporaryDir own(base + QStringLiteral("-XXXXXX"));
    return own.path();
}

} // namespace

QString runtimeFolder()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (runtime.isEmpty())
        return fallbackFolder();
    const QString folder = runtime + QStringLiteral("/tesvora");
    QDir().mkpath(folder);
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return folder;
}

QString nameDigest(const QString &name)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Sha1).toHex().left(20));
}

} // namespace platform
