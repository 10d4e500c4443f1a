// The question-bank builder: schema, rows, the source checks and the
// synthetic bank, on the small fixture source.
#include "bankfixture.h"
#include "banksource.h"
#include "bankvalidator.h"
#include "bankwriter.h"
#include "syntheticbank.h"

#include "gbk.h"
#include "uniconnection.h"
#include "uniquery.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QMap>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Each test gets its own freshly built folder and database. The connection is only configured
// here; the first TUniQuery statement opens it.
class BuiltBank : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder_ = bankfixture::makeProgramFolder(QStringLiteral("db-builder"));
        connection_.setDatabase(bankfixture::databaseIn(folder_));
        connection_.setEncryptionKey(bankfixture::derivedKey());
    }

    // Runs the statement and reads the named fields from the first record only, in the order
    // given.
    QVariantList row(const QString &sql, const QStringList &fields, const QVariantList &values = {})
    {
        TUniQuery query(&connection_);
        query.setSQL(sql, values);
        query.execute();
        QVariantList result;
        for (const QString &field : fields)
            result.append(query.fieldValue(field));
        return result;
    }

    // Returns the first column of the first record, found through fieldNames, so statements like
    // count(*) need no alias.
    QString text(const QString &sql, const QVariantList &values = {})
    {
        TUniQuery query(&connection_);
        query.setSQL(sql, values);
        query.execute();
        return query.fieldAsString(query.fieldNames().value(0));
    }

    QString folder_;
    TUniConnection connection_;
};

// Undoes the encoding used for user fields: the base64 text gives GBK bytes, which are then
// decoded to text.
QString decoded(const QString &base64)
{
    return gbk::decode(QByteArray::fromBase64(base64.toLatin1()));
}

} // namespace

TEST_F(BuiltBank, HasEveryTableAndColumnTheProgramUses)
{
    // The columns are compared as an ordered list, so a missing, extra or reordered column fails
    // for that table.
    const QMap<QString, QStringList> tables = {
        {"Exam_QuestionClass", {"QID", "QName", "Qdescription", "QparentID", "QPriority", "CSPriority", "Qkm"}},
        {"Exam_QuestionChapter", {"CID", "CName", "QID", "CPriority"}},
        {"Exam_QuesContent", {"QCID", "QID", "CID", "BID", "SID", "TypeNo", "ParentID", "Priority", "Difficulty",
                              "TitleHTML", "TitleText", "rightAnswer", "Thinking", "SearchContent", "JsonStr",
                              "FileURL", "CollRecord", "CollDate", "record", "doAnswer", "AnsROrW", "testCount",
                              "errorCount", "ErrorDate"}},
        {"Exam_ScoreOfQues", {"SID", "Sname", "Score", "Type", "Type2", "Priority", "GetNumber"}},
        {"Exam_DescOfBigQues", {"BID", "BigType", "BigDesc", "Priority"}},
        {"Exam_FixedExamination", {"FID", "Name", "QuesCount", "CID", "BIDInfo"}},
        {"Exam_FixedScore", {"FID", "BID", "QCID", "Priority", "QuesScore"}},
        {"Exam_Random", {"QID", "SID", "GetNumber"}},
        {"Exam_Record", {"CID", "AnsTime", "RightRate"}},
        {"Exam_ReQuestion", {"ID", "GID", "FID", "ExamName", "Total", "ErrorCount", "AnswerEdCount", "RightPerCent",
                             "AnswerTH", "StartDate", "EndDate"}},
        {"exam_reinfo", {"rid", "qcid", "answer", "isok"}},
        {"Exam_ExamWay", {"WID", "WName", "WDescription", "WParentID", "WPriority"}},
        {"Exam_User", {"km", "GroupNo", "subName", "version", "Name", "Phone", "Email"}},
    };
    for (auto it = tables.cbegin(); it != tables.cend(); ++it) {
        TUniQuery query(&connection_);
        // The engine's version has no table-valued pragmas; the names are our own constants.
        query.setSQL(QStringLiteral("PRAGMA table_info(%1)").arg(it.key()));
        query.execute();
        QStringList columns;
        for (query.first(); !query.eof(); query.next())
            columns.append(query.fieldAsString(QStringLiteral("name")));
        EXPECT_EQ(columns, it.value()) << it.key().toStdString();
    }
    // The exam history's ids are given by the database.
    TUniQuery insert(&connection_);
    // Both inserts name only GID, and the last statement's select is what the query exposes
    // afterwards. An id of 2 shows that the table starts empty and that the database numbers the
    // rows.
    insert.setSQL(QStringLiteral("insert into Exam_ReQuestion (GID) values (1); insert into Exam_ReQuestion (GID) values (1);"
                                 " select max(ID) as id from Exam_ReQuestion"));
    insert.execute();
    EXPECT_EQ(insert.fieldAsString(QStringLiteral("id")), QStringLiteral("2"));
}

TEST_F(BuiltBank, UserRowIsBase64OfGbkButTheGroup)
{
    const QVariantList user = row(QStringLiteral("select * from Exam_User"),
                                  {"km", "GroupNo", "subName", "version", "Name", "Phone", "Email"});
    // km, subName and version are base64 of GBK text, while GroupNo is stored plainly; the check
    // at 375 pins the exact stored encoding, not just the round trip.
    EXPECT_EQ(decoded(user[0].toString()), QStringLiteral("kjcy"));
    EXPECT_EQ(user[1].toString(), QStringLiteral("7"));
    EXPECT_EQ(user[2].toString(), QString::fromLatin1(gbk::encode(QStringLiteral("会计从业资格考试")).toBase64()));
    EXPECT_EQ(decoded(user[2].toString()), QStringLiteral("会计从业资格考试"));
    EXPECT_EQ(decoded(user[3].toString()), QStringLiteral("1.0.0"));
    EXPECT_EQ(user[4].toString(), QString());
    // The bank holds exactly one user row.
    EXPECT_EQ(text(QStringLiteral("select count(*) from Exam_User")), QStringLiteral("1"));
}

TEST_F(BuiltBank, QuestionTextsCarryTheQuotePlaceholders)
{
    const QVariantList q = row(QStringLiteral("select * from Exam_QuesContent where QCID = ?"),
                               {"TitleText", "JsonStr", "SearchContent", "TitleHTML"}, {QStringLiteral("t-101-001")});
    // The placeholder pairs stay literal in TitleText, and TitleHTML is that same text wrapped in
    // a single paragraph.
    EXPECT_EQ(q[0].toString(), QStringLiteral("会计的基本职能是(velkorkejiA)核算(velkorkejiA)和(velkorkejiB)监督(velkorkejiB)吗？"));
    EXPECT_EQ(q[3].toString(), QStringLiteral("<p>") + q[0].toString() + QStringLiteral("</p>"));
    // The option texts inside JsonStr keep the same placeholders, and the JSON is written without
    // spaces.
    const QJsonObject json = QJsonDocument::fromJson(q[1].toString().toUtf8()).object();
    EXPECT_EQ(json.value("options").toArray().at(0).toObject().value("text").toString(),
              QStringLiteral("只有(velkorkejiA)核算(velkorkejiA)"));
    EXPECT_FALSE(q[1].toString().contains(QLatin1Char(' '))); // compact
    // Absent SearchContent is the stem and the option texts; a given one is kept.
    EXPECT_EQ(q[2].toString(), q[0].toString() + QStringLiteral("\r\n只有(velkorkejiA)核算(velkorkejiA)\r\n核算和监督\r\n预测\r\n决策"));
    // A question whose source gives SearchContent keeps it exactly as written.
    EXPECT_EQ(text(QStringLiteral("select SearchContent from Exam_QuesContent where QCID = 't-101-002'")),
              QStringLiteral("会计要素 资产 负债"));
    // A question without options has no JsonStr; it reads back as empty text whether it is stored
    // empty or as null.
    EXPECT_EQ(text(QStringLiteral("select JsonStr from Exam_QuesContent where QCID = 't-301-002'")), QString());
}

TEST_F(BuiltBank, SubQuestionsPointToTheirParentAndInheritItsPlace)
{
    TUniQuery query(&connection_);
    // Sub-questions are found by the parent's QCID in ParentID and are ordered by Priority, which
    // starts at 1 within the parent.
    query.setSQL(QStringLiteral("select QCID, QID, CID, BID, SID, TypeNo, Priority from Exam_QuesContent"
                                " where ParentID = ? order by Priority"),
                 {QStringLiteral("t-101-003")});
    query.execute();
    ASSERT_EQ(query.recordCount(), 2);
    for (int i = 0; i < 2; ++i, query.next()) {
        EXPECT_EQ(query.fieldAsString("QCID"), QStringLiteral("t-101-003-%1").arg(i + 1));
        // The four ids are joined into one string, so one comparison shows that both sons carry
        // the parent's QID, CID, BID and SID.
        EXPECT_EQ(query.fieldAsString("QID") + query.fieldAsString("CID") + query.fieldAsString("BID")
                      + query.fieldAsString("SID"),
                  QStringLiteral("110144"));
        EXPECT_EQ(query.fieldAsString("Priority"), QString::number(i + 1));
    }
    // Top-level questions have an empty-string ParentID, not null; together with the two sons they
    // make the 7 rows the connection tests count.
    EXPECT_EQ(text(QStringLiteral("select count(*) from Exam_QuesContent where ParentID = ''")), QStringLiteral("5"));
    EXPECT_EQ(text(QStringLiteral("select FileURL from Exam_QuesContent where TypeNo = 27")), QStringLiteral("voucher01"));
}

TEST_F(BuiltBank, LearnerColumnsStartEmptyAndPapersKeepTheirData)
{
    const QVariantList q = row(QStringLiteral("select * from Exam_QuesContent where QCID = 't-301-001'"),
                               {"CollRecord", "CollDate", "record", "doAnswer", "AnsROrW", "testCount",
                                "errorCount", "ErrorDate"});
    // A fresh bank has no learner history: CollRecord, AnsROrW and the counters are 0, the texts
    // are empty, and ErrorDate is null.
    EXPECT_EQ(q, (QVariantList{0, "", "", "", 0, 0, 0, QVariant()}));
    // BIDInfo is compact JSON with its keys sorted, which is how QJsonDocument writes an object.
    // The paper score 1.5 keeps its fraction.
    EXPECT_EQ(text(QStringLiteral("select BIDInfo from Exam_FixedExamination where FID = 1")),
              QStringLiteral(R"([{"BDesc":"每题1分","BID":1,"BName":"单项选择题"}])"));
    EXPECT_EQ(text(QStringLiteral("select QuesScore from Exam_FixedScore where QCID = 't-101-002'")),
              QStringLiteral("1.5"));
    EXPECT_EQ(text(QStringLiteral("select count(*) from Exam_ExamWay where WParentID = 1")), QStringLiteral("1"));
    EXPECT_EQ(text(QStringLiteral("select GetNumber from Exam_Random where QID = 3")), QStringLiteral("1"));
}

// Each case spoils the fixture source in one way; the checks must name it.
TEST(BankValidator, BadSourcesAreRefusedWithAClearMessage)
{
    // The unedited fixture source must pass with no problems, because every case below starts from
    // a copy of it.
    const BankSource good = BankSource::readFolder(bankfixture::sourceFolder());
    ASSERT_EQ(BankValidator::check(good), QStringList());

    using Edit = std::function<void(BankSource &)>;
    // QJsonArray::at returns a copy, so the question is taken out, changed and written back to the
    // same index. file indexes questionFiles and index indexes that file's questions.
    const auto editQuestion = [](int file, int index, const std::function<void(QJsonObject &)> &change) {
        return [=](BankSource &source) {
            QJsonArray &questions = source.questionFiles[file].questions;
            QJsonObject question = questions.at(index).toObject();
            change(question);
            questions[index] = question;
        };
    };
    // The same round trip goes two levels deep: QJsonObject::value also returns a copy, so both
    // the entry and the whole list are written back into bank.
    const auto editBankList = [](const char *list, int index, const char *key, QJsonValue value) {
        return [=](BankSource &source) {
            QJsonArray entries = source.bank.value(list).toArray();
            QJsonObject entry = entries.at(index).toObject();
            entry.insert(key, value);
            entries[index] = entry;
            source.bank.insert(list, entries);
        };
    };
    // Each message is matched as a substring of all the problems joined together, so some cases
    // give only the tail. The full ones show the location prefix: file, index, the QCID in
    // parentheses, and "sons[n] (id)" for a sub-question.
    const struct { const char *name; Edit edit; const char *message; } cases[] = {
        {"duplicate question id",
         editQuestion(1, 1, [](QJsonObject &q) { q.insert("QCID", "t-101-001"); }),
         "questions/kjjc.json[1] (t-101-001): QCID t-101-001 is used twice"},
        {"sub-question id used twice",
         editQuestion(1, 1, [](QJsonObject &q) { q.insert("QCID", "t-101-003-2"); }),
         "QCID t-101-003-2 is used twice"},
        {"bad id characters",
         editQuestion(0, 0, [](QJsonObject &q) { q.insert("QCID", "T 1"); }),
         "questions/kjdsh.json[0] (T 1): \"QCID\" must be a non-empty text of a-z, 0-9 and -"},
        {"unknown chapter",
         editQuestion(1, 0, [](QJsonObject &q) { q.insert("CID", 999); }),
         "questions/kjjc.json[0] (t-101-001): chapter CID 999 does not exist"},
        {"unknown section",
         editQuestion(1, 0, [](QJsonObject &q) { q.insert("BID", 77); }), "section BID 77 does not exist"},
        {"unknown score type",
         editQuestion(1, 0, [](QJsonObject &q) { q.insert("SID", 77); }), "score type SID 77 does not exist"},
        {"unknown type", editQuestion(1, 0, [](QJsonObject &q) { q.insert("TypeNo", 5); }),
         "unknown question type TypeNo 5"},
        {"type 4 at top level", editQuestion(1, 0, [](QJsonObject &q) { q.insert("TypeNo", 4); }),
         "type 4 exists only as a sub-question"},
        {"composite without sons", editQuestion(1, 2, [](QJsonObject &q) { q.remove("sons"); }),
         "composite type 9 needs sub-questions in \"sons\""},
        {"true/false inside type 9",
         editQuestion(1, 2, [](QJsonObject &q) {
             // The son is changed by the same copy-and-write-back steps, first inside sons and
             // then inside the question.
             QJsonArray sons = q.value("sons").toArray();
             QJsonObject son = sons.at(0).toObject();
             son.insert("TypeNo", 3);
             sons[0] = son;
             q.insert("sons", sons);
         }),
         "questions/kjjc.json[2] (t-101-003) sons[0] (t-101-003-1): type 3 cannot be a sub-question of type 9"},
        {"operation question without folder", editQuestion(0, 1, [](QJsonObject &q) { q.insert("FileURL", ""); }),
         "an operation question needs its folder in \"FileURL\""},
        {"id not an integer", editQuestion(0, 0, [](QJsonObject &q) { q.insert("QID", "3"); }),
         "\"QID\" must be an integer"},
        {"duplicate chapter id", editBankList("chapters", 1, "CID", 101), "bank.json: chapters[1]: CID 101 is used twice"},
        {"chapter of unknown subject", editBankList("chapters", 0, "QID", 9), "subject QID 9 does not exist"},
        {"unknown parent subject", editBankList("classes", 2, "QparentID", 8),
         "bank.json: classes[2]: parent subject QparentID 8 does not exist"},
        {"subject its own ancestor", editBankList("classes", 0, "QparentID", 1), "subject QID 1 is its own ancestor"},
        {"unknown guide parent", editBankList("guide", 1, "WParentID", 5), "parent entry WParentID 5 does not exist"},
        {"random of unknown score type", editBankList("random", 0, "SID", 42), "score type SID 42 does not exist"},
        // The paper list would show a count the practice window never reaches.
        {"paper count off", editBankList("fixedPapers", 0, "QuesCount", 5),
         "bank.json: fixedPapers[0]: \"QuesCount\" is 5, but the paper holds 2 questions"},
        {"paper question unknown",
         [](BankSource &source) {
             // The paper already holds two questions, so the appended entry is questions[2], with
             // a QCID that no question has.
             QJsonArray papers = source.bank.value("fixedPapers").toArray();
             QJsonObject paper = papers.at(0).toObject();
             QJsonArray questions = paper.value("questions").toArray();
             questions.append(QJsonObject{{"BID", 1}, {"QCID", "gone"}, {"Priority", 3}, {"QuesScore", 1}});
             paper.insert("questions", questions);
             papers[0] = paper;
             source.bank.insert("fixedPapers", papers);
         },
         "fixedPapers[0] questions[2]: question QCID \"gone\" does not exist"},
        {"no user row", [](BankSource &source) { source.bank.remove("user"); }, "\"user\" must be an object"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case edits its own copy, so edits never build up from one case to the next;
        // SCOPED_TRACE names the failing case.
        BankSource bad = good;
        c.edit(bad);
        const QStringList problems = BankValidator::check(bad);
        EXPECT_TRUE(problems.join(u'\n').contains(QString::fromUtf8(c.message)))
            << problems.join(u'\n').toStdString();
    }
}

TEST(BankSource, UnreadableFilesAreNamed)
{
    // The folder serves only as scratch space; a source folder that does not exist throws
    // BankSourceError.
    const QString folder = bankfixture::makeProgramFolder(QStringLiteral("db-badsource"));
    EXPECT_THROW(BankSource::readFolder(folder + QStringLiteral("/none")), BankSourceError);
    QDir().mkpath(folder + QStringLiteral("/src/questions"));
    // bank.json is copied intact, so the only fault is the questions file.
    QFile::copy(bankfixture::sourceFolder() + QStringLiteral("/bank.json"), folder + QStringLiteral("/src/bank.json"));
    QFile broken(folder + QStringLiteral("/src/questions/broken.json"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    // A trailing comma and an unclosed array make the JSON invalid; the error names the file
    // relative to the source folder.
    broken.write("[{\"QCID\": \"x\",}");
    broken.close();
    try {
        BankSource::readFolder(folder + QStringLiteral("/src"));
        FAIL() << "broken JSON was accepted";
    } catch (const BankSourceError &error) {
        EXPECT_TRUE(QString::fromUtf8(error.what()).startsWith(QStringLiteral("questions/broken.json: not valid JSON")))
            << error.what();
    }
}

TEST(SyntheticBank, HasExactlyTheAskedNumberOfQuestionRows)
{
    const QString folder = bankfixture::makeProgramFolder(QStringLiteral("db-synthetic"));
    // Each size is validated, written to its own file under Data and reopened with the same
    // derived key. The row count must equal the size asked for, and from 1000 rows on, five
    // distinct TypeNo values appear.
    for (int rows : {1, 25, 1003}) {
        const BankSource source = SyntheticBank::make(rows);
        ASSERT_EQ(BankValidator::check(source), QStringList());
        const QString file = folder + QStringLiteral("/Data/syn%1.db").arg(rows);
        BankWriter::write(source, file, bankfixture::derivedKey());
        TUniConnection connection;
        connection.setDatabase(file);
        connection.setEncryptionKey(bankfixture::derivedKey());
        TUniQuery query(&connection);
        query.setSQL(QStringLiteral("select count(*) as n, count(distinct TypeNo) as types from Exam_QuesContent"));
        query.execute();
        EXPECT_EQ(query.fieldAsString("n"), QString::number(rows));
        if (rows >= 1000) {
            EXPECT_EQ(query.fieldAsString("types"), QStringLiteral("5"));
        }
    }
}
