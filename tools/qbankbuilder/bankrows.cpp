/*
 * Turns a question bank, made of a JSON object plus question files, into a list of SQL insert
 * statements, each with its text and bound values. insertStatements emits the user row first, then
 * the simple tables, then the fixed papers with their per-question scores, and finally every
 * question file in order. Each question is followed by its sub-questions. Text fields pass through
 * withQuotePlaceholders, most user fields are GBK-encoded and wrapped in Base64, and numbers are
 * read through number so that missing values become nulls.
 */
#include "bankrows.h"

#include "gbk.h"

#include <QJsonDocument>

namespace bankrows {
namespace {

QString base64Gbk(const QString &text)
{
    // Encodes the text as GBK bytes and stores them as a Base64 string, so the column holds only
    // ASCII.
    return QString::fromLatin1(gbk::encode(text).toBase64());
}

// Returns a null QVariant for a missing or non-numeric key. A whole number becomes qint64 so it
// binds as an integer: 3.0 gives 3, while 2.5 stays a double.
QVariant number(const QJsonObject &object, const QString &key)
{
    const QJsonValue value = object.value(key);
    if (!value.isDouble())
        return QVariant();
    const double d = value.toDouble();
    if (d == double(qint64(d)))
        return QVariant(qint64(d));
    return QVariant(d);
}

QString textOf(const QJsonObject &object, const QString &key)
{
    // A missing or non-string value gives an empty string, not null.
    return object.value(key).toString();
}

// Replaces the quotes in every string of a JSON tree, recursing through arrays and object values.
// Keys, numbers, booleans and nulls are left as they are.
QJsonValue placeholdersInside(const QJsonValue &value)
{
    if (value.isString())
        return withQuotePlaceholders(value.toString());
    if (value.isArray()) {
        QJsonArray array;
        for (const QJsonValue &item : value.toArray())
            array.append(placeholdersInside(item));
        return array;
    }
    if (value.isObject()) {
        QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it)
            it.value() = placeholdersInside(it.value());
        return object;
    }
    return value;
}

// Joins the text of each entry in the options array with CRLF. Gives an empty string when there is
// no options array.
QString optionTexts(const QJsonValue &json)
{
    QStringList texts;
    for (const QJsonValue &option : json.toObject().value(QStringLiteral("options")).toArray())
        texts.append(option.toObject().value(QStringLiteral("text")).toString());
    return texts.join(QStringLiteral("\r\n"));
}

void addUser(const QJsonObject &user, SqlStatementList &out)
{
    // GroupNo is stored as plain text; every other user column is GBK-encoded and wrapped in
    // Base64.
    out.append({QStringLiteral("insert into Exam_User (km, GroupNo, subName, version, Name, Phone, Email)"
                               " values (?, ?, ?, ?, ?, ?, ?)"),
                {base64Gbk(textOf(user, QStringLiteral("km"))), textOf(user, QStringLiteral("GroupNo")),
                 base64Gbk(textOf(user, QStringLiteral("subName"))), base64Gbk(textOf(user, QStringLiteral("version"))),
                 base64Gbk(textOf(user, QStringLiteral("Name"))), base64Gbk(textOf(user, QStringLiteral("Phone"))),
                 base64Gbk(textOf(user, QStringLiteral("Email")))}});
}

// Rows of a simple table: one insert per object, the columns named by keys.
void addTable(const QJsonArray &entries, const QString &table, const QStringList &columns, SqlStatementList &out)
{
    // One statement text serves all rows. For example, with columns QID, SID and GetNumber it
    // reads: insert into Exam_Random (QID, SID, GetNumber) values (?, ?, ?).
    const QString sql = QStringLiteral("insert into %1 (%2) values (%3)")
                            .arg(table, columns.join(QStringLiteral(", ")),
                                 QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
    for (const QJsonValue &entry : entries) {
        const QJsonObject object = entry.toObject();
        QVariantList values;
        for (const QString &column : columns) {
            const QJsonValue value = object.value(column);
            // Strings bind as text; anything else goes through number, so a missing column binds
            // null.
            values.append(value.isString() ? QVariant(value.toString()) : number(object, column));
        }
        out.append({sql, values});
    }
}

void addPapers(const QJsonArray &papers, SqlStatementList &out)
{
    for (const QJsonValue &entry : papers) {
        const QJsonObject paper = entry.toObject();
        const QString bidInfo = QString::fromUtf8(
            QJsonDocument(paper.value(QStringLiteral("BIDInfo")).toArray()).toJson(QJsonDocument::Compact));
        out.append({QStringLiteral("insert into Exam_FixedExamination (FID, Name, QuesCount, CID, BIDInfo)"
                                   " values (?, ?, ?, ?, ?)"),
                    {number(paper, QStringLiteral("FID")), textOf(paper, QStringLiteral("Name")),
                     number(paper, QStringLiteral("QuesCount")), number(paper, QStringLiteral("CID")), bidInfo}});
        // Each score row repeats the paper's FID, which links it back to the paper row emitted
        // just before.
        for (const QJsonValue &question : paper.value(QStringLiteral("questions")).toArray()) {
            const QJsonObject q = question.toObject();
            out.append({QStringLiteral("insert into Exam_FixedScore (FID, BID, QCID, Priority, QuesScore)"
                                       " values (?, ?, ?, ?, ?)"),
                        {number(paper, QStringLiteral("FID")), number(q, QStringLiteral("BID")),
                         textOf(q, QStringLiteral("QCID")), number(q, QStringLiteral("Priority")),
                         number(q, QStringLiteral("QuesScore"))}});
        }
    }
}

void addQuestion(const QJsonObject &question, const QJsonObject *parent, int priority, SqlStatementList &out)
{
    // A sub-question missing QID, CID, BID or SID takes its parent's value. Top-level questions
    // have no parent and use only their own values.
    const auto inherited = [&](const QString &key) {
        return (parent && !question.contains(key)) ? number(*parent, key) : number(question, key);
    };
    const QJsonValue json = question.value(QStringLiteral("JsonStr"));
    // Only an object JsonStr is stored, after its strings get quote placeholders; any other value
    // binds an empty string.
    const QString jsonText = json.isObject()
        ? QString::fromUtf8(QJsonDocument(placeholdersInside(json).toObject()).toJson(QJsonDocument::Compact))
        : QString();
    QString search = textOf(question, QStringLiteral("SearchContent"));
    // Without an explicit SearchContent, the search text is the title text, followed by CRLF and
    // the option texts when there are any. Quote placeholders are applied to the whole result
    // afterwards.
    if (!question.contains(QStringLiteral("SearchContent"))) {
        const QString options = optionTexts(json);
        search = textOf(question, QStringLiteral("TitleText"))
            + (options.isEmpty() ? QString() : QStringLiteral("\r\n") + options);
    }
    out.append({QStringLiteral(
                    "insert into Exam_QuesContent (QCID, QID, CID, BID, SID, TypeNo, ParentID, Priority,"
                    " Difficulty, TitleHTML, TitleText, rightAnswer, Thinking, SearchContent, JsonStr, FileURL)"
                    " values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {textOf(question, QStringLiteral("QCID")), inherited(QStringLiteral("QID")),
                 inherited(QStringLiteral("CID")), inherited(QStringLiteral("BID")), inherited(QStringLiteral("SID")),
                 number(question, QStringLiteral("TypeNo")),
                 parent ? textOf(*parent, QStringLiteral("QCID")) : QString(),
                 (parent && !question.contains(QStringLiteral("Priority"))) ? QVariant(priority)
                                                                     : number(question, QStringLiteral("Priority")),
                 number(question, QStringLiteral("Difficulty")),
                 withQuotePlaceholders(textOf(question, QStringLiteral("TitleHTML"))),
                 withQuotePlaceholders(textOf(question, QStringLiteral("TitleText"))),
                 withQuotePlaceholders(textOf(question, QStringLiteral("rightAnswer"))),
                 withQuotePlaceholders(textOf(question, QStringLiteral("Thinking"))),
                 withQuotePlaceholders(search), jsonText, textOf(question, QStringLiteral("FileURL"))}});
    // Sub-questions are emitted after their parent's row, depth first, with this question passed
    // as their parent.
    const QJsonArray sons = question.value(QStringLiteral("sons")).toArray();
    for (qsizetype i = 0; i < sons.size(); ++i)
        addQuestion(sons.at(i).toObject(), &question, int(i + 1), out);
}

} // namespace

// Single quotes and double quotes each become a different fixed token, and everything else stays.
// The tokens contain no quotes, so the two replacements cannot interfere with each other.
QString withQuotePlaceholders(const QString &text)
{
    QString result = text;
    result.replace(QLatin1Char('\''), QStringLiteral("(velkorkejiA)"));
    result.replace(QLatin1Char('"'), QStringLiteral("(velkorkejiB)"));
    return result;
}

SqlStatementList insertStatements(const BankSource &source)
{
    // A missing section yields an empty array and adds no rows. The user row is always emitted,
    // with empty fields if the user object is absent.
    const QJsonObject &bank = source.bank;
    SqlStatementList out;
    addUser(bank.value(QStringLiteral("user")).toObject(), out);
    addTable(bank.value(QStringLiteral("classes")).toArray(), QStringLiteral("Exam_QuestionClass"),
             {QStringLiteral("QID"), QStringLiteral("QName"), QStringLiteral("Qdescription"), QStringLiteral("QparentID"),
              QStringLiteral("QPriority"), QStringLiteral("CSPriority"), QStringLiteral("Qkm")}, out);
    addTable(bank.value(QStringLiteral("chapters")).toArray(), QStringLiteral("Exam_QuestionChapter"),
             {QStringLiteral("CID"), QStringLiteral("CName"), QStringLiteral("QID"), QStringLiteral("CPriority")}, out);
    addTable(bank.value(QStringLiteral("scoreTypes")).toArray(), QStringLiteral("Exam_ScoreOfQues"),
             {QStringLiteral("SID"), QStringLiteral("Sname"), QStringLiteral("Score"), QStringLiteral("Type"),
              QStringLiteral("Type2"), QStringLiteral("Priority"), QStringLiteral("GetNumber")}, out);
    addTable(bank.value(QStringLiteral("bigSections")).toArray(), QStringLiteral("Exam_DescOfBigQues"),
             {QStringLiteral("BID"), QStringLiteral("BigType"), QStringLiteral("BigDesc"), QStringLiteral("Priority")}, out);
    addTable(bank.value(QStringLiteral("random")).toArray(), QStringLiteral("Exam_Random"),
             {QStringLiteral("QID"), QStringLiteral("SID"), QStringLiteral("GetNumber")}, out);
    addTable(bank.value(QStringLiteral("guide")).toArray(), QStringLiteral("Exam_ExamWay"),
             {QStringLiteral("WID"), QStringLiteral("WName"), QStringLiteral("WDescription"),
              QStringLiteral("WParentID"), QStringLiteral("WPriority")}, out);
    addPapers(bank.value(QStringLiteral("fixedPapers")).toArray(), out);
    // Questions keep the order of their files and their order within each file.
    for (const BankSource::QuestionFile &file : source.questionFiles)
        for (const QJsonValue &question : file.questions)
            addQuestion(question.toObject(), nullptr, 0, out);
    return out;
}

} // namespace bankrows
