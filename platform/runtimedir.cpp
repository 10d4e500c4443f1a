#include "runtimedir.h"

#include <QCryptographicHash>
#include <QDir>
#include <unistd.h>

namespace platform {

QString runtimeFolder()
{
    // XDG_RUNTIME_DIR when the session has one, else a private folder in /tmp.
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    const QString folder = runtime.isEmpty()
                               ? QDir::tempPath() + QStringLiteral("/tesvora-") + QString::number(getuid())
                               : runtime + QStringLiteral("/tesvora");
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
