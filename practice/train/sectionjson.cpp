/*
 * Reads question rows from a query and writes them as JSON text by hand. readQuestion maps the
 * columns onto TQuestion, and mergeExamAnswers lays an exam's stored answers over the rows.
 * section then emits the top-level rows, each carrying its children in SonList. Text values pass
 * through lineRule and JsonText::quote, while a few numeric fields go through JsonText::bare.
 */
#include "sectionjson.h"

#include "jsontext.h"
#include "uniquery.h"

#include <QJsonObject>

namespace {

// A missing column gives an empty string instead of an error, so queries with fewer columns still
// load.
QString field(const TUniQuery &query, const QString &name)
{
    return query.hasField(name) ? query.fieldAsString(name) : QString();
}

// Removes every CR and LF, so lines run together with no separator.
QString withoutBreaks(QString text)
{
    text.remove(QStringLiteral("\r\n"));
    text.remove(QLatin1Char('\r'));
    text.remove(QLatin1Char('\n'));
    return text;
}

// "key":"value" with the line rule applied to the value.
QString text(const char *key, const QString &value)
{
    // Because of lineRule, a value of "a\nb" is written as "a<br/>b".
    return QLatin1Char('"') + QLatin1String(key) + QStringLiteral("\":") + JsonText::quote(SectionJson::lineRule(value));
}

QString number(const char *key, const QString &value)
{
    return QLatin1Char('"') + QLatin1String(key) + QStringLiteral("\":") + JsonText::bare(value);
}

} // namespace

// Copies the query's current row into a TQuestion. Every missing column gives an empty value,
// except QuesScore, which defaults to "0".
TQuestion SectionJson::readQuestion(const TUniQuery &query)
{
    TQuestion q;
    q.QCID = field(query, QStringLiteral("QCID"));
    q.TypeNo = field(query, QStringLiteral("TypeNo"));
    q.ParentID = field(query, QStringLiteral("ParentID"));
    q.Difficulty = field(query, QStringLiteral("Difficulty"));
    q.TitleHTML = field(query, QStringLiteral("TitleHTML"));
    q.TitleText = field(query, QStringLiteral("TitleText"));
    q.rightAnswer = field(query, QStringLiteral("rightAnswer"));
    q.Thinking = field(query, QStringLiteral("Thinking"));
    q.CollRecord = field(query, QStringLiteral("CollRecord"));
    // The search text loses all its breaks here, before lineRule sees it.
    q.SearchContent = withoutBreaks(field(query, QStringLiteral("SearchContent")));
    // The query's record column becomes QRecord, and below, AnsROrW becomes RorW.
    q.QRecord = field(query, QStringLiteral("record"));
    q.JsonStr = field(query, QStringLiteral("JsonStr"));
    q.doAnswer = field(query, QStringLiteral("doAnswer"));
    q.RorW = field(query, QStringLiteral("AnsROrW"));
    q.SID = field(query, QStringLiteral("SID"));
    q.FileURL = field(query, QStringLiteral("FileURL"));
    q.QuesScore = query.hasField(QStringLiteral("QuesScore")) ? query.fieldAsString(QStringLiteral("QuesScore"))
                                                              : QStringLiteral("0");
    return q;
}

// For each row, the first answer with the same QCID sets doAnswer and RorW, and rows without a
// match keep their values. RorW is 0 for an empty answer, 1 when IsOK is "1", and 2 otherwise. For
// example, Answer "A" with IsOK "0" gives RorW 2.
void SectionJson::mergeExamAnswers(QList<TQuestion> &rows, const QJsonArray &answers)
{
    for (TQuestion &row : rows) {
        for (const auto &value : answers) {
            const QJsonObject answer = value.toObject();
            if (answer.value(QStringLiteral("QCID")).toString() != row.QCID)
                continue;
            const QString given = answer.value(QStringLiteral("Answer")).toString();
            row.RorW = given.isEmpty() ? QStringLiteral("0")
                       : answer.value(QStringLiteral("IsOK")).toString() == QLatin1String("1") ? QStringLiteral("1")
                                                                                                : QStringLiteral("2");
            row.doAnswer = given;
            break;
        }
    }
}

// A CRLF pair is removed outright, a lone LF becomes <br/>, and a lone CR stays. For example,
// "a\r\nb\nc" gives "ab<br/>c".
QString SectionJson::lineRule(const QString &text)
{
    QString out = text;
    out.remove(QStringLiteral("\r\n"));
    out.replace(QLatin1Char('\n'), QStringLiteral("<br/>"));
    return out;
}

// A child question. Every field, including TypeNo and testID, is written as a quoted string.
QString SectionJson::subObject(const TQuestion &q, const QString &isWX, int testID)
{
    const QStringList parts = {
        text("QCID", q.QCID), text("ParentID", q.ParentID), text("TypeNo", q.TypeNo),
        text("Difficulty", q.Difficulty), text("TitleHTML", q.TitleHTML), text("TitleText", q.TitleText),
        text("rightAnswer", q.rightAnswer), text("Thinking", q.Thinking), text("IsWX", isWX),
        text("testID", QString::number(testID)), text("doAnswer", q.doAnswer), text("RorW", q.RorW),
        text("SID", q.SID), text("QuesScore", q.QuesScore), text("JsonStr", q.JsonStr)};
    return QLatin1Char('{') + parts.join(QLatin1Char(',')) + QLatin1Char('}');
}

// A top-level question. TypeNo, Difficulty and CollRecord are written as bare numbers, and
// unparsable values in them become 0.
QString SectionJson::topObject(const TQuestion &q, const QList<TQuestion> &rows, const QString &isWX, int testID)
{
    QStringList sons;
    // Children are the rows whose ParentID equals this QCID, kept in row order. Rows with an empty
    // ParentID never count as children.
    for (const TQuestion &row : rows)
        if (!row.ParentID.isEmpty() && row.ParentID == q.QCID)
            sons.append(subObject(row, isWX, testID));
    const QStringList parts = {
        text("QCID", q.QCID), text("ParentID", q.ParentID), number("TypeNo", q.TypeNo),
        number("Difficulty", q.Difficulty), text("TitleHTML", q.TitleHTML), text("TitleText", q.TitleText),
        text("rightAnswer", q.rightAnswer), text("SearchContent", q.SearchContent), text("Thinking", q.Thinking),
        text("JsonStr", q.JsonStr), number("CollRecord", q.CollRecord), text("Record", q.QRecord),
        text("IsWX", isWX), text("testID", QString::number(testID)), text("doAnswer", q.doAnswer),
        text("RorW", q.RorW), text("SID", q.SID), text("QuesScore", q.QuesScore),
        QStringLiteral("\"SonList\":[") + sons.join(QLatin1Char(',')) + QLatin1Char(']')};
    return QLatin1Char('{') + parts.join(QLatin1Char(',')) + QLatin1Char('}');
}

// Only rows without a ParentID become list entries, and their children are nested by topObject.
// The section's TypeNo is that of the last such row. With no top-level row, the result is an empty
// string, not an empty section.
QString SectionJson::section(const QString &TypeName, const QString &Desc, int BID, const QList<TQuestion> &rows,
                             const QString &isWX, int testID)
{
    QStringList list;
    QString lastTypeNo;
    for (const TQuestion &row : rows) {
        if (!row.ParentID.isEmpty())
            continue;
        list.append(topObject(row, rows, isWX, testID));
        lastTypeNo = row.TypeNo;
    }
    if (list.isEmpty())
        return {};
    return QStringLiteral("{\"BID\":") + QString::number(BID) + QStringLiteral(",\"TypeName\":")
           + JsonText::quote(TypeName) + QStringLiteral(",\"Desc\":") + JsonText::quote(Desc)
           + QStringLiteral(",\"TypeNo\":") + JsonText::quote(lastTypeNo) + QStringLiteral(",\"List\":[")
           + list.join(QLatin1Char(',')) + QStringLiteral("]}");
}
