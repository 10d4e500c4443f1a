// The per-user folder of sockets and lock files: in the session's runtime
// folder or, without one, in the shared temporary folder, but only where the
// folder is the user's own and private; otherwise under the user's home, where
// the programs of the user still meet.
#include "namedmutex.h"
#include "peer.h"
#include "runtimedir.h"
#include "testenv.h"
#include "winmsg.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Any id other than ours would serve here. chown to it succeeds only with root privileges, which
// is why the cases that use it are skipped without root.
constexpr uid_t otherUser = 65534;

bool makeFolder(const QString &path, mode_t mode)
{
    const QByteArray name = QFile::encodeName(path);
    // The folder is made at 0700 and then chmod sets the asked mode, so the umask cannot narrow
    // it: 0777 and 01777 stay as given. The call fails if the path already exists.
    return mkdir(name.constData(), 0700) == 0 && chmod(name.constData(), mode) == 0;
}

bool makeForeignFolder(const QString &path)
{
    // Ownership passes to otherUser only after the folder exists and is 0700.
    return makeFolder(path, 0700) && chown(QFile::encodeName(path).constData(), otherUser, otherUser) == 0;
}

// Points TMPDIR and XDG_CACHE_HOME into a fresh temporary tree and clears XDG_RUNTIME_DIR, so
// runtimeFolder can only choose among known paths. TearDown puts the environment back.
class RuntimeFolder : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Both the value and whether the variable was set are kept, so a variable that was unset
        // before the test ends up unset again rather than set to empty.
        for (const char *name : {"XDG_RUNTIME_DIR", "TMPDIR", "XDG_CACHE_HOME"})
            saved_.append({name, qgetenv(name), qEnvironmentVariableIsSet(name)});
        qunsetenv("XDG_RUNTIME_DIR");
        tmp_ = testenv::makeTempFolder(QStringLiteral("runtimedir"));
        qputenv("TMPDIR", QFile::encodeName(tmp_ + QStringLiteral("/tmp")));
        qputenv("XDG_CACHE_HOME", QFile::encodeName(tmp_ + QStringLiteral("/home/.cache")));
        freshFolders();
        // These are the two places the tests expect: the shared name, tesvora- followed by our uid
        // under TMPDIR, and the fallback under the cache folder.
        shared_ = tmp_ + QStringLiteral("/tmp/tesvora-") + QString::number(getuid());
        homeFolder_ = tmp_ + QStringLiteral("/home/.cache/tesvora-runtime/tesvora");
    }

    void TearDown() override
    {
        for (const auto &[name, value, set] : saved_)
            set ? qputenv(name, value) : qunsetenv(name);
    }

    // Empties the tree between cases so each case starts with only empty tmp and home folders. An
    // ASSERT failing here returns from this helper only.
    void freshFolders()
    {
        QDir(tmp_).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(tmp_ + QStringLiteral("/tmp")));
        ASSERT_TRUE(QDir().mkpath(tmp_ + QStringLiteral("/home")));
    }

    static bool isPrivateToUs(const QString &folder)
    {
        struct stat info;
        // lstat does not follow a symbolic link, so a link to a private folder counts as not
        // private. The mode must be exactly 0700, with no setuid, setgid or sticky bit.
        return lstat(QFile::encodeName(folder).constData(), &info) == 0 && S_ISDIR(info.st_mode)
               && info.st_uid == getuid() && (info.st_mode & 07777) == 0700;
    }

    struct Saved
    {
        const char *name;
        QByteArray value;
        bool set;
    };
    QList<Saved> saved_;
    QString tmp_, shared_, homeFolder_;
};

TEST_F(RuntimeFolder, TheSharedNameIsMadePrivateAndFoundAgain)
{
    // With nothing in the way, both the shared folder and the tesvora folder inside it are made
    // ours and 0700. The second call must find the same path.
    const QString folder = platform::runtimeFolder();
    EXPECT_EQ(folder, shared_ + QStringLiteral("/tesvora"));
    EXPECT_TRUE(isPrivateToUs(shared_));
    EXPECT_TRUE(isPrivateToUs(folder));
    EXPECT_EQ(platform::runtimeFolder(), folder);
}

TEST_F(RuntimeFolder, AFolderNotPrivatelyOursIsNotUsed)
{
    // Without root the foreign-owner case cannot be built, so it is skipped.
    const bool root = getuid() == 0;
    const struct
    {
        const char *what;
        std::function<bool(const QString &)> make;
        bool needsRoot;
    } cases[] = {
        {"owned by another user", makeForeignFolder, true},
        {"open to everyone", [](const QString &path) { return makeFolder(path, 0777); }, false},
        {"a link to a private folder",
         [this](const QString &path) {
             // The link carries the shared name, and its target is private and ours; the link
             // itself is still refused.
             const QString target = tmp_ + QStringLiteral("/elsewhere");
             return makeFolder(target, 0700)
                    && symlink(QFile::encodeName(target).constData(), QFile::encodeName(path).constData()) == 0;
         },
         false},
    };
    for (const auto &c : cases) {
        if (c.needsRoot && !root)
            continue;
        freshFolders();
        // The shared name is occupied before runtimeFolder runs, so the home fallback is expected.
        ASSERT_TRUE(c.make(shared_)) << c.what;
        const QString folder = platform::runtimeFolder();
        EXPECT_EQ(folder, homeFolder_) << c.what;
        EXPECT_TRUE(isPrivateToUs(folder)) << c.what << " " << folder.toStdString();
        // Every program of the user lands in the same folder.
        EXPECT_EQ(platform::runtimeFolder(), folder) << c.what;
    }
}

// The usual places taken in the ways another local user could take them, with
// and without a session runtime folder: a program in another process is still
// found, its window answers and its mutex is seen.
TEST_F(RuntimeFolder, TwoProgramsMeetWhenTheUsualPlacesAreTaken)
{
    const bool root = getuid() == 0;
    // Occupies the shared name and its twenty variants -1 to -20. take is called before && all, so
    // every name is still taken after one of them fails.
    const auto takeTwentyOneNames = [this](const std::function<bool(const QString &)> &take) {
        bool all = take(shared_);
        for (int i = 1; i <= 20; ++i)
            all = take(shared_ + QLatin1Char('-') + QString::number(i)) && all;
        return all;
    };
    // Points XDG_RUNTIME_DIR at a new folder with the given mode and lets suite occupy its tesvora
    // entry.
    const auto sessionFolder = [this](mode_t mode, const std::function<bool(const QString &)> &suite) {
        const QString session = tmp_ + QStringLiteral("/run");
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(session));
        return makeFolder(session, mode) && suite(session + QStringLiteral("/tesvora"));
    };
    const auto openFolder = [](const QString &path) { return makeFolder(path, 0777); };
    const struct
    {
        const char *what;
        std::function<bool()> take;
        bool needsRoot;
    } cases[] = {
        {"21 names owned by another user", [&] { return takeTwentyOneNames(makeForeignFolder); }, true},
        {"21 names open to everyone", [&] { return takeTwentyOneNames(openFolder); }, false},
        {"a session folder holding another user's tesvora", [&] { return sessionFolder(0700, makeForeignFolder); },
         true},
        {"a shared session folder holding another user's tesvora",
         [&] { return sessionFolder(01777, makeForeignFolder); }, true},
        {"a shared session folder holding an open tesvora", [&] { return sessionFolder(01777, openFolder); }, false},
        {"a session folder of another user",
         [&] {
             // The session folder is created as ours and then handed to another user.
             return sessionFolder(0700, [](const QString &) { return true; })
                    && chown(QFile::encodeName(tmp_ + QStringLiteral("/run")).constData(), otherUser, otherUser) == 0;
         },
         true},
    };
    const QString className = QStringLiteral("TTestWindow");
    const QString caption = QStringLiteral("相遇");
    const QString mutexName = QStringLiteral("runtime-test-mutex");
    const unsigned message = winmsg::registerWindowMessage(QStringLiteral("电算化模拟窗口通信"));
    for (const auto &c : cases) {
        if (c.needsRoot && !root)
            continue;
        // sessionFolder sets XDG_RUNTIME_DIR, so it is cleared each round to keep it from carrying
        // into the next case.
        qunsetenv("XDG_RUNTIME_DIR");
        freshFolders();
        ASSERT_TRUE(c.take()) << c.what;

        // The peers inherit this environment, so they meet the same taken places and must settle
        // on the same home fallback as this process.
        auto window = startPeer({QStringLiteral("window"), className, caption, tmp_ + QStringLiteral("/got.txt")});
        ASSERT_TRUE(window) << c.what;
        auto mutex = startPeer({QStringLiteral("mutex"), mutexName});
        ASSERT_TRUE(mutex) << c.what;

        EXPECT_EQ(platform::runtimeFolder(), homeFolder_) << c.what;
        const QString found = winmsg::findWindow(className, caption);
        EXPECT_TRUE(found.startsWith(homeFolder_ + QLatin1Char('/'))) << c.what << " " << found.toStdString();
        qint64 result = 0;
        // The peer's handler sleeps 300 ms and then returns 42, well inside the 10 s limit.
        EXPECT_TRUE(winmsg::sendMessage(found, message, 1, 2, &result, 10000)) << c.what;
        EXPECT_EQ(result, 42) << c.what;
        EXPECT_TRUE(NamedMutex::exists(mutexName)) << c.what;

        for (auto *peer : {window.get(), mutex.get()}) {
            peer->kill();
            peer->waitForFinished(5000);
            const QString errors = QString::fromLocal8Bit(peer->readAllStandardError());
            // The test expects each peer to have written this warning on standard error exactly
            // once.
            EXPECT_EQ(errors.count(QStringLiteral("is not this user's own private folder")), 1)
                << c.what << " " << errors.toStdString();
        }
    }
}

// Without a session runtime folder, the one that stands in for it is named in
// the environment for the toolkit and for the programs started from here,
// which then find the same folder.
TEST_F(RuntimeFolder, TheStandInIsNamedForTheToolkitAndTheProgramsStartedHere)
{
    // Here folder is the shared folder plus /tesvora. After XDG_RUNTIME_DIR is set to the shared
    // folder, runtimeFolder adds /tesvora to it and so gives the same path.
    const QString folder = platform::runtimeFolder();
    platform::provideSessionRuntimeFolder();
    EXPECT_EQ(qEnvironmentVariable("XDG_RUNTIME_DIR"), shared_);
    EXPECT_EQ(platform::runtimeFolder(), folder);

    // A session folder the environment names is left as it is.
    const QString session = tmp_ + QStringLiteral("/run");
    ASSERT_TRUE(makeFolder(session, 0700));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(session));
    platform::provideSessionRuntimeFolder();
    EXPECT_EQ(qEnvironmentVariable("XDG_RUNTIME_DIR"), session);
    // A session folder named in the environment gets the tesvora folder inside it.
    EXPECT_EQ(platform::runtimeFolder(), session + QStringLiteral("/tesvora"));
}

} // namespace
