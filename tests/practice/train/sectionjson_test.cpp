// The sections JSON the question page takes, built from question rows.
#include "sectionjson.h"
#include "testenv.h"
#include "traingrading.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace {

// Builds a question row whose numeric fields are held as text. The title wraps the id so each row
// can be told apart in the output. Rows are top-level unless a parent id is given.
TQuestion questionRow(const QString &id, const QString &parent = {}, const QString &type = QStringLiteral("1"))
{
    TQuestion q;
    q.QCID = id;
    q.ParentID = parent;
    q.TypeNo = type;
    q.Difficulty = QStringLiteral("2");
    q.TitleHTML = QStringLiteral("<p>") + id + QStringLiteral("</p>");
    q.CollRecord = QStringLiteral("0");
    q.SID = QStringLiteral("1");
    q.QuesScore = QStringLiteral("0");
    q.RorW = QStringLiteral("0");
    return q;
}

// A parse failure is reported along with the offending text, but an object is still returned,
// empty in that case, so callers keep going.
QJsonObject parsed(const QString &text)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << text.toStdString();
    return document.object();
}

} // namespace

TEST(SectionJson, KeysInOrderWithSubQuestionsInSonList)
{
    // "a" is a plain top-level question, and "g" is a composite of type 9 whose two sub-questions
    // point to it through ParentID.
    QList<TQuestion> rows = {questionRow(QStringLiteral("a")), questionRow(QStringLiteral("g"), {}, QStringLiteral("9")),
                             questionRow(QStringLiteral("g-1"), QStringLiteral("g"), QStringLiteral("4")),
                             questionRow(QStringLiteral("g-2"), QStringLiteral("g"), QStringLiteral("4"))};
    // The fifth argument comes out as IsWX and the sixth as testID in every top-level question.
    const QString text = SectionJson::section(QStringLiteral("单项选择题"), QStringLiteral("说明"), 3, rows,
                                              QStringLiteral("0"), 1);
    // Keys come in a fixed order. The section's TypeNo is "9", the composite row's type, not the
    // first row's. At the top level TypeNo, Difficulty and CollRecord are bare numbers, while
    // empty fields are empty strings.
    EXPECT_TRUE(text.startsWith(QStringLiteral("{\"BID\":3,\"TypeName\":\"单项选择题\",\"Desc\":\"说明\",\"TypeNo\":\"9\","
                                               "\"List\":[{\"QCID\":\"a\",\"ParentID\":\"\",\"TypeNo\":1,\"Difficulty\":2,"
                                               "\"TitleHTML\":\"<p>a</p>\",\"TitleText\":\"\",\"rightAnswer\":\"\","
                                               "\"SearchContent\":\"\",\"Thinking\":\"\",\"JsonStr\":\"\",\"CollRecord\":0,"
                                               "\"Record\":\"\",\"IsWX\":\"0\",\"testID\":\"1\",\"doAnswer\":\"\","
                                               "\"RorW\":\"0\",\"SID\":\"1\",\"QuesScore\":\"0\",\"SonList\":[]}")))
        << text.toStdString();
    const QJsonObject section = parsed(text);
    const QJsonArray list = section.value(QStringLiteral("List")).toArray();
    // Sub-questions are not listed at the top level; they sit only in their parent's SonList.
    ASSERT_EQ(list.size(), 2);
    const QJsonArray sons = list.at(1).toObject().value(QStringLiteral("SonList")).toArray();
    ASSERT_EQ(sons.size(), 2);
    const QJsonObject son = sons.at(0).toObject();
    EXPECT_EQ(son.value(QStringLiteral("TypeNo")).toString(), QStringLiteral("4")); // quoted in sub-questions
    // Sub-questions carry a shorter set of keys than top-level questions.
    EXPECT_FALSE(son.contains(QStringLiteral("SonList")));
    EXPECT_FALSE(son.contains(QStringLiteral("Record")));
    EXPECT_FALSE(son.contains(QStringLiteral("SearchContent")));
    // A sub-question object ends with QuesScore followed by JsonStr, an order different from the
    // top-level one.
    EXPECT_TRUE(text.contains(QStringLiteral("\"QuesScore\":\"0\",\"JsonStr\":\"\"}")));
}

TEST(SectionJson, NoSectionWithoutTopLevelQuestions)
{
    // A row whose parent is absent is not top-level, so with no top-level rows no section text is
    // produced at all, not even one with an empty List.
    const QList<TQuestion> rows = {questionRow(QStringLiteral("x-1"), QStringLiteral("x"))};
    EXPECT_TRUE(SectionJson::section(QStringLiteral("s"), {}, 1, rows, QStringLiteral("0"), 0).isEmpty());
}

TEST(SectionJson, LineBreakRulesAndEscaping)
{
    const struct { const char *stored, *inPage; } cases[] = {
        {"<p>a</p>\r\n<p>b</p>", "<p>a</p><p>b</p>"}, // CR LF disappears
        {"a\nb", "a<br/>b"},                           // a lone LF becomes <br/>
        {"a\rb", "a\rb"},                              // a lone CR stays, escaped
        {"\"a\"", "\"a\""},                            // quotes arrive as they are
        {"c:\\d", "c:\\d"},                            // and backslashes too
    };
    // The title and JsonStr go through the same conversion, so each stored value is checked in
    // both.
    for (const auto &c : cases) {
        TQuestion q = questionRow(QStringLiteral("a"));
        q.TitleHTML = QString::fromUtf8(c.stored);
        q.JsonStr = QString::fromUtf8(c.stored);
        const QString text = SectionJson::section(QStringLiteral("s"), {}, 1, {q}, QStringLiteral("0"), 0);
        const QJsonObject question = parsed(text).value(QStringLiteral("List")).toArray().at(0).toObject();
        EXPECT_EQ(question.value(QStringLiteral("TitleHTML")).toString(), QString::fromUtf8(c.inPage)) << c.stored;
        EXPECT_EQ(question.value(QStringLiteral("JsonStr")).toString(), QString::fromUtf8(c.inPage)) << c.stored;
    }
    // In the raw text a quote inside JsonStr is written escaped as a backslash and quote, which is
    // why the parsed value above comes back unchanged.
    TQuestion q = questionRow(QStringLiteral("a"));
    q.JsonStr = QStringLiteral("\"a\"");
    EXPECT_TRUE(SectionJson::section(QStringLiteral("s"), {}, 1, {q}, QStringLiteral("0"), 0)
                    .contains(QStringLiteral("\"JsonStr\":\"\\\"a\\\"\"")));
}

TEST(SectionJson, ExamMergeTakesStoredAnswers)
{
    QList<TQuestion> rows = {questionRow(QStringLiteral("a")), questionRow(QStringLiteral("b")),
                             questionRow(QStringLiteral("c")), questionRow(QStringLiteral("d"))};
    rows[3].doAnswer = QStringLiteral("C");
    rows[3].RorW = QStringLiteral("1");
    const QJsonArray answers = QJsonDocument::fromJson(
        R"([{"QCID":"a","Answer":"B","IsOK":"1"},{"QCID":"b","Answer":"A","IsOK":"0"},{"QCID":"c","Answer":"","IsOK":"0"}])")
        .array();
    // With IsOK "1" the row becomes RorW "1" and takes the stored answer. With an answer and IsOK
    // "0" it becomes "2". With an empty answer it becomes "0". Rows with no matching QCID are left
    // as they are.
    SectionJson::mergeExamAnswers(rows, answers);
    EXPECT_EQ(rows[0].RorW, QStringLiteral("1"));
    EXPECT_EQ(rows[0].doAnswer, QStringLiteral("B"));
    EXPECT_EQ(rows[1].RorW, QStringLiteral("2"));
    EXPECT_EQ(rows[2].RorW, QStringLiteral("0"));
    EXPECT_EQ(rows[3].RorW, QStringLiteral("1")); // no stored answer: the row keeps its own
    EXPECT_EQ(rows[3].doAnswer, QStringLiteral("C"));
}

TEST(TrainGrading, StatementsForRightWrongAndOperationQuestions)
{
    TActionQuestion op;
    op.QCID = QStringLiteral("op");
    op.IsDo = QStringLiteral("1");
    op.IsOK = QStringLiteral("1");
    // "r" is answered right, "w" wrong with an answer holding a quote and a CR LF, and "n" not
    // done. The operation question "op" is not done on the page, but its card entry says done and
    // correct.
    const QString data = QStringLiteral(
        R"([{"type":"1","ID":"r","IsDo":"1","AnsROrW":"1","Answer":"A"},)"
        R"({"type":"2","ID":"w","IsDo":"1","AnsROrW":"2","Answer":"x\"y\r\nz"},)"
        R"({"type":"1","ID":"n","IsDo":"0","AnsROrW":"0","Answer":""},)"
        R"({"type":"27","ID":"op","IsDo":"0","AnsROrW":"0","Answer":""}])");
    const TrainGrading grading = TrainGrading::build(data, {op}, 1, QStringLiteral("2026-12-12 10:00:00"));
    ASSERT_TRUE(grading.valid);
    // Each answered question gives two statements in order, so "op" lands at index 4.
    ASSERT_EQ(grading.statements.size(), 6); // two per answered question, none for "n"
    // A right answer binds the answer, the result and the id.
    EXPECT_EQ(grading.statements[0].params, (QVariantList{QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("r")}));
    // A wrong answer also binds the time passed to build, and its statement increments errorCount.
    // The quote survives, and the CR LF is replaced as the expected text shows.
    EXPECT_EQ(grading.statements[2].params,
              (QVariantList{QStringLiteral("x\"yvelkor002z"), QStringLiteral("2026-12-12 10:00:00"), QStringLiteral("2"),
                            QStringLiteral("w")}));
    EXPECT_TRUE(grading.statements[2].sql.contains(QStringLiteral("errorCount=errorCount+1")));
    // The operation question takes the bar's result and a single blank as its answer.
    EXPECT_EQ(grading.statements[4].params, (QVariantList{QStringLiteral(" "), QStringLiteral("1"), QStringLiteral("op")}));
    // The exam answer array lists all four questions, including the one not done.
    const QJsonArray exam = QJsonDocument::fromJson(grading.examAnswerJson.toUtf8()).array();
    ASSERT_EQ(exam.size(), 4);
    EXPECT_EQ(exam[1].toObject().value(QStringLiteral("Answer")).toString(), QStringLiteral("x\"yvelkor002z"));
    EXPECT_EQ(exam[1].toObject().value(QStringLiteral("IsOK")).toString(), QStringLiteral("0"));
    // The operation question's IsOK comes from its card entry, not from the page data.
    EXPECT_EQ(exam[3].toObject().value(QStringLiteral("IsOK")).toString(), QStringLiteral("1"));
    // Each exam answer keeps the key order QCID, Answer, IsOK.
    EXPECT_TRUE(grading.examAnswerJson.startsWith(QStringLiteral("[{\"QCID\":\"r\",\"Answer\":\"A\",\"IsOK\":\"1\"}")));

    TPracticeInfo info;
    info.sections.resize(1);
    for (const char *id : {"r", "w", "n"}) {
        TActionQuestion entry;
        entry.QCID = QString::fromLatin1(id);
        entry.IsDo = entry.IsOK = QStringLiteral("0");
        info.sections[0].QuesList.append(entry);
    }
    // Card entries are matched by QCID: "r" becomes correct, "w" becomes done and wrong, and "n"
    // stays not done.
    grading.applyTo(info);
    EXPECT_EQ(info.sections[0].QuesList[0].IsOK, QStringLiteral("1"));
    EXPECT_EQ(info.sections[0].QuesList[1].IsDo, QStringLiteral("1"));
    EXPECT_EQ(info.sections[0].QuesList[1].IsOK, QStringLiteral("0"));
    EXPECT_EQ(info.sections[0].QuesList[2].IsDo, QStringLiteral("0"));

    // Text that parses as an object rather than an array gives an invalid grading.
    EXPECT_FALSE(TrainGrading::build(QStringLiteral("{\"a\":1}"), {}, 0, {}).valid);
}

// Numbers stored as text go to the page unquoted; whatever the bank holds,
// the page still gets JSON it can read.
TEST(SectionJson, StoredNumbersThatJsonCannotSpellStayReadable)
{
    // Difficulty and CollRecord must reach the page as JSON numbers. Text JSON cannot write as a
    // number (nan, inf) becomes null, a leading plus or a missing leading zero still reads as a
    // number, and non-numeric text becomes 0.
    const struct
    {
        QString stored;
        QJsonValue expected;
    } cases[] = {
        {QStringLiteral("nan"), QJsonValue::Null}, {QStringLiteral("inf"), QJsonValue::Null},
        {QStringLiteral("-inf"), QJsonValue::Null}, {QStringLiteral("+2"), 2},
        {QStringLiteral(".5"), 0.5},            {QStringLiteral("3"), 3},
        {QStringLiteral("abc"), 0},
    };
    for (const auto &c : cases) {
        TQuestion q = questionRow(QStringLiteral("a"));
        q.Difficulty = c.stored;
        q.CollRecord = c.stored;
        const QJsonObject section = parsed(SectionJson::section(QStringLiteral("单项选择题"), QString(), 3, {q},
                                                                QStringLiteral("0"), 1));
        const QJsonObject question = section.value(QStringLiteral("List")).toArray().at(0).toObject();
        EXPECT_EQ(question.value(QStringLiteral("Difficulty")), c.expected) << c.stored.toStdString();
        EXPECT_EQ(question.value(QStringLiteral("CollRecord")), c.expected) << c.stored.toStdString();
    }
}
