/*
 * Builds the text the question preview page receives through its load() call. questionJson reads a
 * question and its direct sub-questions from Exam_QuesContent and assembles a JSON object by hand.
 * loadScript then wraps that text, together with the display settings, into one script call. Every
 * object is a flat list of key/value pairs joined in the order its Members vector lists them.
 * Values come from the current row of a TUniQuery as strings and are either quoted or passed
 * through JsonText::bare.
 */
#include "stczpreview.h"

#include "ctl.h"
#include "dbctrl.h"
#include "displaysettings.h"
#include "jsontext.h"
#include "uniquery.h"

#include <QStringList>
#include <utility>
#include <vector>

namespace stczpreview {

namespace {

using Members = std::vector<std::pair<const char *, QString>>;

// Joins the pairs as key:value with commas inside braces, and an empty list gives "{}". Values are
// inserted as they stand, so each caller must already have made them valid JSON text.
QString object(const Members &members)
{
    QStringList parts;
    for (const auto &[key, value] : members)
        parts.append(JsonText::quote(QLatin1String(key)) + QLatin1Char(':') + value);
    return QLatin1Char('{') + parts.join(QLatin1Char(',')) + QLatin1Char('}');
}

// Reads the named column of the query's current row, so the query must be positioned on a row.
QString text(const TUniQuery &row, const char *column)
{
    return row.fieldAsString(QLatin1String(column));
}

QString quoted(const TUniQuery &row, const char *column)
{
    return JsonText::quote(text(row, column));
}

// One entry of SonList, taken from the current row; the two counts go through JsonText::bare
// instead of being quoted.
QString sonObject(const TUniQuery &row)
{
    return object({
        {"dataType", JsonText::quote(QStringLiteral("1"))},
        {"QCID", quoted(row, "QCID")},
        {"ParentID", quoted(row, "ParentID")},
        {"TypeNo", quoted(row, "TypeNo")},
        {"Difficulty", quoted(row, "Difficulty")},
        {"TitleHTML", quoted(row, "TitleHTML")},
        {"TitleText", quoted(row, "TitleText")},
        {"rightAnswer", quoted(row, "rightAnswer")},
        {"Thinking", quoted(row, "Thinking")},
        {"JsonStr", quoted(row, "JsonStr")},
        {"testCount", JsonText::bare(text(row, "testCount"))},
        {"errorCount", JsonText::bare(text(row, "errorCount"))},
    });
}

// SonList must already be array text such as "[]" or "[{...},{...}]", since it is inserted without
// quoting.
QString topObject(const TUniQuery &row, const QString &SonList)
{
    QString search = text(row, "SearchContent");
    // Carriage returns and line feeds are stripped before quoting, so the search text reaches the
    // page on one line.
    search.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    return object({
        {"dataType", JsonText::quote(QStringLiteral("1"))},
        {"QCID", quoted(row, "QCID")},
        {"ParentID", quoted(row, "ParentID")},
        {"TypeNo", JsonText::bare(text(row, "TypeNo"))},
        {"Difficulty", JsonText::bare(text(row, "Difficulty"))},
        {"TitleHTML", quoted(row, "TitleHTML")},
        {"TitleText", quoted(row, "TitleText")},
        {"rightAnswer", quoted(row, "rightAnswer")},
        {"SearchContent", JsonText::quote(search)},
        {"Thinking", quoted(row, "Thinking")},
        {"JsonStr", quoted(row, "JsonStr")},
        {"CollRecord", JsonText::bare(text(row, "CollRecord"))},
        {"Record", quoted(row, "record")},
        {"doAnswer", quoted(row, "doAnswer")},
        {"RorW", quoted(row, "AnsROrW")},
        {"testCount", JsonText::bare(text(row, "testCount"))},
        {"errorCount", JsonText::bare(text(row, "errorCount"))},
        {"SonList", SonList},
    });
}

} // namespace

QString questionJson(const QString &QCID)
{
    // The query uses the bank connection when the control form exists, and no connection
    // otherwise.
    TUniQuery query(DbCtrlForm ? &DbCtrlForm->UniCtn : nullptr);
    // The sub-questions are read first and turned into text, because the same query object is then
    // reused for the parent row.
    ctl->execSQL(query, QStringLiteral("select * from Exam_QuesContent where ParentID=? order by Priority asc"),
                 {QCID});
    QStringList sons;
    // The active() check keeps a query that failed to open from being read; with no sub-questions
    // SonList becomes "[]".
    for (query.first(); query.active() && !query.eof(); query.next())
        sons.append(sonObject(query));
    ctl->execSQL(query, QStringLiteral("select * from Exam_QuesContent where QCID=?"), {QCID});
    // A QCID that matches no row gives the literal null, and the sub-questions read above are
    // discarded.
    if (!query.active() || query.eof())
        return QStringLiteral("null");
    return topObject(query, QLatin1Char('[') + sons.join(QLatin1Char(',')) + QLatin1Char(']'));
}

QString loadScript(const QString &json)
{
    // The json is inserted raw and the three settings are quoted. The multi-argument arg()
    // substitutes in one pass, so a "%1" inside the question text is not expanded again.
    return QStringLiteral("load(%1,%2,%3,%4);")
        .arg(json, JsonText::quote(displaysettings::fontSize()), JsonText::quote(displaysettings::colour()),
             JsonText::quote(displaysettings::font()));
}

} // namespace stczpreview
