// The database form and TdbCtl on a temporary program folder: opening with the
// derived key, the fixed error behaviour, and the statement lists.
#include "bankfixture.h"
#include "dbctl.h"
#include "dbctrl.h"
#include "dberror.h"

#include "dialogs.h"
#include "uniconnection.h"
#include "uniquery.h"
#include "gbk.h"
#include "inifile.h"
#include "paths.h"
#include "smalldisk.h"
#include "termination.h"

#include <QDir>
#include <QFile>
#include <exception>
#include <gtest/gtest.h>

namespace {

// Each test gets a fresh program folder from bankfixture that path lookups use. Dialogs are
// captured instead of shown. A termination request is only recorded, so a test can check it and go
// on.
class DbCtlTest : public ::testing::Test
{
protected:
    // The program folder has to be set before openForm, because the form reads config.ini and the
    // database from it. With setQuitOnRequest(false), a database error during a test only sets
    // termination::requested() and does not end the test run.
    void SetUp() override
    {
        folder_ = bankfixture::makeProgramFolder(QStringLiteral("db-ctl"));
        winpath::testing::setProgramFolder(folder_);
        dialogs::testing::enable();
        dialogs::testing::clear();
        termination::setQuitOnRequest(false);
        termination::reset();
    }

    void TearDown() override
    {
        // The form is destroyed first, while the program folder still names this test's folder.
        // Destroying it also clears the shared query pointers and DbCrtlForm, as the first test
        // checks.
        form_.reset();
        winpath::testing::setProgramFolder(QString());
        termination::reset();
    }

    // Constructing the form opens the database. When opening fails, the constructor shows a dialog
    // and requests termination instead of throwing, so form_ still exists afterwards and its
    // connection can be inspected.
    void openForm() { form_ = std::make_unique<TDbCtrlForm>(); }

    // Runs one statement on a query of its own over the form's connection and returns the first
    // column of the current row as text. The shared queries are left untouched, so a test can
    // check the database state without disturbing what it is testing.
    QString value(const QString &sql, const QVariantList &values = {})
    {
        TUniQuery query(&form_->UniCtn);
        query.setSQL(sql, values);
        query.execute();
        return query.fieldAsString(query.fieldNames().value(0));
    }

    // Checks that exactly one dialog was captured. That dialog must start with the database-error
    // prefix, name the database file and the restore menu item, and carry the expected caption and
    // flags. Termination must also have been requested. Callers queue IDOK before the failing call
    // so the captured box has an answer.
    void expectDatabaseErrorShown()
    {
        ASSERT_EQ(dialogs::testing::shown().size(), 1);
        const dialogs::testing::Shown &box = dialogs::testing::shown().first();
        EXPECT_TRUE(box.text.startsWith(QStringLiteral("数据库错误！"))) << box.text.toStdString();
        EXPECT_TRUE(box.text.contains(bankfixture::databaseIn(folder_))) << box.text.toStdString();
        EXPECT_TRUE(box.text.contains(QStringLiteral("数据还原"))) << box.text.toStdString();
        EXPECT_EQ(box.caption, QStringLiteral("提示"));
        EXPECT_EQ(box.flags, unsigned(dialogs::MB_TOPMOST | dialogs::MB_ICONINFORMATION));
        EXPECT_TRUE(termination::requested());
    }

    void expectNothingShown()
    {
        // The captured messages, joined with '|', go into the failure text, so an unexpected
        // dialog is visible in the test output.
        EXPECT_TRUE(dialogs::testing::shown().isEmpty()) << dialogs::testing::messages().join(u'|').toStdString();
        EXPECT_FALSE(termination::requested());
    }

    QString folder_;
    std::unique_ptr<TDbCtrlForm> form_;
};

} // namespace

// Opening the form sets DbCrtlForm to it and fills psarray with the five stored ciphertexts. Every
// shared query is bound to the form's connection. After the form is destroyed, the global pointers
// are null again, so the form owns them.
TEST_F(DbCtlTest, FormOpensTheDatabaseWithTheDerivedKeyAndMakesTheSharedQueries)
{
    openForm();
    expectNothingShown();
    EXPECT_EQ(DbCtrlForm, form_.get());
    EXPECT_TRUE(form_->UniCtn.connected());
    EXPECT_TRUE(form_->needps);
    EXPECT_EQ(form_->psarray.size(), 5);
    for (TUniQuery *query : {indexZQuery, trainZQuery, tjfxZQuery, yhbjZQuery, wgzxZQuery, stczZQuery,
                             wdscZQuery, ctczZQuery, kstkZQuery, kstkSumZQuery, mnkcZQuery}) {
        ASSERT_NE(query, nullptr);
        EXPECT_EQ(query->connection(), &form_->UniCtn);
    }
    // A count of 1 for QID 1 comes from the fixture's bank, and it shows that the derived key
    // really opened the encrypted file.
    TdbCtl::exeSQL(*kstkZQuery, QStringLiteral("select count(*) as n from Exam_QuestionChapter where QID = ?"), {1});
    EXPECT_EQ(kstkZQuery->fieldAsString(QStringLiteral("n")), QStringLiteral("1"));
    form_.reset();
    EXPECT_EQ(DbCtrlForm, nullptr);
    EXPECT_EQ(indexZQuery, nullptr);
}

// The dataFile/source setting is relative and uses a backslash. The form resolves it against the
// program folder with '/' separators, so database() equals folder_ + "/Data/other.db".
TEST_F(DbCtlTest, DatabaseFileComesFromTheDataFileSetting)
{
    QFile::rename(bankfixture::databaseIn(folder_), folder_ + QStringLiteral("/Data/other.db"));
    IniFile(folder_ + QStringLiteral("/config.ini"))
        .writeString(QStringLiteral("dataFile"), QStringLiteral("source"), QStringLiteral("Data\\other.db"));
    openForm();
    expectNothingShown();
    EXPECT_EQ(form_->UniCtn.database(), folder_ + QStringLiteral("/Data/other.db"));
}

TEST_F(DbCtlTest, TheFormTakesOverTheConnectionOpenedAheadOnlyForItsOwnFileAndKey)
{
    // openAhead starts opening the connection before the form exists. The form takes it over only
    // when the file and key it opened still match the current settings.
    TDbCtrlForm::openAhead();
    openForm();
    expectNothingShown();
    EXPECT_TRUE(form_->UniCtn.connected());
    EXPECT_EQ(value(QStringLiteral("select count(*) from Exam_QuestionChapter where QID = ?"), {1}), QStringLiteral("1"));
    form_.reset();

    // The setting changed after the opening started: the form opens what it names now.
    TDbCtrlForm::openAhead();
    // The database is copied rather than renamed, so the early opening still finds its original
    // file. The form must nevertheless switch to other.db, because the setting was changed
    // afterwards.
    ASSERT_TRUE(QFile::copy(bankfixture::databaseIn(folder_), folder_ + QStringLiteral("/Data/other.db")));
    IniFile(folder_ + QStringLiteral("/config.ini"))
        .writeString(QStringLiteral("dataFile"), QStringLiteral("source"), QStringLiteral("Data\\other.db"));
    openForm();
    expectNothingShown();
    EXPECT_EQ(form_->UniCtn.database(), folder_ + QStringLiteral("/Data/other.db"));
    EXPECT_EQ(value(QStringLiteral("select count(*) from Exam_QuestionChapter where QID = ?"), {1}), QStringLiteral("1"));
    form_.reset();

    // A failed opening ahead is reported once, by the form.
    IniFile(folder_ + QStringLiteral("/config.ini")).writeString("DbKey", "KeyText", "qorviy");
    TDbCtrlForm::openAhead();
    dialogs::testing::queueAnswer(dialogs::IDOK);
    openForm();
    ASSERT_EQ(dialogs::testing::shown().size(), 1);
    EXPECT_TRUE(dialogs::testing::shown().first().text.startsWith(QStringLiteral("错误代码102")));
    EXPECT_FALSE(form_->UniCtn.connected());
}

// Each case starts from the shipped config.ini and breaks one thing. A key or selector that still
// parses but gives the wrong key, and a missing database file, both give the code 102 database
// message. A missing or unparsable key setting gives the code 101 configuration message. Every
// message ends with the program folder followed by '/'.
TEST_F(DbCtlTest, ConnectFailureNamesTheProgramFolderAndEndsTheProgram)
{
    const QString ini = folder_ + QStringLiteral("/config.ini");
    const QString database = QStringLiteral("错误代码102，数据库错误，安装路径为:");
    const QString configuration = QStringLiteral("错误代码101，配置文件config.ini中的数据库设置缺失或有误，安装路径为:");
    const struct { const char *name; std::function<void()> breakIt; QString message; } cases[] = {
        {"wrong key text", [&] { IniFile(ini).writeString("DbKey", "KeyText", "qorviy"); }, database},
        {"wrong selector", [&] { IniFile(ini).writeString("DbKey", "Selector", "7305186924"); }, database},
        {"no key setting", [&] { IniFile(ini).writeString("DbKey", "CipherText2", ""); }, configuration},
        {"malformed key setting", [&] { IniFile(ini).writeString("DbKey", "Selector", "12ab"); }, configuration},
        {"no database file", [&] { QFile::remove(bankfixture::databaseIn(folder_)); }, database},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The old file is removed first because QFile::copy does not overwrite an existing file.
        // The owner read and write permissions let breakIt change the copy whatever permissions it
        // came with.
        QFile::remove(ini);
        QFile::copy(bankfixture::shippedConfigIni(), ini);
        QFile::setPermissions(ini, QFile::ReadOwner | QFile::WriteOwner);
        c.breakIt();
        // Dialogs and the termination flag are cleared after breakIt and before the form opens, so
        // the checks below see only this case's opening.
        dialogs::testing::clear();
        termination::reset();
        dialogs::testing::queueAnswer(dialogs::IDOK);
        openForm();
        ASSERT_EQ(dialogs::testing::shown().size(), 1);
        EXPECT_EQ(dialogs::testing::shown().first().text, c.message + folder_ + QLatin1Char('/'));
        EXPECT_TRUE(termination::requested());
        EXPECT_FALSE(form_->UniCtn.connected());
        // The handler goes on: the shared queries exist all the same.
        EXPECT_NE(trainZQuery, nullptr);
        // The form is destroyed before the next case rebuilds config.ini and opens a new one.
        form_.reset();
    }
}

// The misspelt keyword makes the engine reject the statement. exeSQL reports the failure itself
// and does not throw, and the query is left inactive.
TEST_F(DbCtlTest, FailingStatementShowsTheDatabaseErrorAndAsksToTerminate)
{
    openForm();
    dialogs::testing::queueAnswer(dialogs::IDOK);
    TdbCtl::exeSQL(*trainZQuery, QStringLiteral("selec QCID from Exam_QuesContent"));
    expectDatabaseErrorShown();
    EXPECT_FALSE(trainZQuery->active());
}

// exeSQL2 is the variant that rethrows DbError and shows nothing. The second call shows that its
// bound values (1 for CollRecord, the QCID for the where clause) still reach the engine.
TEST_F(DbCtlTest, ExeSQL2PassesTheErrorToTheCaller)
{
    openForm();
    EXPECT_THROW(TdbCtl::exeSQL2(*trainZQuery, QStringLiteral("update NoTable set a = 1")), DbError);
    expectNothingShown();
    TdbCtl::exeSQL2(*trainZQuery, QStringLiteral("update Exam_QuesContent set CollRecord = ? where QCID = ?"),
                    {1, QStringLiteral("t-101-002")});
    EXPECT_EQ(value(QStringLiteral("select CollRecord from Exam_QuesContent where QCID = 't-101-002'")),
              QStringLiteral("1"));
}

TEST_F(DbCtlTest, SingleValueReadersAndTheirFallbacks)
{
    openForm();
    TUniQuery query(&form_->UniCtn);
    // The fields are: the statement, the field to read, the expected getFieldValue result, and the
    // expected getValue result. A nullptr skips getValue for that case. getFieldValue gives
    // "NoField" when the field is missing or there is no result set, including a rejected
    // statement, and gives "" for no row or a null value. getValue turns empty into "0". For
    // example, the null ErrorDate of 't-301-002' gives "" and then "0".
    const struct { const char *sql; const char *field; const char *fieldValue; const char *value; } cases[] = {
        {"select QCID from Exam_QuesContent where QCID = 't-301-002'", "QCID", "t-301-002", "t-301-002"},
        {"select QCID from Exam_QuesContent where QCID = 't-301-002'", "NoSuchColumn", "NoField", nullptr},
        {"select QCID from Exam_QuesContent where 1 = 0", "QCID", "", "0"},
        {"select ErrorDate from Exam_QuesContent where QCID = 't-301-002'", "ErrorDate", "", "0"},
        {"select GroupNo from Exam_User", "GroupNo", "7", "7"},
        {"select nonsense from Exam_User", "nonsense", "NoField", nullptr},
        {"update Exam_QuesContent set testCount = testCount", "testCount", "NoField", "0"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.sql);
        EXPECT_EQ(TdbCtl::getFieldValue(query, QLatin1String(c.sql), QLatin1String(c.field)),
                  QLatin1String(c.fieldValue));
        // getFieldValue shows nothing even for the rejected "nonsense" statement, so it handles
        // statement errors quietly.
        expectNothingShown();
        if (c.value) {
            EXPECT_EQ(TdbCtl::getValue(query, QLatin1String(c.sql), QLatin1String(c.field)), QLatin1String(c.value));
            expectNothingShown();
        }
    }
    // getValue runs through exeSQL: a bad statement is a database error.
    dialogs::testing::queueAnswer(dialogs::IDOK);
    // The same statement that getFieldValue handled quietly makes getValue show the database error
    // and request termination. getValue still returns "0".
    EXPECT_EQ(TdbCtl::getValue(query, QStringLiteral("select nonsense from Exam_User"), QStringLiteral("x")),
              QStringLiteral("0"));
    expectDatabaseErrorShown();
}

TEST_F(DbCtlTest, KmAndVersionAreTheStoredBase64Texts)
{
    openForm();
    // The subject code is stored as the Base64 text of its GBK bytes, and getKm returns that
    // stored text without decoding it.
    EXPECT_EQ(TdbCtl::getKm(), QString::fromLatin1(gbk::encode(QStringLiteral("kjcy")).toBase64()));
    EXPECT_EQ(TdbCtl::getVersion(), QStringLiteral("MS4wLjA="));
    // subName is stored the same way, so it is Base64-decoded and then GBK-decoded back to the
    // Chinese name.
    EXPECT_EQ(gbk::decode(QByteArray::fromBase64(value(QStringLiteral("select subName from Exam_User")).toLatin1())),
              QStringLiteral("会计从业资格考试"));
}

TEST_F(DbCtlTest, StatementListRunsInOneTransaction)
{
    openForm();
    // Each entry pairs a statement with its bound values. The second insert reads max(ID) of the
    // row the first insert wrote, which works because both run on one connection inside one
    // transaction.
    TdbCtl::exeSQLList({{QStringLiteral("insert into Exam_ReQuestion (GID, FID, ExamName, Total) values (?, ?, ?, ?)"),
                         {1, 0, QStringLiteral("模拟考试"), 2}},
                        {QStringLiteral("insert into exam_reinfo (rid, qcid, answer, isok) select max(ID), ?, ?, ? "
                                        "from Exam_ReQuestion"),
                         {QStringLiteral("t-101-001"), QStringLiteral("B"), QStringLiteral("1")}}});
    expectNothingShown();
    EXPECT_EQ(value(QStringLiteral("select count(*) from exam_reinfo where rid = (select max(ID) from Exam_ReQuestion)")),
              QStringLiteral("1"));
    // No transaction is left open after the list, so the list was committed.
    EXPECT_FALSE(form_->UniCtn.inTransaction());
}

TEST_F(DbCtlTest, FailingStatementListLeavesTheDatabaseUnchanged)
{
    openForm();
    dialogs::testing::queueAnswer(dialogs::IDOK);
    // The third insert names three columns but binds two values, so it fails after the first two
    // statements have already run.
    TdbCtl::exeSQLList({{QStringLiteral("insert into Exam_Record (CID, AnsTime, RightRate) values (?, ?, ?)"),
                         {101, QStringLiteral("2026-12-12 09:00:00"), QStringLiteral("80")}},
                        {QStringLiteral("update Exam_QuesContent set testCount = testCount + 1"), {}},
                        {QStringLiteral("insert into Exam_Record (CID, AnsTime, RightRate) values (?, ?)"), {1, 2}}});
    expectDatabaseErrorShown();
    EXPECT_FALSE(form_->UniCtn.inTransaction());
    // After the rollback, Exam_Record is empty and the testCount total is back at the fixture's 0,
    // so the first two statements were undone too.
    EXPECT_EQ(value(QStringLiteral("select count(*) from Exam_Record")), QStringLiteral("0"));
    EXPECT_EQ(value(QStringLiteral("select sum(testCount) from Exam_QuesContent")), QStringLiteral("0"));
}

// An exam's row and its answers are written by one piece of work: whatever
// stops it half way, a statement the engine rejects or any other fault, none
// of it is kept and the connection is left outside the transaction.
TEST_F(DbCtlTest, WorkInOneTransactionKeepsNothingOfAFailedRun)
{
    // OtherFault is an exception that is not a database error. It shows that exeInTransaction only
    // handles DbError and passes anything else on.
    struct OtherFault : std::exception
    {
    };
    openForm();
    // writeHalf writes the exam row. Each case's fault then runs inside the same transaction, so
    // the row has to disappear with the rollback.
    const auto writeHalf = [] {
        TdbCtl::exeSQL2(*trainZQuery, QStringLiteral("insert into Exam_ReQuestion (GID, FID, ExamName, Total) values (?, ?, ?, ?)"),
                        {1, 0, QStringLiteral("模拟考试"), 2});
    };
    // databaseError tells whether the fault is a DbError. A DbError is reported with the database
    // dialog and makes exeInTransaction return false. Any other exception leaves exeInTransaction,
    // and nothing is shown.
    const struct { const char *name; std::function<void()> fault; bool databaseError; } cases[] = {
        {"statement rejected", [] { TdbCtl::exeSQL2(*trainZQuery, QStringLiteral("insert into nosuch values (1)")); }, true},
        {"other fault", [] { throw OtherFault(); }, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        dialogs::testing::clear();
        termination::reset();
        // kept starts out true, so the false checked below can only come from exeInTransaction's
        // return value.
        bool kept = true;
        const auto run = [&] { kept = TdbCtl::exeInTransaction([&] { writeHalf(); c.fault(); }); };
        if (c.databaseError) {
            dialogs::testing::queueAnswer(dialogs::IDOK);
            run();
            expectDatabaseErrorShown();
            EXPECT_FALSE(kept);
        } else {
            EXPECT_THROW(run(), OtherFault);
            expectNothingShown();
        }
        EXPECT_FALSE(form_->UniCtn.inTransaction());
        // Exam_ReQuestion is empty in the fixture, so a count of 0 shows the half-written row was
        // rolled back in both cases.
        EXPECT_EQ(value(QStringLiteral("select count(*) from Exam_ReQuestion")), QStringLiteral("0"));
    }
    // The same work without the fault is kept whole.
    EXPECT_TRUE(TdbCtl::exeInTransaction(writeHalf));
    EXPECT_EQ(value(QStringLiteral("select count(*) from Exam_ReQuestion")), QStringLiteral("1"));
}

TEST_F(DbCtlTest, SilentUpdateWithoutStatementsStillStoresTheNewVersion)
{
    openForm();
    // An empty statement list still stores the version, as the Base64 text of its Latin-1 bytes.
    TdbCtl::exeSilentUpata({}, QStringLiteral("1.25"));
    expectNothingShown();
    EXPECT_EQ(value(QStringLiteral("select version from Exam_User")),
              QString::fromLatin1(QByteArray("1.25").toBase64()));
}

TEST_F(DbCtlTest, SilentUpdateRunsTheStatementsAsTheyAreAndStoresTheVersion)
{
    openForm();
    // The statements are passed to the engine unchanged. The second string holds two inserts
    // separated by ';', and both of them run.
    TdbCtl::exeSilentUpata({QStringLiteral("update Exam_QuestionChapter set CName = '新章名' where CID = 101;"),
                            QStringLiteral("insert into Exam_ExamWay (WID, WName, WParentID) values (9, 'x', 0);"
                                           " insert into Exam_ExamWay (WID, WName, WParentID) values (10, 'y', 0)")},
                           QStringLiteral("2.0"));
    EXPECT_EQ(value(QStringLiteral("select CName from Exam_QuestionChapter where CID = 101")), QStringLiteral("新章名"));
    // The fixture holds two exam ways, so 4 shows that both inserts in the second string ran.
    EXPECT_EQ(value(QStringLiteral("select count(*) from Exam_ExamWay")), QStringLiteral("4"));
    EXPECT_EQ(value(QStringLiteral("select version from Exam_User")), QStringLiteral("Mi4w"));
}

TEST_F(DbCtlTest, FailingSilentUpdateRollsBackAndRaisesAgain)
{
    openForm();
    const QString before = value(QStringLiteral("select version from Exam_User"));
    // The first update succeeds and the second names a table that does not exist. exeSilentUpata
    // rolls back and rethrows DbError without a dialog.
    EXPECT_THROW(TdbCtl::exeSilentUpata({QStringLiteral("update Exam_QuestionChapter set CName = 'changed'"),
                                         QStringLiteral("update NoSuchTable set a = 1")},
                                        QStringLiteral("3.0")),
                 DbError);
    expectNothingShown();
    EXPECT_FALSE(form_->UniCtn.inTransaction());
    // The version and the chapter names are as before, so the first update and the version write
    // were both undone.
    EXPECT_EQ(value(QStringLiteral("select version from Exam_User")), before);
    EXPECT_EQ(value(QStringLiteral("select count(*) from Exam_QuestionChapter where CName = 'changed'")),
              QStringLiteral("0"));
}

TEST_F(DbCtlTest, SecondConnectionUsesTheSameFileAndKey)
{
    openForm();
    TdbCtl::exeSQL(*trainZQuery, QStringLiteral("update Exam_QuesContent set CollRecord = 1 where QCID = ?"),
                   {QStringLiteral("t-301-001")});
    // The new connection is not open yet but names the same database file. It opens on its first
    // query, with the same derived key.
    std::unique_ptr<TUniConnection> second = TdbCtl::getNewUniConnection();
    EXPECT_FALSE(second->connected());
    EXPECT_EQ(second->database(), form_->UniCtn.database());
    TUniQuery query(second.get());
    query.setSQL(QStringLiteral("select QCID from Exam_QuesContent where CollRecord = ?"), {1});
    query.execute();
    EXPECT_TRUE(second->connected());
    // The second connection sees the update made through the shared connection, so exeSQL
    // committed it and did not leave it inside a transaction.
    EXPECT_EQ(query.fieldAsString(QStringLiteral("QCID")), QStringLiteral("t-301-001"));
}

TEST_F(DbCtlTest, ClosedSharedConnectionIsOpenedAgainByTheNextAccess)
{
    openForm();
    // The shared connection is closed by hand. The next exeSQL reopens it without a dialog and
    // reads the fixture's 7 questions.
    form_->UniCtn.close();
    TdbCtl::exeSQL(*indexZQuery, QStringLiteral("select count(*) as n from Exam_QuesContent"));
    expectNothingShown();
    EXPECT_EQ(indexZQuery->fieldAsString(QStringLiteral("n")), QStringLiteral("7"));
}

// A note, a keyword and an answer holding quotes, "--" or ";" go in as bound
// values through the shared routines and come back unchanged.
TEST_F(DbCtlTest, NotesKeywordsAndAnswersWithSqlCharactersAreStoredUnchanged)
{
    openForm();
    // Each text contains quote characters, "--" or ';'. These would change a statement if they
    // were pasted into it, but they are harmless as bound values.
    const QString texts[] = {
        QStringLiteral("note with 'apostrophes' and \"quotes\""),
        QStringLiteral("answer -- not a comment"),
        QStringLiteral("A'; update Exam_QuesContent set AnsROrW = 1; --"),
        QStringLiteral("\"; drop table Exam_QuesContent; \""),
    };
    for (const QString &text : texts) {
        SCOPED_TRACE(text.toStdString());
        // The text is written once through exeSQL and once through exeSQLList. It is read back
        // through getFieldValue and getValue, each on a different shared query.
        TdbCtl::exeSQL(*trainZQuery, QStringLiteral("update Exam_QuesContent set record = ? where QCID = ?"),
                       {text, QStringLiteral("t-101-002")});
        TdbCtl::exeSQLList({{QStringLiteral("update Exam_QuesContent set doAnswer = ?, AnsROrW = ? where QCID = ?"),
                             {text, 2, QStringLiteral("t-101-002")}}});
        expectNothingShown();
        EXPECT_EQ(TdbCtl::getFieldValue(*yhbjZQuery, QStringLiteral("select record from Exam_QuesContent where QCID = ?"),
                                        QStringLiteral("record"), {QStringLiteral("t-101-002")}),
                  text);
        EXPECT_EQ(TdbCtl::getValue(*trainZQuery, QStringLiteral("select doAnswer from Exam_QuesContent where QCID = ?"),
                                   QStringLiteral("doAnswer"), {QStringLiteral("t-101-002")}),
                  text);
        // The text is wrapped in '%' and bound as the LIKE pattern. No SearchContent contains it,
        // so the count is 0.
        TdbCtl::exeSQL(*stczZQuery, QStringLiteral("select count(*) as n from Exam_QuesContent where SearchContent like ?"),
                       {QStringLiteral("%") + text + QStringLiteral("%")});
        EXPECT_EQ(stczZQuery->fieldAsString(QStringLiteral("n")), QStringLiteral("0"));
    }
    // No row has AnsROrW = 1, so the update inside the third text never ran. The 7 rows show that
    // the table was not dropped.
    EXPECT_EQ(value(QStringLiteral("select count(*) from Exam_QuesContent where AnsROrW = 1")), QStringLiteral("0"));
    EXPECT_EQ(value(QStringLiteral("select count(*) from Exam_QuesContent")), QStringLiteral("7"));
}

// A database damaged under the running program: the learner reads which file
// is damaged and how to get the records back, in Chinese, and the program ends.
TEST_F(DbCtlTest, ADatabaseFoundDamagedWhileRunningIsNamedWithWhatToDo)
{
    const QString database = bankfixture::databaseIn(folder_);
    // The page at the root of the question table: the opening never reads it,
    // every look at a question does.
    qint64 offset = 0;
    {
        // A separate connection with the derived key reads the question table's root page number
        // and the page size. Pages are numbered from 1, so the page starts at (root - 1) *
        // page_size bytes. For example, root 3 with a page size of 4096 gives 8192.
        TUniConnection connection;
        connection.setDatabase(database);
        connection.setEncryptionKey(bankfixture::derivedKey());
        connection.open();
        TUniQuery query(&connection);
        query.setSQL(QStringLiteral("select rootpage from sqlite_master where name = 'Exam_QuesContent'"));
        query.execute();
        const qint64 root = query.fieldAsString(QStringLiteral("rootpage")).toLongLong();
        query.setSQL(QStringLiteral("PRAGMA page_size"));
        query.execute();
        offset = (root - 1) * query.fieldAsString(query.fieldNames().value(0)).toLongLong();
    }
    // A root page of 1 would give offset 0 and put the noise over the file header instead of the
    // table.
    ASSERT_GT(offset, 0);
    QFile file(database);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // 256 bytes of a fixed pattern go in starting 64 bytes into that page. Byte i is the low byte
    // of i * 37 + 11, so the first two bytes are 11 and 48.
    file.seek(offset + 64);
    QByteArray noise(256, '\0');
    for (int i = 0; i < noise.size(); ++i)
        noise[i] = char((i * 37 + 11) & 0xff);
    file.write(noise);
    file.close();
    openForm();
    expectNothingShown();

    dialogs::testing::queueAnswer(dialogs::IDOK);
    // Selecting every question reads the damaged page. The message must name the exact file, and
    // termination is requested.
    TdbCtl::exeSQL(*indexZQuery, QStringLiteral("select * from Exam_QuesContent"));
    ASSERT_EQ(dialogs::testing::shown().size(), 1);
    const QString text = dialogs::testing::shown().first().text;
    EXPECT_EQ(text, QStringLiteral("数据库错误！数据库文件“%1”已损坏，无法继续使用，程序即将退出。\n"
                                   "请重新启动程序，在菜单中选择“数据还原”恢复一个备份。")
                        .arg(database));
    EXPECT_TRUE(termination::requested());
}

// A write that fails for want of room says so and ends nothing: once there is
// room again the same write is stored.
TEST_F(DbCtlTest, AFullDiskIsToldAndTheProgramGoesOn)
{
    // The 8 MiB disk is made where the platform allows it; otherwise the test is skipped.
    // config.ini and the database are copied onto it, and it becomes the program folder, so the
    // form's database lives on the small disk.
    SmallDisk disk(8 * 1024 * 1024);
    SKIP_WITHOUT_SMALL_DISK(disk);
    ASSERT_TRUE(QDir().mkpath(disk.path() + QStringLiteral("/Data")));
    ASSERT_TRUE(QFile::copy(folder_ + QStringLiteral("/config.ini"), disk.path() + QStringLiteral("/config.ini")));
    ASSERT_TRUE(QFile::copy(bankfixture::databaseIn(folder_), bankfixture::databaseIn(disk.path())));
    winpath::testing::setProgramFolder(disk.path());
    openForm();
    expectNothingShown();
    // The disk is filled only after the form has opened, so the opening itself is not hit by the
    // lack of room.
    ASSERT_TRUE(disk.fill());

    // A 20000-character note needs more room than the full disk has left, so the update fails.
    const QString note = QString(20000, QLatin1Char('n'));
    const auto store = [&] {
        // The target QCID is looked up through value() on every call, and the update goes through
        // the shared query.
        TdbCtl::exeSQL(*indexZQuery, QStringLiteral("update Exam_QuesContent set record = ? where QCID = ?"),
                       {note, value(QStringLiteral("select min(QCID) from Exam_QuesContent"))});
    };
    dialogs::testing::queueAnswer(dialogs::IDOK);
    store();
    ASSERT_EQ(dialogs::testing::shown().size(), 1);
    EXPECT_EQ(dialogs::testing::shown().first().text,
              QStringLiteral("磁盘空间不足，数据未能保存。\n请清理磁盘空间（或删除不需要的文件）后再试一次。"));
    // A full disk gives its own message without the database-error prefix. It requests no
    // termination and leaves the connection open.
    EXPECT_FALSE(termination::requested());
    EXPECT_TRUE(form_->UniCtn.connected());

    // Once space is freed, the same store succeeds without a dialog, and the note reads back
    // whole.
    disk.free();
    dialogs::testing::clear();
    store();
    expectNothingShown();
    EXPECT_EQ(value(QStringLiteral("select record from Exam_QuesContent where QCID = (select min(QCID) from "
                                   "Exam_QuesContent)")),
              note);
    // The form is destroyed while the small disk still exists. The program folder is then set back
    // to the test's own folder.
    form_.reset();
    winpath::testing::setProgramFolder(folder_);
}
