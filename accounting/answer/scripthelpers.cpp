/*
 * Offers answer scripts text, number and date routines that they call as plain global functions.
 * install registers the object as __helpers and adds a forwarding global function for each method
 * declared from this class onward. Routines report bad input through fail, which asks the owning
 * engine to raise a script exception, and then still return a fallback value. Dates arrive as
 * QDateTime and are read in local time. DataSet forwards to the lookup the host sets.
 */
#include "scripthelpers.h"
#include "fieldvalue.h"
#include "gbk.h"
#include "generalnumber.h"

#include <QJSEngine>
#include <QMetaMethod>
#include <QRegularExpression>
#include <cmath>

void ScriptHelpers::install(QJSEngine &engine)
{
    QJSValue global = engine.globalObject();
    const QJSValue self = engine.newQObject(this);
    global.setProperty(QStringLiteral("__helpers"), self);
    const QMetaObject *meta = metaObject();
    // Starting at methodOffset skips QObject's own methods such as deleteLater, so only the helper
    // routines become globals.
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
        const QString name = QString::fromLatin1(meta->method(i).name());
        // A name already on the global object is left as it is. An overloaded routine gets one
        // wrapper, which serves every overload because it forwards all arguments.
        if (global.hasOwnProperty(name))
            continue;
        // A plain function that forwards all its arguments, so scripts call the
        // routines without an object in front.
        global.setProperty(name, engine.evaluate(QStringLiteral("(function () { return __helpers.%1.apply(__helpers, "
                                                                "arguments); })")
                                                     .arg(name)));
    }
}

void ScriptHelpers::fail(const QString &message) const
{
    // Without an owning engine nothing is raised, and the caller's fallback value comes back as an
    // ordinary result.
    if (QJSEngine *engine = qjsEngine(this))
        engine->throwError(message);
}

QString ScriptHelpers::Trim(const QString &text) const
{
    return text.trimmed();
}

QString ScriptHelpers::UpperCase(const QString &text) const
{
    return text.toUpper();
}

QString ScriptHelpers::LowerCase(const QString &text) const
{
    return text.toLower();
}

QString ScriptHelpers::Copy(const QString &text, int index, int count) const
{
    // Indexing is 1-based, and an index below 1 counts as 1: Copy("abcdef", 0, 2) gives "ab". A
    // start past the end, or a count of zero or less, gives empty text.
    const int start = std::max(index, 1) - 1;
    if (start >= text.size() || count <= 0)
        return QString();
    return text.mid(start, count);
}

int ScriptHelpers::Pos(const QString &sub, const QString &text) const
{
    // indexOf gives -1 when sub is absent, so not found is 0; an empty sub gives 1.
    return int(text.indexOf(sub)) + 1;
}

int ScriptHelpers::Length(const QString &text) const
{
    return int(text.size());
}

QString ScriptHelpers::IntToStr(double value) const
{
    // Truncates toward zero, so -2.7 gives "-2".
    return QString::number(static_cast<qint64>(std::trunc(value)));
}

int ScriptHelpers::StrToInt(const QString &text) const
{
    bool ok = false;
    // Blanks at the ends are allowed. When parsing fails, the routine raises and returns 0, which
    // is what toInt leaves on failure.
    const int value = text.trimmed().toInt(&ok);
    if (!ok)
        fail(QStringLiteral("'%1' is not a valid integer value").arg(text));
    return value;
}

QString ScriptHelpers::FloatToStr(double value) const
{
    return generalnumber::format(value);
}

double ScriptHelpers::StrToFloat(const QString &text) const
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok)
        fail(QStringLiteral("'%1' is not a valid floating point value").arg(text));
    return value;
}

namespace {

// Puts a comma before each group of three digits counted from the right: "1234567" gives
// "1,234,567".
QString groupThousands(const QString &digits)
{
    QString grouped;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            grouped += QLatin1Char(',');
        grouped += digits[i];
    }
    return grouped;
}

} // namespace

QString ScriptHelpers::FormatFloat(const QString &format, double value) const
{
    // Only the text after the first point sets the decimals: "0" places are always shown, "#"
    // places only when not zero. With "#,##0.0#", 3.1 prints as 3.10 and loses the trailing zero
    // to give 3.1, while 3 gives 3.00 and stops at 3.0.
    const qsizetype point = format.indexOf(QLatin1Char('.'));
    const QString decimals = point < 0 ? QString() : format.mid(point + 1);
    const int maxDecimals = int(decimals.count(QLatin1Char('0')) + decimals.count(QLatin1Char('#')));
    const int minDecimals = int(decimals.count(QLatin1Char('0')));
    QString text = QString::number(std::fabs(value), 'f', maxDecimals);
    while (maxDecimals > minDecimals && text.endsWith(QLatin1Char('0'))
           && text.size() - text.indexOf(QLatin1Char('.')) - 1 > minDecimals)
        text.chop(1);
    // A point left bare by the chopping goes too: with "0.#", 3 goes from "3.0" to "3." to "3".
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    const qsizetype dot = text.indexOf(QLatin1Char('.'));
    QString whole = dot < 0 ? text : text.left(dot);
    const QString fraction = dot < 0 ? QString() : text.mid(dot);
    // A comma anywhere before the point asks for grouping. The whole part is otherwise not padded,
    // so "0" and "###" print it alike.
    if (format.left(point < 0 ? format.size() : point).contains(QLatin1Char(',')))
        whole = groupThousands(whole);
    // The sign is added only when a nonzero digit remains, so -0.004 with "0.00" gives "0.00", not
    // "-0.00".
    const bool negative = value < 0 && (whole + fraction).contains(QRegularExpression(QStringLiteral("[1-9]")));
    return (negative ? QStringLiteral("-") : QString()) + whole + fraction;
}

QString ScriptHelpers::DateToStr(const QDateTime &date) const
{
    // The date part is taken in local time, matching the local-midnight dates that ScriptField and
    // StrToDate produce.
    return fieldvalue::dateText(date.toLocalTime().date());
}

QDateTime ScriptHelpers::StrToDate(const QString &text) const
{
    const QDate date = fieldvalue::parseDate(text.trimmed());
    if (!date.isValid()) {
        fail(QStringLiteral("'%1' is not a valid date").arg(text));
        // The invalid value follows the raised error.
        return QDateTime();
    }
    return QDateTime(date, QTime(0, 0), Qt::LocalTime);
}

QString ScriptHelpers::FormatDateTime(const QString &format, const QDateTime &date) const
{
    const QDateTime local = date.toLocalTime();
    struct Token { const char *text; QString (*render)(const QDateTime &); };
    // The first matching entry wins, so longer tokens stand before their prefixes (yyyy before yy,
    // mm before m). Matching ignores letter case. "mm" is always the month, and the minute is
    // "nn". Characters that start no token are copied one by one, so "yyyy-mm-dd" keeps its
    // dashes.
    static const Token tokens[] = {
        {"yyyy", [](const QDateTime &d) { return QString::number(d.date().year()); }},
        {"yy", [](const QDateTime &d) { return QStringLiteral("%1").arg(d.date().year() % 100, 2, 10, QLatin1Char('0')); }},
        {"mm", [](const QDateTime &d) { return QStringLiteral("%1").arg(d.date().month(), 2, 10, QLatin1Char('0')); }},
        {"m", [](const QDateTime &d) { return QString::number(d.date().month()); }},
        {"dd", [](const QDateTime &d) { return QStringLiteral("%1").arg(d.date().day(), 2, 10, QLatin1Char('0')); }},
        {"d", [](const QDateTime &d) { return QString::number(d.date().day()); }},
        {"hh", [](const QDateTime &d) { return QStringLiteral("%1").arg(d.time().hour(), 2, 10, QLatin1Char('0')); }},
        {"h", [](const QDateTime &d) { return QString::number(d.time().hour()); }},
        {"nn", [](const QDateTime &d) { return QStringLiteral("%1").arg(d.time().minute(), 2, 10, QLatin1Char('0')); }},
        {"n", [](const QDateTime &d) { return QString::number(d.time().minute()); }},
        {"ss", [](const QDateTime &d) { return QStringLiteral("%1").arg(d.time().second(), 2, 10, QLatin1Char('0')); }},
        {"s", [](const QDateTime &d) { return QString::number(d.time().second()); }},
    };
    QString result;
    qsizetype i = 0;
    while (i < format.size()) {
        const Token *match = nullptr;
        for (const Token &token : tokens) {
            if (QStringView(format).mid(i).startsWith(QLatin1String(token.text), Qt::CaseInsensitive)) {
                match = &token;
                break;
            }
        }
        if (match) {
            result += match->render(local);
            i += qsizetype(qstrlen(match->text));
        } else {
            result += format[i++];
        }
    }
    return result;
}

int ScriptHelpers::YearOf(const QDateTime &date) const
{
    // YearOf, MonthOf and DayOf all read the calendar day in local time.
    return date.toLocalTime().date().year();
}

int ScriptHelpers::MonthOf(const QDateTime &date) const
{
    return date.toLocalTime().date().month();
}

int ScriptHelpers::DayOf(const QDateTime &date) const
{
    return date.toLocalTime().date().day();
}

QObject *ScriptHelpers::DataSet(const QString &name) const
{
    // Without a lookup, every name gives null. The host's lookup builds a new read-only copy on
    // each call.
    return lookup_ ? lookup_(name) : nullptr;
}

int ScriptHelpers::AnsiLength(const QString &text) const
{
    // Counts GBK bytes, so a Chinese character counts 2 and an ASCII letter 1.
    return int(gbk::encode(text).size());
}

QString ScriptHelpers::StringReplace(const QString &text, const QString &from, const QString &to,
                                     const QJSValue &flags) const
{
    bool all = false;
    Qt::CaseSensitivity sensitivity = Qt::CaseSensitive;
    // A non-array flags argument, including an omitted one, means a case-sensitive replacement of
    // the first match. An unknown flag raises, but the loop goes on and a result is still
    // returned.
    const int count = flags.isArray() ? flags.property(QStringLiteral("length")).toInt() : 0;
    for (int i = 0; i < count; ++i) {
        const QString flag = flags.property(quint32(i)).toString();
        if (flag.compare(QLatin1String("rfReplaceAll"), Qt::CaseInsensitive) == 0)
            all = true;
        else if (flag.compare(QLatin1String("rfIgnoreCase"), Qt::CaseInsensitive) == 0)
            sensitivity = Qt::CaseInsensitive;
        else
            fail(QStringLiteral("Unknown replace flag '%1'").arg(flag));
    }
    // An empty search text returns the text unchanged.
    if (from.isEmpty())
        return text;
    if (all) {
        QString result = text;
        return result.replace(from, to, sensitivity);
    }
    // Only the first match is replaced: "a-b-c" with "-" to "+" gives "a+b-c".
    const qsizetype at = text.indexOf(from, 0, sensitivity);
    return at < 0 ? text : text.left(at) + to + text.mid(at + from.size());
}

double ScriptHelpers::RoundTo(double value, int digit) const
{
    // digit is the power of ten to round to, negative for decimals: RoundTo(2.675, -2) gives 2.68.
    // A digit outside -15..20 raises and returns the value unchanged.
    if (digit < -15 || digit > 20) {
        fail(QStringLiteral("RoundTo: digit %1 is out of range").arg(digit));
        return value;
    }
    // The value as 15 significant digits first: 2.675 is held as 2.67499...
    const double written = QString::number(value, 'g', 15).toDouble();
    const double scale = std::pow(10.0, -digit);
    // The scaled product is cut to 15 digits as well, so 267.49999999999997 becomes 267.5 and
    // std::round takes the half away from zero, to 268.
    const double scaled = QString::number(written * scale, 'g', 15).toDouble();
    return std::round(scaled) / scale;
}

QDateTime ScriptHelpers::Now() const
{
    return QDateTime::currentDateTime();
}

QDateTime ScriptHelpers::IncMonth(const QDateTime &date, int months) const
{
    const QDateTime local = date.toLocalTime();
    // addMonths clamps to the month's last day, so a 31st plus one month into a 30-day month gives
    // the 30th; the clock time is kept.
    return QDateTime(local.date().addMonths(months), local.time(), Qt::LocalTime);
}
