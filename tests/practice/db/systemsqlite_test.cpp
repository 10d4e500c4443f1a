// Qt WebEngine brings the system SQLite into the process, with the same symbol
// names as SQLCipher's, before the database is opened. SQLCipher, loaded in its
// own symbol scope, must keep using its own code.
#include "bankfixture.h"
#include "dberror.h"
#include "uniconnection.h"
#include "uniquery.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

namespace {

// Loaded before main, as a library the program links would load it.
void *const systemSqlite = dlopen("libsqlite3.so.0", RTLD_NOW | RTLD_GLOBAL);

} // namespace

TEST(SystemSqlite, EncryptedBankWorksBesideTheGloballyLoadedSystemSqlite)
{
    ASSERT_NE(systemSqlite, nullptr);
    const QString folder = bankfixture::makeProgramFolder(QStringLiteral("db-systemsqlite"));
    TUniConnection connection;
    connection.setDatabase(bankfixture::databaseIn(folder));
    connection.setEncryptionKey(bankfixture::derivedKey());
    TUniQuery query(&connection);
    query.setSQL(QStringLiteral("select count(*) as n from Exam_QuesContent where TypeNo = ?"), {27});
    query.execute();
    EXPECT_EQ(query.fieldAsString(QStringLiteral("n")), QStringLiteral("1"));

    TUniConnection withoutKey;
    withoutKey.setDatabase(bankfixture::databaseIn(folder));
    EXPECT_THROW(withoutKey.open(), DbError);
}
