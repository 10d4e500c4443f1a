/*
 * Converts the values callers hand a field into its stored form, renders stored values as text and
 * orders them. coerce dispatches on the field type to one converter each. The converters trim
 * text, treat empty text as an empty value, and refuse anything else through notValid, which
 * throws DataSetError. Text fields store the text of any value, cut by cutToWidth to the field's
 * byte width in the GBK code page.
 */
#include "fieldvalue.h"
#include "generalnumber.h"

#include "datasetexception.h"
#include "gbk.h"
#include "messagetext.h"

#include <QDateTime>
#include <QLocale>
#include <cmath>
#include <limits>

namespace fieldvalue {
namespace {

// The learner typed most of these values: the refusal names the value and
// the kind it must be, in the program's language.
[[noreturn]] void notValid(const QString &text, const char *kind)
{
    // The value goes through messagetext::shown before it is placed in the message.
    throw DataSetError(QStringLiteral("“%1”不是有效的%2。").arg(messagetext::shown(text), QString::fromUtf8(kind)));
}

// A field's own text of a number is the program's general format (15
// significant digits): 0.1 + 0.2 reads "0.3", as the answers expect.
QString numberText(double value)
{
    return generalnumber::format(value);
}

QString anyToText(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Bool:
        // Booleans, doubles and dates get the program's own text; other types, int included, use
        // QVariant's own conversion.
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::Double:
    case QMetaType::Float:
        return numberText(value.toDouble());
    case QMetaType::QDate:
        return dateText(value.toDate());
    case QMetaType::QDateTime:
        return dateText(value.toDateTime().date()) + QLatin1Char(' ')
               + value.toDateTime().time().toString(QStringLiteral("hh:mm:ss"));
    default:
        return value.toString();
    }
}

bool isTextual(const QVariant &value)
{
    return value.typeId() == QMetaType::QString || value.typeId() == QMetaType::QByteArray;
}

QVariant toInteger(const QVariant &value)
{
    if (isTextual(value)) {
        const QString text = value.toString().trimmed();
        if (text.isEmpty())
            return {};
        bool ok = false;
        // Integer text must be a plain integer: "12.5" is refused, not rounded.
        const int result = text.toInt(&ok);
        if (!ok)
            notValid(text, "整数");
        return result;
    }
    // Booleans and dates are refused before QVariant could turn them into numbers.
    if (value.typeId() == QMetaType::Bool || value.typeId() == QMetaType::QDate
        || value.typeId() == QMetaType::QDateTime)
        notValid(anyToText(value), "整数");
    bool ok = false;
    const double number = value.toDouble(&ok);
    // The range test is on the unrounded number, and llround then rounds halves away from zero:
    // 2.5 becomes 3 and -2.5 becomes -3.
    if (!ok || !std::isfinite(number) || number < std::numeric_limits<int>::min()
        || number > std::numeric_limits<int>::max())
        notValid(anyToText(value), "整数");
    return static_cast<int>(std::llround(number));
}

QVariant toFloat(const QVariant &value)
{
    if (isTextual(value)) {
        const QString text = value.toString().trimmed();
        if (text.isEmpty())
            return {};
        bool ok = false;
        const double result = text.toDouble(&ok);
        // "nan" and "inf" read as numbers, but no amount or count is one.
        if (!ok || !std::isfinite(result))
            notValid(text, "数值");
        return result;
    }
    bool ok = false;
    const double number = value.toDouble(&ok);
    // Booleans and dates are refused whatever QVariant's own conversion says.
    if (!ok || !std::isfinite(number) || value.typeId() == QMetaType::Bool || value.typeId() == QMetaType::QDate)
        notValid(anyToText(value), "数值");
    return number;
}

QVariant toBoolean(const QVariant &value)
{
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    if (isTextual(value)) {
        const QString text = value.toString().trimmed();
        if (text.isEmpty())
            return {};
        // Only the words true and false, in any case, are accepted as text; "1" or "yes" is
        // refused.
        if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            return true;
        if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
            return false;
        notValid(text, "逻辑值");
    }
    bool ok = false;
    // Numbers map non-zero to true, so -3 is true and 0.0 false.
    const double number = value.toDouble(&ok);
    if (!ok)
        notValid(anyToText(value), "逻辑值");
    return number != 0;
}

QDateTime parseDateTime(const QString &text)
{
    // Accepts a date alone, or a date and a time separated by spaces. The time is tried with
    // seconds first and then without, so "9:30" reads as 09:30:00; a missing time means midnight.
    const QStringList parts = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (parts.isEmpty() || parts.size() > 2)
        return {};
    const QDate date = parseDate(parts[0]);
    QTime time(0, 0);
    if (parts.size() == 2) {
        time = QTime::fromString(parts[1], QStringLiteral("h:m:s"));
        if (!time.isValid())
            time = QTime::fromString(parts[1], QStringLiteral("h:m"));
    }
    if (!date.isValid() || !time.isValid())
        return {};
    return QDateTime(date, time, Qt::UTC);
}

QVariant toDate(const QVariant &value)
{
    if (value.typeId() == QMetaType::QDate && value.toDate().isValid())
        return value.toDate();
    // A date-time gives up its time part. Any other value is taken through its text, so a number
    // such as 5 becomes "5" and is refused as a date.
    if (value.typeId() == QMetaType::QDateTime && value.toDateTime().isValid())
        return value.toDateTime().date();
    const QString text = anyToText(value).trimmed();
    if (text.isEmpty())
        return {};
    const QDate date = parseDate(text);
    if (!date.isValid())
        notValid(text, "日期");
    return date;
}

QVariant toDateTime(const QVariant &value)
{
    if (value.typeId() == QMetaType::QDateTime && value.toDateTime().isValid()) {
        const QDateTime dt = value.toDateTime();
        // Rebuilt with UTC spec from its own date and time fields, so the wall-clock reading is
        // kept whatever spec it came with.
        return QDateTime(dt.date(), dt.time(), Qt::UTC);
    }
    if (value.typeId() == QMetaType::QDate && value.toDate().isValid())
        return QDateTime(value.toDate(), QTime(0, 0), Qt::UTC);
    const QString text = anyToText(value).trimmed();
    if (text.isEmpty())
        return {};
    const QDateTime dt = parseDateTime(text);
    if (!dt.isValid())
        notValid(text, "日期时间");
    return dt;
}

QVariant toStoredText(const FieldDef &def, const QVariant &value)
{
    // Any value is stored as its text, so true in a text field is stored as "True"; text that is
    // empty, or cut to nothing, is stored as an empty value.
    const QString text = cutToWidth(anyToText(value), def.size);
    if (text.isEmpty())
        return {};
    return text;
}

template <typename T>
int order(const T &a, const T &b)
{
    // Needs only operator<, and yields -1, 0 or 1.
    return a < b ? -1 : (b < a ? 1 : 0);
}

} // namespace

QString cutToWidth(const QString &text, int width)
{
    // Fast path: each UTF-16 unit is taken as at most two bytes, so text of at most width/2 units
    // fits without encoding.
    if (text.size() * 2 <= width)
        return text; // fits whatever the characters are
    if (gbk::encode(text).size() <= width)
        return text;
    // Walk whole characters so that a two-byte character is never split.
    QString result;
    int used = 0;
    for (qsizetype i = 0; i < text.size();) {
        // A surrogate pair is measured and kept as one piece.
        const qsizetype step = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString piece = text.mid(i, step);
        const int bytes = int(gbk::encode(piece).size());
        // Example at width 5: "ab中文" encodes to 6 bytes, so the walk keeps a (1), b (2) and 中 (4),
        // then stops at 文, which would make 6, giving "ab中".
        if (used + bytes > width)
            break;
        result += piece;
        used += bytes;
        i += step;
    }
    return result;
}

QString dateText(const QDate &date)
{
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

QDate parseDate(const QString &text)
{
    // The one-letter format also accepts two-digit month and day.
    return QDate::fromString(text.trimmed(), QStringLiteral("yyyy-M-d"));
}

QVariant coerce(const FieldDef &def, const QVariant &value)
{
    // A null or invalid value is empty for every type and is never refused.
    if (!value.isValid() || value.isNull())
        return {};
    switch (def.type) {
    case FieldType::Text:
        return toStoredText(def, value);
    case FieldType::Integer:
        return toInteger(value);
    case FieldType::Float:
    // Extended shares the double path; its 80-bit form exists only in packets.
    case FieldType::Extended:
        return toFloat(value);
    case FieldType::Boolean:
        return toBoolean(value);
    case FieldType::Date:
        return toDate(value);
    case FieldType::DateTime:
        return toDateTime(value);
    }
    return {};
}

QString toText(const FieldDef &def, const QVariant &stored)
{
    if (!stored.isValid() || stored.isNull())
        return {};
    if (def.type == FieldType::DateTime) {
        const QDateTime dt = stored.toDateTime();
        // A date-time at exactly midnight, to the millisecond, shows as its date alone.
        if (dt.time() == QTime(0, 0))
            return dateText(dt.date());
    }
    return anyToText(stored);
}

QString displayText(const FieldDef &def, const QVariant &stored)
{
    if (def.currency && stored.isValid() && !stored.isNull())
        return QStringLiteral("¥") + QString::number(stored.toDouble(), 'f', 2);
    return toText(def, stored);
}

int compare(const FieldDef &def, const QVariant &a, const QVariant &b)
{
    const bool aNull = !a.isValid() || a.isNull();
    const bool bNull = !b.isValid() || b.isNull();
    // An empty value sorts before any other, and two empty values are equal.
    if (aNull || bNull)
        return aNull == bNull ? 0 : (aNull ? -1 : 1);
    switch (def.type) {
    case FieldType::Text:
        // QString::compare orders case-sensitively by UTF-16 code unit and may return any negative
        // or positive number, not only -1 or 1.
        return a.toString().compare(b.toString());
    case FieldType::Integer:
        return order(a.toInt(), b.toInt());
    case FieldType::Float:
    case FieldType::Extended:
        return order(a.toDouble(), b.toDouble());
    case FieldType::Boolean:
        return order(a.toBool(), b.toBool());
    case FieldType::Date:
        return order(a.toDate(), b.toDate());
    case FieldType::DateTime:
        return order(a.toDateTime(), b.toDateTime());
    }
    return 0;
}

} // namespace fieldvalue
