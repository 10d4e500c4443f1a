// The per-user folder of sockets and lock files when the session has no
// runtime folder: the shared name in the temporary folder only when it is the
// user's own and private, never one someone else made or can write into.
#include "runtimedir.h"
#include "testenv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class RuntimeFolder : public ::testing::Test
{
protected:
    void SetUp() override
    {
        savedRuntime_ = qgetenv("XDG_RUNTIME_DIR");
        savedTmp_ = qgetenv("TMPDIR");
        qunsetenv("XDG_RUNTIME_DIR");
        tmp_ = testenv::makeTempFolder(QStringLiteral("runtimedir"));
        qputenv("TMPDIR", QFile::encodeName(tmp_));
        shared_ = tmp_ + QStringLiteral("/tesvora-") + QString::number(getuid());
    }

    void TearDown() override
    {
        qputenv("XDG_RUNTIME_DIR", savedRuntime_);
        qputenv("TMPDIR", savedTmp_);
    }

    static bool isPrivateToUs(const QString &folder)
    {
        struct stat info;
        return lstat(QFile::encodeName(folder).constData(), &info) == 0 && S_ISDIR(info.st_mode)
               && info.st_uid == getuid() && (info.st_mode & 07777) == 0700;
    }

    QByteArray savedRuntime_, savedTmp_;
    QString tmp_, shared_;
};

TEST_F(RuntimeFolder, TheSharedNameIsMadePrivateAndFoundAgain)
{
    const QString folder = platform::runtimeFolder();
    EXPECT_EQ(folder, shared_);
    EXPECT_TRUE(isPrivateToUs(folder));
    EXPECT_EQ(platform::runtimeFolder(), folder);
}

TEST_F(RuntimeFolder, AFolderNotPrivatelyOursIsNotUsed)
{
    const bool root = getuid() == 0;
    const struct
    {
        const char *what;
        std::function<bool(const QString &)> make;
        bool needsRoot;
    } cases[] = {
        {"owned by another user",
         [](const QString &path) { return mkdir(QFile::encodeName(path).constData(), 0700) == 0
                                          && chown(QFile::encodeName(path).constData(), 65534, 65534) == 0; },
         true},
        {"open to everyone",
         [](const QString &path) { return QDir().mkdir(path) && chmod(QFile::encodeName(path).constData(), 0777) == 0; },
         false},
        {"a link to a private folder",
         [this](const QString &path) {
             const QString target = tmp_ + QStringLiteral("/elsewhere");
             return mkdir(QFile::encodeName(target).constData(), 0700) == 0
                    && symlink(QFile::encodeName(target).constData(), QFile::encodeName(path).constData()) == 0;
         },
         false},
    };
    for (const auto &c : cases) {
        if (c.needsRoot && !root)
            continue;
        QDir(tmp_).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(tmp_));
        ASSERT_TRUE(c.make(shared_)) << c.what;
        const QString folder = platform::runtimeFolder();
        EXPECT_NE(QFileInfo(folder).canonicalFilePath(), QFileInfo(shared_).canonicalFilePath()) << c.what;
        EXPECT_NE(folder, shared_) << c.what;
        EXPECT_TRUE(isPrivateToUs(folder)) << c.what << " " << folder.toStdString();
        // Every program of the user lands in the same folder.
        EXPECT_EQ(platform::runtimeFolder(), folder) << c.what;
    }
}

} // namespace
