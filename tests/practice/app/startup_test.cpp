// The start-up order as the program runs it: the windows, the subject values
// read after the web-service holder, the message loop and its end.
#include "startup.h"
#include "programfolder.h"

#include "mainform.h"
#include "startupvalues.h"
#include "flashform.h"
#include "kcloginform.h"
#include "trainmainform.h"

#include "dialogs.h"
#include "paths.h"
#include "termination.h"

#include "testenv.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTimer>
#include <gtest/gtest.h>
#include <optional>
#include <unistd.h>

namespace {

class StartupTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder_ = programfolder::make(QStringLiteral("startup"));
        winpath::testing::setProgramFolder(folder_);
        dialogs::testing::enable();
        dialogs::testing::clear();
        termination::reset();
        termination::setQuitOnRequest(true);
    }

    void TearDown() override
    {
        termination::setQuitOnRequest(false);
        termination::reset();
        winpath::testing::setProgramFolder(QString());
    }

    QString folder_;
};

TEST_F(StartupTest, RunsUntilTheMainWindowCloses)
{
    QString title;
    bool shown = false;
    bool othersMade = false;
    // The other windows are made once the main window has been painted.
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (!MainForm || !MainForm->firstPaintDone())
            return;
        poll.stop();
        shown = MainForm->isVisible();
        title = MainForm->windowTitle();
        othersMade = trainMainForm && kcloginForm && flashForm;
        MainForm->closeBtnClick();
    });
    poll.start();
    EXPECT_EQ(runTesvora(), 0);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(othersMade);
    EXPECT_EQ(title, QStringLiteral("泰思沃 - 会计从业资格考试"));
    EXPECT_EQ(softKm, QStringLiteral("kjcy"));
    EXPECT_EQ(softGroupNo, QStringLiteral("7"));
    EXPECT_EQ(MainForm, nullptr); // freed when the loop has ended
    EXPECT_TRUE(dialogs::testing::messages().isEmpty());
}

TEST_F(StartupTest, WithoutTheDatabaseTheProgramEndsAtOnce)
{
    ASSERT_TRUE(QFile::remove(folder_ + QStringLiteral("/Data/TesvoraDB.db")));
    dialogs::testing::queueAnswer(dialogs::IDOK);
    EXPECT_EQ(runTesvora(), 0);
    // Only the database form's message: the main window never showed.
    EXPECT_EQ(dialogs::testing::messages(),
              QStringList({QStringLiteral("错误代码102，数据库错误，安装路径为:") + folder_ + QLatin1Char('/')}));
    EXPECT_EQ(softGroupNo, QStringLiteral("NoField"));
}

// What a failed copy, a full disk or a damaged medium leaves in place of the
// bank: the program names the bank's folder, ends as it does without a bank,
// and leaves the file as it found it, for the learner or support to look at.
TEST_F(StartupTest, ADamagedBankIsNamedAndTheProgramEndsWithoutTouchingIt)
{
    const QString bank = folder_ + QStringLiteral("/Data/TesvoraDB.db");
    QFile original(bank);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    const QByteArray whole = original.readAll();
    original.close();
    ASSERT_GT(whole.size(), 8192);
    QByteArray headerDamaged = whole;
    for (int i = 16; i < 100; ++i)
        headerDamaged[i] = char(~headerDamaged[i]);
    const struct { const char *name; std::optional<QByteArray> bytes; } cases[] = {
        {"0 bytes", QByteArray()},
        {"first page only", whole.left(1024)},
        {"cut in half", whole.left(whole.size() / 2)},
        {"last page missing", whole.left(whole.size() - 1024)},
        {"header damaged", headerDamaged},
        {"missing", std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(bank);
        if (c.bytes) {
            QFile file(bank);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            ASSERT_EQ(file.write(*c.bytes), c.bytes->size());
        }
        dialogs::testing::clear();
        termination::reset();
        dialogs::testing::queueAnswer(dialogs::IDOK);
        EXPECT_EQ(runTesvora(), 0);
        EXPECT_EQ(dialogs::testing::messages(),
                  QStringList({QStringLiteral("错误代码102，数据库错误，安装路径为:") + folder_ + QLatin1Char('/')}));
        if (c.bytes) {
            QFile file(bank);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_TRUE(file.readAll() == *c.bytes);
        } else {
            EXPECT_FALSE(QFile::exists(bank));
        }
    }
}

// The program started from a folder nobody may write: for another user the
// modes of its database and data folder do it; root, whom modes do not stop,
// gets a copy on a small file system mounted read-only.
class ReadOnlyFolderTest : public StartupTest
{
protected:
    void TearDown() override
    {
        if (!mounted_.isEmpty())
            QProcess::execute(QStringLiteral("umount"), {mounted_});
        QFile::setPermissions(folder_ + QStringLiteral("/Data"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        StartupTest::TearDown();
    }

    bool makeReadOnly()
    {
        if (::geteuid() != 0) {
            return QFile::setPermissions(folder_ + QStringLiteral("/Data/TesvoraDB.db"), QFile::ReadOwner)
                   && QFile::setPermissions(folder_ + QStringLiteral("/Data"), QFile::ReadOwner | QFile::ExeOwner);
        }
        const QString point = testenv::makeTempFolder(QStringLiteral("readonly"));
        if (QProcess::execute(QStringLiteral("mount"), {"-t", "tmpfs", "-o", "size=256m", "tmpfs", point}) != 0)
            return false;
        mounted_ = point;
        if (!testenv::copyTree(folder_, point)
            || QProcess::execute(QStringLiteral("mount"), {"-o", "remount,ro", point}) != 0)
            return false;
        folder_ = point;
        winpath::testing::setProgramFolder(folder_);
        return true;
    }

    QString mounted_;
};

TEST_F(ReadOnlyFolderTest, StartingSaysAtOnceThatRecordsCannotBeStored)
{
    if (!makeReadOnly())
        GTEST_SKIP() << "neither folder modes nor a read-only mount can be had here";
    bool shown = false;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (!MainForm || !MainForm->firstPaintDone())
            return;
        poll.stop();
        shown = MainForm->isVisible();
        MainForm->closeBtnClick();
    });
    poll.start();
    dialogs::testing::queueAnswer(dialogs::IDOK);
    EXPECT_EQ(runTesvora(), 0);
    // The program still runs: the learner can practise, knowing nothing is kept.
    EXPECT_TRUE(shown);
    EXPECT_EQ(dialogs::testing::messages(),
              QStringList{QStringLiteral("程序文件夹不能写入，练习和考试的记录将无法保存。"
                                         "请把软件安装到可以写入的文件夹，或以有写入权限的用户运行。")});
}

} // namespace
