#include "namedmutex.h"
#include "runtimedir.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

QByteArray lockPath(const QString &name)
{
    return (platform::runtimeFolder() + QStringLiteral("/mutex-") + platform::nameDigest(name)).toLocal8Bit();
}

} // namespace

// Every holder keeps a shared flock on the file; a probe asks for an exclusive
// one, which fails exactly while some holder is alive. flock belongs to the open
// file description, so a probe in the holder's own process fails too.
bool NamedMutex::exists(const QString &name)
{
    const int fd = ::open(lockPath(name).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
    ::close(fd);
    return held;
}

NamedMutex::NamedMutex(const QString &name)
{
    fd_ = ::open(lockPath(name).constData(), O_RDONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd_ >= 0 && ::flock(fd_, LOCK_SH | LOCK_NB) != 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

NamedMutex::~NamedMutex()
{
    if (fd_ >= 0)
        ::close(fd_);
}
