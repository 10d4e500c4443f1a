// Backup and restore of the question database through the dialog seam, on a
// small encrypted bank in a temporary program folder.
#include "bankfixture.h"
#include "dbctrl.h"
#include "kevro.h"
#include "mainlinks.h"

#include "dialogs.h"
#include "paths.h"
#include "termination.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <memory>

namespace {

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
        form_ = std::make_unique<TDbCtrlForm>();
        mainlinks::setAfterRestore([this] { ++homePageRebuilt_; });
    }

    void TearDown() override
    {
        mainlinks::setAfterRestore(nullptr);
        form_.reset();
        winpath::testing::setProgramFolder(QString());
    }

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
        query.setSQL(QStringLiteral("update Exam_User set version = ?"), {value});
        query.execute();
    }

    QString database() const { return bankfixture::databaseIn(folder_); }

    QString folder_;
    std::unique_ptr<TDbCtrlForm> form_;
    int homePageRebuilt_ = 0;
};

TEST_F(BackupTest, BackupAlwaysAppendsTheExtension)
{
    const QString chosen = folder_ + QStringLiteral("/mine.Tesvora");
    dialogs::testing::queueFileName(chosen);
    TKevro::dataBackUp();
    EXPECT_EQ(dialogs::testing::messages(), QStringList({QStringLiteral("备份成功")}));
    EXPECT_EQ(dialogs::testing::shown().first().caption, QStringLiteral("数据备份"));
    EXPECT_FALSE(QFile::exists(chosen));
    QFile copy(chosen + QStringLiteral(".Tesvora"));
    QFile original(database());
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), original.readAll());
}

TEST_F(BackupTest, BackupOverwritesAndReportsFailure)
{
    const QString chosen = folder_ + QStringLiteral("/again");
    QFile old(chosen + QStringLiteral(".Tesvora"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old backup");
    old.close();
    dialogs::testing::queueFileName(chosen);
    TKevro::dataBackUp();
    EXPECT_EQ(QFileInfo(chosen + QStringLiteral(".Tesvora")).size(), QFileInfo(database()).size());

    dialogs::testing::queueFileName(folder_ + QStringLiteral("/no/such/folder/x"));
    TKevro::dataBackUp();
    TKevro::dataBackUp(); // cancelled: nothing shown
    EXPECT_EQ(dialogs::testing::messages(), QStringList({QStringLiteral("备份成功"), QStringLiteral("备份失败，请重试")}));
}

TEST_F(BackupTest, FailedRestoreKeepsTheOldDatabaseOpen)
{
    const QString before = version();
    dialogs::testing::queueFileName(folder_ + QStringLiteral("/missing.Tesvora"));
    TKevro::dataReductant();
    EXPECT_EQ(dialogs::testing::messages(), QStringList({QStringLiteral("恢复失败，请重试")}));
    EXPECT_EQ(dialogs::testing::shown().first().caption, QStringLiteral("数据还原"));
    EXPECT_TRUE(form_->UniCtn.connected());
    EXPECT_EQ(version(), before);
    EXPECT_EQ(homePageRebuilt_, 0);
    EXPECT_FALSE(termination::requested());
}

TEST_F(BackupTest, RestoreReplacesTheDatabaseAndRebuildsTheHomePage)
{
    const QString before = version();
    const QString backup = folder_ + QStringLiteral("/saved");
    dialogs::testing::queueFileName(backup);
    TKevro::dataBackUp();
    setVersion(QStringLiteral("changed"));
    ASSERT_EQ(version(), QStringLiteral("changed"));

    dialogs::testing::clear();
    dialogs::testing::queueFileName(backup + QStringLiteral(".Tesvora"));
    TKevro::dataReductant();
    EXPECT_EQ(dialogs::testing::messages(), QStringList({QStringLiteral("成功恢复数据")}));
    EXPECT_TRUE(form_->UniCtn.connected());
    EXPECT_EQ(version(), before);
    EXPECT_EQ(homePageRebuilt_, 1);
}

TEST_F(BackupTest, RestoreOfAFileThatIsNoDatabaseKeepsTheOldOne)
{
    const QString before = version();
    const QString junk = folder_ + QStringLiteral("/junk.Tesvora");
    QFile file(junk);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(4096, 'x'));
    file.close();
    dialogs::testing::queueFileName(junk);
    TKevro::dataReductant();
    EXPECT_EQ(dialogs::testing::messages(), QStringList({QStringLiteral("恢复失败，请重试")}));
    EXPECT_EQ(homePageRebuilt_, 0);
    EXPECT_TRUE(form_->UniCtn.connected());
    EXPECT_EQ(version(), before);
    EXPECT_FALSE(QFile::exists(database() + QStringLiteral(".before-restore")));
}

} // namespace
