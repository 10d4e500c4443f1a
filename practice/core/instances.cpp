#include "instances.h"

#include "paths.h"
#include "runtimedir.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

// This process's own hold on the lock file, shared with every other program
// of the same folder; -1 until markRunning().
int ownHold = -1;

int openLockFile()
{
    return ::open(QFile::encodeName(instances::lockFile()).constData(), O_RDONLY | O_CREAT | O_CLOEXEC, 0600);
}

int lockRetrying(int fd, int operation)
{
    int rc = 0;
    do
        rc = ::flock(fd, operation);
    while (rc != 0 && errno == EINTR);
    return rc;
}

} // namespace

QString instances::lockFile()
{
    const QString folder = QDir(winpath::programFolder()).canonicalPath();
    return platform::runtimeFolder() + QStringLiteral("/instance-") + platform::nameDigest(folder);
}

void instances::markRunning()
{
    if (ownHold >= 0)
        return;
    const int fd = openLockFile();
    if (fd < 0)
        return;
    if (lockRetrying(fd, LOCK_SH) != 0) {
        ::close(fd);
        return;
    }
    ownHold = fd;
}

// Every running program holds the file shared, so an exclusive lock is granted
// exactly when no other one does. This process's own shared hold must make way
// for the probe (a second open of the file would conflict with it) and is taken
// again at once.
bool instances::othersRunning()
{
    const bool own = ownHold >= 0;
    const int fd = own ? ownHold : openLockFile();
    if (fd < 0)
        return false;
    const bool others = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
    if (own)
        lockRetrying(fd, LOCK_SH);
    else
        ::close(fd);
    return others;
}
