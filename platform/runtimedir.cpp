#include "runtimedir.h"

#include <QCryptographicHash>
#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <atomic>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

const QString suiteFolderName = QStringLiteral("tesvora");

// Another user who made the folder first, or could write into it, could put
// sockets there that the programs would talk to. The folder itself is looked
// at, never what a link in its place points to.
bool isPrivateFolder(const QString &folder)
{
    struct stat info;
    if (lstat(QFile::encodeName(folder).constData(), &info) != 0)
        return false;
    return S_ISDIR(info.st_mode) && info.st_uid == getuid() && (info.st_mode & 07777) == 0700;
}

// Makes the folder with mode 0700 unless it is there; true when it is then
// ours and private.
bool usePrivateFolder(const QString &folder)
{
    if (mkdir(QFile::encodeName(folder).constData(), 0700) != 0 && errno != EEXIST)
        return false;
    return isPrivateFolder(folder);
}

void warnTaken(const QString &usual, const QString &instead)
{
    static std::atomic_bool warned{false};
    if (warned.exchange(true))
        return;
    qWarning("The runtime folder %s is not this user's own private folder; %s is used instead.",
             qPrintable(usual), qPrintable(instead));
}

// Under the user's own home, where no other user can take the name first.
QString homeSessionFolder()
{
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (cache.isEmpty() || !QDir::isAbsolutePath(cache) || !QDir().mkpath(cache))
        return QString();
    const QString folder = cache + QStringLiteral("/tesvora-runtime");
    return usePrivateFolder(folder) ? folder : QString();
}

// Only when even the home cannot hold a private folder does the process keep
// to one of its own, which no other program of the suite finds.
QString ownSessionFolder()
{
    static QTemporaryDir own(QDir::tempPath() + QStringLiteral("/tesvora-") + QString::number(getuid())
                             + QStringLiteral("-XXXXXX"));
    return own.path();
}

// The session's runtime folder as the environment names it; empty when it
// names none or a relative one, which does not count.
QString sessionFolderFromEnvironment()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return QDir::isAbsolutePath(runtime) ? QDir::cleanPath(runtime) : QString();
}

// The folder that holds the suite's folder: the session's runtime folder, or
// without one <temp>/tesvora-<uid>, which every program of the user finds the
// same way. When that or the suite's folder in it is taken by someone else,
// or open to others, it is the folder under the home; taken names there mean
// the user's own home is not the user's, and the process keeps to itself.
// taken is then the suite's usual folder.
QString sessionFolder(QString &taken)
{
    QString usual = sessionFolderFromEnvironment();
    const bool fromSession = !usual.isEmpty();
    if (!fromSession)
        usual = QDir::tempPath() + QStringLiteral("/tesvora-") + QString::number(getuid());
    const bool usualSound = fromSession ? isPrivateFolder(usual) : usePrivateFolder(usual);
    if (usualSound && usePrivateFolder(usual + QLatin1Char('/') + suiteFolderName))
        return usual;
    taken = usual + QLatin1Char('/') + suiteFolderName;
    const QString home = homeSessionFolder();
    if (!home.isEmpty() && usePrivateFolder(home + QLatin1Char('/') + suiteFolderName))
        return home;
    const QString own = ownSessionFolder();
    usePrivateFolder(own + QLatin1Char('/') + suiteFolderName);
    return own;
}

QString chosenSessionFolder()
{
    QString taken;
    const QString session = sessionFolder(taken);
    if (!taken.isEmpty())
        warnTaken(taken, session + QLatin1Char('/') + suiteFolderName);
    return session;
}

} // namespace

QString runtimeFolder()
{
    return chosenSessionFolder() + QLatin1Char('/') + suiteFolderName;
}

void provideSessionRuntimeFolder()
{
    if (sessionFolderFromEnvironment().isEmpty())
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(chosenSessionFolder()));
}

QString nameDigest(const QString &name)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Sha1).toHex().left(20));
}

} // namespace platform
