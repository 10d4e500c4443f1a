// The connection and query layer on an encrypted question database.
#include "bankfixture.h"
#include "dberror.h"
#include "uniconnection.h"
#include "uniquery.h"
#include "uniscript.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// Each test gets a freshly built folder; the connection is configured but starts closed.
class ConnectionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder_ = bankfixture::makeProgramFolder(QStringLiteral("db-connection"));
        connection_.setDatabase(bankfixture::databaseIn(folder_));
        connection_.setEncryptionKey(bankfixture::derivedKey());
    }

    // Returns the first column of the first record as an int, found through fieldNames as in
    // BuiltBank::text.
    int count(const QString &sql, const QVariantList &values = {})
    {
        TUniQuery query(&connection_);
        query.setSQL(sql, values);
        query.execute();
        return query.fieldValue(query.fieldNames().value(0)).toInt();
    }

    QString folder_;
    TUniConnection connection_;
};

} // namespace

TEST_F(ConnectionTest, TheBuiltFileIsNoPlainSqliteFileAndOpensOnlyWithTheDerivedKey)
{
    QFile file(bankfixture::databaseIn(folder_));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // A plain SQLite file begins with this header, so its absence shows that the file is encrypted
    // on disk.
    EXPECT_FALSE(file.read(16).startsWith("SQLite format 3"));

    // No key, a wrong key and the derived key cut to 39 characters must each throw at open and
    // leave the connection closed.
    for (const QString &key : {QString(), QStringLiteral("wrong key"), bankfixture::derivedKey().left(39)}) {
        TUniConnection other;
        other.setDatabase(bankfixture::databaseIn(folder_));
        other.setEncryptionKey(key);
        EXPECT_THROW(other.open(), DbError) << key.toStdString();
        EXPECT_FALSE(other.connected());
    }
    connection_.open();
    EXPECT_TRUE(connection_.connected());
    EXPECT_EQ(count(QStringLiteral("select count(*) from Exam_QuesContent")), 7);
}

TEST_F(ConnectionTest, AConnectionOpenedInTheBackgroundIsTakenOverOrFailsAtOpen)
{
    TUniConnection ahead;
    ahead.setDatabase(bankfixture::databaseIn(folder_));
    ahead.setEncryptionKey(bankfixture::derivedKey());
    // takeOver moves the background connection: the taker is connected with the same database
    // path, and the source is left closed.
    ahead.openInBackground();
    TUniConnection taker;
    taker.takeOver(ahead);
    EXPECT_TRUE(taker.connected());
    EXPECT_FALSE(ahead.connected());
    EXPECT_EQ(taker.database(), bankfixture::databaseIn(folder_));
    TUniQuery query(&taker);
    query.setSQL(QStringLiteral("select count(*) as n from Exam_QuesContent"));
    query.execute();
    EXPECT_EQ(query.fieldAsString(QStringLiteral("n")), QStringLiteral("7"));

    // A wrong key: the failure reaches the caller of open(), on its own thread,
    // and a connection that takes the failed one over stays closed.
    for (bool takenOver : {false, true}) {
        TUniConnection wrong;
        wrong.setDatabase(bankfixture::databaseIn(folder_));
        wrong.setEncryptionKey(QStringLiteral("wrong key"));
        wrong.openInBackground();
        TUniConnection other;
        // opened is whichever connection the failing open() is called on: the one that started in
        // the background, or the one that took it over.
        TUniConnection &opened = takenOver ? other : wrong;
        if (takenOver) {
            other.takeOver(wrong);
            EXPECT_FALSE(other.connected());
        }
        EXPECT_THROW(opened.open(), DbError) << takenOver;
        EXPECT_FALSE(opened.connected()) << takenOver;
    }
}

TEST_F(ConnectionTest, MissingFileIsAnErrorAndNotCreated)
{
    TUniConnection other;
    other.setDatabase(folder_ + QStringLiteral("/Data/none.db"));
    other.setEncryptionKey(bankfixture::derivedKey());
    // Opening a missing file throws, and unlike plain SQLite it does not create the file.
    EXPECT_THROW(other.open(), DbError);
    EXPECT_FALSE(QFile::exists(folder_ + QStringLiteral("/Data/none.db")));
}

TEST_F(ConnectionTest, QueryConnectsOnItsFirstStatementAndReadsNamedColumns)
{
    // The connection starts closed, and execute opens it.
    ASSERT_FALSE(connection_.connected());
    TUniQuery query(&connection_);
    // Covers a non-ASCII alias, a computed real column and a null column in one statement. The
    // real 6.0 reads as "6", while 1.5 keeps its fraction.
    query.setSQL(QStringLiteral("select QCID as 题号, Priority, TypeNo * 1.5 as half, ErrorDate from Exam_QuesContent"
                                " where ParentID = ? order by Priority"),
                 {QStringLiteral("t-101-003")});
    query.execute();
    EXPECT_TRUE(connection_.connected());
    ASSERT_TRUE(query.active());
    ASSERT_EQ(query.recordCount(), 2);
    EXPECT_EQ(query.fieldAsString(QStringLiteral("题号")), QStringLiteral("t-101-003-1"));
    EXPECT_EQ(query.fieldAsString(QStringLiteral("priority")), QStringLiteral("1")); // names ignore case
    EXPECT_EQ(query.fieldAsString(QStringLiteral("half")), QStringLiteral("6"));
    EXPECT_TRUE(query.fieldIsNull(QStringLiteral("ErrorDate")));
    // A null field is reported by fieldIsNull and reads as empty text.
    EXPECT_EQ(query.fieldAsString(QStringLiteral("ErrorDate")), QString());
    query.next();
    EXPECT_EQ(query.fieldAsString(QStringLiteral("half")), QStringLiteral("1.5"));
    query.next();
    EXPECT_TRUE(query.eof());
    // Asking for an unknown field name throws DbError rather than returning an empty value.
    EXPECT_THROW(query.fieldValue(QStringLiteral("nosuch")), DbError);

    // An empty result still leaves the query active with zero records, and any of its fields reads
    // as null.
    query.setSQL(QStringLiteral("select QCID from Exam_QuesContent where 1 = 0"));
    query.execute();
    EXPECT_TRUE(query.active());
    EXPECT_EQ(query.recordCount(), 0);
    EXPECT_TRUE(query.fieldIsNull(QStringLiteral("QCID")));
}

TEST_F(ConnectionTest, SeveralStatementsShareTheValuesInOrder)
{
    TUniQuery query(&connection_);
    // The values are used in order across all the statements: 101 and 9 for the insert, then the
    // LIKE pattern for the final select, whose result the query exposes.
    query.setSQL(QStringLiteral("DROP TABLE IF EXISTS stcz_sub; CREATE TEMPORARY TABLE stcz_sub (ID INTEGER PRIMARY KEY"
                                " AUTOINCREMENT, QCID varchar(36)); insert into stcz_sub (QCID) select QCID from"
                                " Exam_QuesContent where CID = ? and TypeNo <> ?; select count(*) as n from stcz_sub"
                                " where QCID like ?"),
                 {101, 9, QStringLiteral("t-101-%")});
    query.execute();
    EXPECT_EQ(query.fieldAsString(QStringLiteral("n")), QStringLiteral("4"));

    // Too few or too many values for the placeholders throw before anything runs and leave the
    // query inactive.
    const struct { const char *sql; QVariantList values; } mismatched[] = {
        {"select ? as a; select ? as b", {1}},
        {"select ? as a", {1, 2}},
    };
    for (const auto &c : mismatched) {
        query.setSQL(QLatin1String(c.sql), c.values);
        EXPECT_THROW(query.execute(), DbError) << c.sql;
        EXPECT_FALSE(query.active());
    }
}

TEST_F(ConnectionTest, FailingScriptInATransactionLeavesNothingBehind)
{
    TUniScript script(&connection_);
    // The third statement fails. execute throws but leaves the caller's transaction open, so the
    // rollback at 724 undoes the first two statements.
    script.setStatements({{QStringLiteral("update Exam_QuesContent set testCount = 5"), {}},
                          {QStringLiteral("insert into Exam_Record (CID, AnsTime, RightRate) values (?, ?, ?)"),
                           {101, QStringLiteral("2026-12-12 10:00:00"), QStringLiteral("50")}},
                          {QStringLiteral("insert into NoSuchTable values (1)"), {}},
                          {QStringLiteral("update Exam_QuesContent set errorCount = 5"), {}}});
    connection_.startTransaction();
    EXPECT_THROW(script.execute(), DbError);
    EXPECT_TRUE(connection_.inTransaction());
    connection_.rollback();
    EXPECT_FALSE(connection_.inTransaction());
    EXPECT_EQ(count(QStringLiteral("select count(*) from Exam_QuesContent where testCount <> 0")), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from Exam_Record")), 0);
}

TEST_F(ConnectionTest, CloseAndReopenKeepsTheKey)
{
    EXPECT_EQ(count(QStringLiteral("select count(*) from Exam_User")), 1);
    // After close, the next query reopens the connection with the key stored earlier.
    connection_.close();
    EXPECT_FALSE(connection_.connected());
    EXPECT_EQ(count(QStringLiteral("select count(*) from Exam_User")), 1);
}

// Texts the learner types travel as bound values: stored and read back as
// typed, and never run as SQL.
TEST_F(ConnectionTest, HostileTextsAreStoredUnchangedAndRunNoSql)
{
    // The texts hold quotes, SQL comments, statement separators, LIKE wildcards and
    // placeholder-like text.
    const QString texts[] = {
        QStringLiteral("it's"),
        QStringLiteral("say \"hi\""),
        QStringLiteral("a -- comment"),
        QStringLiteral("x'; delete from Exam_QuesContent; --"),
        QStringLiteral("\"); drop table Exam_User; select (\""),
        QStringLiteral("; ;;"),
        QStringLiteral("%_ like \\ and velkor002 (velkorkejiA)"),
    };
    for (const QString &text : texts) {
        SCOPED_TRACE(text.toStdString());
        TUniQuery query(&connection_);
        query.setSQL(QStringLiteral("update Exam_QuesContent set record = ?, doAnswer = ? where QCID = ?"),
                     {text, text, QStringLiteral("t-101-001")});
        query.execute();
        // Exactly one row changes, and both columns read back exactly as given.
        EXPECT_EQ(query.rowsAffected(), 1);
        query.setSQL(QStringLiteral("select record, doAnswer from Exam_QuesContent where QCID = ?"),
                     {QStringLiteral("t-101-001")});
        query.execute();
        EXPECT_EQ(query.fieldAsString(QStringLiteral("record")), text);
        EXPECT_EQ(query.fieldAsString(QStringLiteral("doAnswer")), text);
        // Used as a keyword or an id the text matches nothing and changes nothing.
        query.setSQL(QStringLiteral("select count(*) as n from Exam_QuesContent where SearchContent like ? or QCID = ?"),
                     {QStringLiteral("%") + text + QStringLiteral("%"), text});
        query.execute();
        EXPECT_EQ(query.fieldAsString(QStringLiteral("n")), QStringLiteral("0"));
    }
    // After every text, the question and user tables still hold their original row counts.
    EXPECT_EQ(count(QStringLiteral("select count(*) from Exam_QuesContent")), 7);
    EXPECT_EQ(count(QStringLiteral("select count(*) from Exam_User")), 1);
}

