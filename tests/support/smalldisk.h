#pragma once
// A small file system of its own for a test: a tmpfs mounted on a temporary
// folder (which needs root; without it the test is skipped), so that a full
// disk or a read-only folder is real and not pretended.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <sys/mount.h>
#include <unistd.h>

class SmallDisk
{
public:
    // size in bytes; readOnly mounts it so after `prepare` has filled it.
    explicit SmallDisk(qint64 size)
        : dir_(std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/smalldisk-XXXXXX")))
    {
        if (::geteuid() != 0 || !dir_->isValid())
            return;
        const QByteArray options = "size=" + QByteArray::number(size) + ",mode=0755";
        mounted_ = ::mount("tmpfs", QFile::encodeName(dir_->path()).constData(), "tmpfs", 0, options.constData()) == 0;
    }

    ~SmallDisk()
    {
        if (mounted_)
            ::umount2(QFile::encodeName(dir_->path()).constData(), MNT_DETACH);
    }

    SmallDisk(const SmallDisk &) = delete;
    SmallDisk &operator=(const SmallDisk &) = delete;

    bool mounted() const { return mounted_; }
    QString path() const { return dir_->path(); }

    // Remounts it read-only (or writable again).
    bool setReadOnly(bool readOnly)
    {
        const unsigned long flags = MS_REMOUNT | (readOnly ? MS_RDONLY : 0);
        return ::mount("tmpfs", QFile::encodeName(dir_->path()).constData(), "tmpfs", flags, nullptr) == 0;
    }

    // Fills what is left with one file until the disk refuses more; returns
    // whether the disk is now full.
    bool fill()
    {
        const QByteArray name = QFile::encodeName(fillerName());
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
        if (fd < 0)
            return false;
        const QByteArray block(4096, 'f');
        bool full = false;
        for (;;) {
            const ssize_t written = ::write(fd, block.constData(), size_t(block.size()));
            if (written < 0 && errno == EINTR)
                continue;
            if (written <= 0) {
                full = written < 0 && errno == ENOSPC;
                break;
            }
        }
        // The last partial blocks too.
        for (int single = 0; single < 4096 && ::write(fd, "f", 1) == 1; ++single) {
        }
        ::close(fd);
        return full;
    }

    // Frees the space fill() took.
    void free() { QFile::remove(fillerName()); }

    QString fillerName() const { return path() + QStringLiteral("/filler"); }

private:
    std::unique_ptr<QTemporaryDir> dir_;
    bool mounted_ = false;
};

// Skips the test when no small disk could be mounted.
#define SKIP_WITHOUT_SMALL_DISK(disk)                                                                          \
    do {                                                                                                       \
        if (!(disk).mounted())                                                                                 \
            GTEST_SKIP() << "a small tmpfs cannot be mounted here (it needs root)";                            \
    } while (0)
