// Backup and restore of the question database through the dialog seam, on a
// small encrypted bank in a temporary program folder.
#include "bankfixture.h"
#include "dbctrl.h"
#include "instances.h"
#include "kevro.h"
#include "mainlinks.h"

#include "dialogs.h"
#include "paths.h"
#include "termination.h"
#include "smalldisk.h"
#include "uniconnection.h"

#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Each test gets its own program folder with the bank, the dialog seam in test mode, end requests
// only recorded, an open database form, and a count of after-restore hook calls.
class BackupTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder_ = bankfixture::makeProgramFolder(QStringLiteral("backup"));
        winpath::testing::setProgramFolder(folder_);
        dialogs::testing::enable();
        dialogs::testing::clear();
        termination::setQuitOnRequest(false);
        termination::reset();
        // Made after the folder override and dialog seam are set, so the form sees both from the
        // start.
        form_ = std::make_unique<TDbCtrlForm>();
        // Counts home page rebuilds: a good restore must raise it to 1, any refused one must leave
        // it at 0.
        mainlinks::setAfterRestore([this] { ++homePageRebuilt_; });
    }

    void TearDown() override
    {
        // Cleared first, as the hook captures this fixture and must not outlive it; the form goes
        // next, then the override.
        mainlinks::setAfterRestore(nullptr);
        form_.reset();
        winpath::testing::setProgramFolder(QString());
    }

    // Reads version through the form's own connection UniCtn, so it sees whichever database the
    // form has open; tests use it as a marker of old versus restored data.
    QString version()
    {
        TUniQuery query(&form_->UniCtn);
        query.setSQL(QStringLiteral("select version from Exam_User"));
        query.execute();
        return query.fieldAsString(QStringLiteral("version"));
    }

    void setVersion(const QString &value)
    {
        TUniQuery query(&form_->UniCtn);
        // No where clause: every row of Exam_User gets the value.
        query.setSQL(QStringLiteral("update Exam_User set version = ?"), {value});
        query.execute();
    }

    QString database() const { return bankfixture::databaseIn(folder_); }

    // 数据备份 / 数据还原 with that file chosen, its closing message answered.
    static void backUpTo(const QString &fileName)
    {
        dialogs::testing::queueFileName(fileName);
        dialogs::testing::queueAnswer(dialogs::IDOK);
        TKevro::dataBackUp();
    }

    static void restoreFrom(const QString &fileName)
    {
        dialogs::testing::queueFileName(fileName);
        dialogs::testing::queueAnswer(dialogs::IDOK);
        TKevro::dataReductant();
    }

    // An unreadable or missing file gives a fixed marker instead of empty bytes, so it never
    // compares equal to an empty file.
    static QByteArray bytesOf(const QString &fileName)
    {
        QFile file(fileName);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
    }

    static void writeFile(const QString &fileName, const QByteArray &bytes)
    {
        QFile file(fileName);
        // A failed ASSERT returns from this helper only; the calling test carries on.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

    QString folder_;
    std::unique_ptr<TDbCtrlForm> form_;
    int homePageRebuilt_ = 0;
};

TEST_F(BackupTest, BackupAddsTheSuffixOnlyWhenTheNameLacksIt)
{
    // The suffix is added unless the name already ends in .Tesvora; another ending such as .v2
    // stays and gets .Tesvora after it.
    EXPECT_EQ(TKevro::backupFileName(QStringLiteral("/a/mine")), QStringLiteral("/a/mine.Tesvora"));
    EXPECT_EQ(TKevro::backupFileName(QStringLiteral("/a/mine.Tesvora")), QStringLiteral("/a/mine.Tesvora"));
    EXPECT_EQ(TKevro::backupFileName(QStringLiteral("/a/第一次 备份.v2")), QStringLiteral("/a/第一次 备份.v2.Tesvora"));

    const QString chosen = folder_ + QStringLiteral("/mine.Tesvora");
    backUpTo(chosen);
    EXPECT_EQ(dialogs::testing::messages(), QStringList({QStringLiteral("备份成功")}));
    EXPECT_EQ(dialogs::testing::shown().first().caption, QStringLiteral("数据备份"));
    // The chosen name already has the suffix, so no doubled .Tesvora.Tesvora may appear.
    EXPECT_FALSE(QFile::exists(chosen + QStringLiteral(".Tesvora")));
    // The backup is a byte-for-byte copy of the database file.
    EXPECT_EQ(bytesOf(chosen), bytesOf(database()));
}

// Saving under the name of an existing backup, typed with or without its
// suffix: that one file is replaced, after the learner agreed to replace it.
TEST_F(BackupTest, BackupOverAnExistingNameReplacesThatFile)
{
    // weAsk: the program itself asks about the existing file; answer: the reply queued for that
    // question; replaced: whether the old file ends up overwritten.
    const struct { const char *typed; bool weAsk; int answer; bool replaced; } cases[] = {
        {"第一次 备份", true, dialogs::IDYES, true},
        {"第一次 备份", true, dialogs::IDNO, false},
        {"第一次 备份.Tesvora", false, 0, true}, // the file dialog itself asked
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " answer " + std::to_string(c.answer));
        const QString existing = folder_ + QStringLiteral("/第一次 备份.Tesvora");
        // Rewritten each round so every row starts from the same old backup.
        writeFile(existing, "old backup");
        dialogs::testing::clear();
        dialogs::testing::queueFileName(folder_ + QLatin1Char('/') + QString::fromUtf8(c.typed));
        // Answers are queued in the order the boxes appear: the replace question, then the success
        // message.
        if (c.weAsk)
            dialogs::testing::queueAnswer(c.answer);
        if (c.replaced)
            dialogs::testing::queueAnswer(dialogs::IDOK); // 备份成功
        TKevro::dataBackUp();

        QStringList expected;
        if (c.weAsk)
            expected << QStringLiteral("第一次 备份.Tesvora 已存在。\n您想要替换它吗？");
        if (c.replaced)
            expected << QStringLiteral("备份成功");
        EXPECT_EQ(dialogs::testing::messages(), expected);
        EXPECT_EQ(bytesOf(existing), c.replaced ? bytesOf(database()) : QByteArray("old backup"));
        // The pattern also catches a doubled suffix: exactly one backup file must exist in the
        // folder.
        EXPECT_EQ(QDir(folder_).entryList({QStringLiteral("*.Tesvora*")}, QDir::Files),
                  QStringList({QStringLiteral("第一次 备份.Tesvora")}));
    }
}

TEST_F(BackupTest, BackupToAMissingFolderSaysSo)
{
    // The chosen folder's parents do not exist either.
    backUpTo(folder_ + QStringLiteral("/no/such/folder/x"));
    TKevro::dataBackUp(); // cancelled: nothing shown
    // One message only: the first call's failure.
    ASSERT_EQ(dialogs::testing::messages().size(), 1);
    EXPECT_TRUE(dialogs::testing::messages().first().startsWith(QStringLiteral("备份失败：所选的文件夹不存在。")));
}

// A full disk and a read-only folder: the message names the cause and no
// part of a backup is left behind; with room again the backup is written.
TEST_F(BackupTest, BackupToAFullOrReadOnlyDiskSaysWhyAndLeavesNoPartialFile)
{
    SmallDisk disk(256 * 1024);
    SKIP_WITHOUT_SMALL_DISK(disk);
    // A database over 16 KiB cannot fit once the 256 KiB disk is filled.
    ASSERT_GT(QFileInfo(database()).size(), 16 * 1024);
    ASSERT_TRUE(disk.fill());
    const QString chosen = disk.path() + QStringLiteral("/saved");
    backUpTo(chosen);
    ASSERT_EQ(dialogs::testing::messages().size(), 1);
    EXPECT_TRUE(dialogs::testing::messages().first().startsWith(QStringLiteral("备份失败：磁盘空间不足")))
        << dialogs::testing::messages().first().toStdString();
    // Hidden files count too: a temporary part of the backup would show here beside the filler.
    EXPECT_EQ(QDir(disk.path()).entryList(QDir::Files | QDir::Hidden), QStringList({QStringLiteral("filler")}));

    disk.free();
    // With room again but the folder read-only, the second failure must name the other cause.
    ASSERT_TRUE(disk.setReadOnly(true));
    dialogs::testing::clear();
    backUpTo(chosen);
    ASSERT_EQ(dialogs::testing::messages().size(), 1);
    EXPECT_TRUE(dialogs::testing::messages().first().startsWith(QStringLiteral("备份失败：所选的文件夹不能写入")))
        << dialogs::testing::messages().first().toStdString();
    // The folder must now be wholly empty, the filler gone since free.
    EXPECT_TRUE(QDir(disk.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());

    ASSERT_TRUE(disk.setReadOnly(false));
    dialogs::testing::clear();
    backUpTo(chosen);
    EXPECT_EQ(dialogs::testing::messages(), QStringList({QStringLiteral("备份成功")}));
    // The name was typed without suffix, so the file is written as saved.Tesvora.
    EXPECT_EQ(bytesOf(chosen + QStringLiteral(".Tesvora")), bytesOf(database()));
}

TEST_F(BackupTest, FailedRestoreKeepsTheOldDatabaseOpen)
{
    const QString before = version();
    restoreFrom(folder_ + QStringLiteral("/missing.Tesvora"));
    EXPECT_EQ(dialogs::testing::messages(),
              QStringList({QStringLiteral("恢复失败：无法读取所选的文件，现有数据没有改动。\n请确认文件存在并可读取后重试。")}));
    EXPECT_EQ(dialogs::testing::shown().first().caption, QStringLiteral("数据还原"));
    // The old database stays connected and unchanged, and no end of the program is requested.
    EXPECT_TRUE(form_->UniCtn.connected());
    EXPECT_EQ(version(), before);
    EXPECT_EQ(homePageRebuilt_, 0);
    EXPECT_FALSE(termination::requested());
}

TEST_F(BackupTest, RestoreReplacesTheDatabaseAndRebuildsTheHomePage)
{
    const QString before = version();
    const QString backup = folder_ + QStringLiteral("/saved");
    // The backup keeps the old marker; changing it afterwards shows whether the restore brought
    // the backup's data back.
    backUpTo(backup);
    setVersion(QStringLiteral("changed"));
    ASSERT_EQ(version(), QStringLiteral("changed"));

    dialogs::testing::clear();
    restoreFrom(backup + QStringLiteral(".Tesvora"));
    EXPECT_EQ(dialogs::testing::messages(), QStringList({QStringLiteral("成功恢复数据")}));
    EXPECT_TRUE(form_->UniCtn.connected());
    EXPECT_EQ(version(), before);
    EXPECT_EQ(homePageRebuilt_, 1);
}

// Every file that is no whole backup of this program is refused before the
// database is touched: it stays byte for byte as it was, and stays open.
TEST_F(BackupTest, RestoreRefusesEveryFileThatIsNoWholeBackup)
{
    const QString good = folder_ + QStringLiteral("/good");
    backUpTo(good);
    const QByteArray backup = bytesOf(good + QStringLiteral(".Tesvora"));
    // Eight pages or more, so a whole 4096-byte page can be overwritten inside the file: for 40960
    // bytes, middle is 20480 / 4096 * 4096 = 20480, and bytes 20480 to 24575 get a fixed pattern.
    ASSERT_GE(backup.size(), 8 * 4096);
    setVersion(QStringLiteral("changed"));

    QByteArray scrambled = backup;
    const qsizetype middle = (scrambled.size() / 2) / 4096 * 4096;
    for (qsizetype i = 0; i < 4096; ++i)
        scrambled[middle + i] = char((i * 131 + 7) & 0xff);
    const QByteArray plain = "第一次 备份\n这是一个文本文件，不是备份。\n";

    // Makes a candidate file: either a copy of this bank rekeyed to another key, or a fresh
    // database with one unrelated table under the given key; returns its bytes.
    const auto makeDatabase = [this](const QString &name, const QString &key, bool ownTables) {
        const QString file = folder_ + QLatin1Char('/') + name;
        if (ownTables) {
            // All of this program's tables, under another key.
            writeFile(file, bytesOf(database()));
            TUniConnection connection;
            connection.setDatabase(file);
            connection.setEncryptionKey(bankfixture::derivedKey());
            connection.open();
            connection.executeDirect(QStringLiteral("PRAGMA rekey = '%1'").arg(key).toUtf8().constData());
        } else {
            TUniConnection connection;
            connection.setCreateIfMissing(true);
            connection.setDatabase(file);
            connection.setEncryptionKey(key);
            connection.open();
            connection.executeDirect("create table notes(id integer primary key, text text)");
            connection.executeDirect("insert into notes(text) values('another program')");
        }
        return bytesOf(file);
    };

    const struct { const char *name; QByteArray bytes; } cases[] = {
        {"truncated.Tesvora", backup.left(backup.size() / 2)},
        {"scrambled.Tesvora", scrambled},
        {"text.Tesvora", plain},
        {"otherkey.Tesvora", makeDatabase(QStringLiteral("otherkey.db"), QStringLiteral("another key"), true)},
        {"otherprogram.Tesvora", makeDatabase(QStringLiteral("otherprogram.db"), QString(), false)},
        {"samekeyotherprogram.Tesvora",
         makeDatabase(QStringLiteral("samekeyotherprogram.db"), bankfixture::derivedKey(), false)},
        {"empty.Tesvora", QByteArray()},
    };
    // Taken after the marker change, so refusals must leave the changed database in place.
    const QByteArray current = bytesOf(database());
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = folder_ + QLatin1Char('/') + QString::fromLatin1(c.name);
        writeFile(file, c.bytes);
        dialogs::testing::clear();
        restoreFrom(file);
        EXPECT_EQ(dialogs::testing::messages(),
                  QStringList({QStringLiteral("恢复失败：所选文件已损坏或不是本程序的备份文件，现有数据没有改动。\n"
                                              "请选择一个完好的备份文件（*.Tesvora）后重试。")}));
        EXPECT_EQ(bytesOf(database()), current);
        EXPECT_TRUE(form_->UniCtn.connected());
        EXPECT_EQ(version(), QStringLiteral("changed"));
        EXPECT_EQ(homePageRebuilt_, 0);
        EXPECT_FALSE(termination::requested());
        // The Data folder holds only the database: no temporary or set-aside copy is left.
        EXPECT_EQ(QDir(folder_ + QStringLiteral("/Data")).entryList(QDir::Files | QDir::Hidden),
                  QStringList({QStringLiteral("TesvoraDB.db")}));
    }

    dialogs::testing::clear();
    // After all refusals the good backup is still accepted, so they came from the files, not from
    // a broken state.
    restoreFrom(good + QStringLiteral(".Tesvora"));
    EXPECT_EQ(dialogs::testing::messages(), QStringList({QStringLiteral("成功恢复数据")}));
    EXPECT_NE(version(), QStringLiteral("changed"));
    EXPECT_EQ(homePageRebuilt_, 1);
    EXPECT_EQ(QDir(folder_ + QStringLiteral("/Data")).entryList(QDir::Files | QDir::Hidden),
              QStringList({QStringLiteral("TesvoraDB.db")}));
}

// While another program of the same folder runs, replacing the database under
// it would lose what it writes: the restore is refused and both keep their data.
TEST_F(BackupTest, RestoreIsRefusedWhileAnotherProgramOfTheFolderRuns)
{
    const QString good = folder_ + QStringLiteral("/good");
    backUpTo(good);
    setVersion(QStringLiteral("changed"));
    // Registers this process as running; alone, it sees no others.
    instances::markRunning();
    ASSERT_FALSE(instances::othersRunning());

    QProcess other;
    // One process that holds the lock file shared, as a running program does.
    other.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("exec 9<\"$1\"; flock -s 9; exec sleep 60"),
                                            QStringLiteral("sh"), instances::lockFile()});
    ASSERT_TRUE(other.waitForStarted());
    // The lock is taken only after the shell starts, so wait until it is seen.
    ASSERT_TRUE(QTest::qWaitFor([] { return instances::othersRunning(); }, 5000));

    const QByteArray current = bytesOf(database());
    dialogs::testing::clear();
    restoreFrom(good + QStringLiteral(".Tesvora"));
    EXPECT_EQ(dialogs::testing::messages(),
              QStringList({QStringLiteral("恢复失败：另一个泰思沃正在使用同一份数据，现有数据没有改动。\n"
                                          "请先关闭其他泰思沃窗口，再进行数据还原。")}));
    // Both the file and the marker stay as before.
    EXPECT_EQ(bytesOf(database()), current);
    EXPECT_EQ(version(), QStringLiteral("changed"));
    EXPECT_EQ(homePageRebuilt_, 0);

    // Killing the holder releases its lock; once that is seen, the same restore must succeed.
    other.kill();
    other.waitForFinished();
    ASSERT_TRUE(QTest::qWaitFor([] { return !instances::othersRunning(); }, 5000));
    dialogs::testing::clear();
    restoreFrom(good + QStringLiteral(".Tesvora"));
    EXPECT_EQ(dialogs::testing::messages(), QStringList({QStringLiteral("成功恢复数据")}));
    EXPECT_NE(version(), QStringLiteral("changed"));
}

} // namespace
