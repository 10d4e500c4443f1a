/*
 * Builds and compares CellValue objects and turns them into text and back. One table serves
 * errorName, fromErrorName and isKnownErrorCode. generalNumberText gives the up-to-15-digit form
 * that toText and the exponent cases of toDisplayText share, and trimFraction strips zeros after a
 * point. parseNumberText accepts plain or comma-grouped numbers, and parseEnteredNumber adds the
 * parenthesised negative and percentage forms on top of it.
 */
#include "cellvalue.h"

#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace {

// Each entry pairs an error with its name, and the codes are the enum's own values, so the three
// lookups below stay in step.
constexpr std::array<std::pair<CellError, const char *>, 7> errorNames{{
    {CellError::Null, "#NULL!"},
    {CellError::Div0, "#DIV/0!"},
    {CellError::Value, "#VALUE!"},
    {CellError::Ref, "#REF!"},
    {CellError::Name, "#NAME?"},
    {CellError::Num, "#NUM!"},
    {CellError::NA, "#N/A"},
}};

// Digits after the decimal point that a cell shows.
constexpr int displayDecimals = 4;

// Zeros are chopped only after a point, so "100" stays as it is while "2.500" becomes "2.5" and
// "3.000" becomes "3".
QString trimFraction(QString text)
{
    if (!text.contains(QLatin1Char('.')))
        return text;
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}

} // namespace

CellValue CellValue::number(double value)
{
    CellValue v;
    v.type_ = Type::Number;
    // -0.0 compares equal to 0 as well, so it is stored as +0.
    v.number_ = value == 0 ? 0.0 : value; // no "-0"
    return v;
}

CellValue CellValue::text(const QString &value)
{
    CellValue v;
    v.type_ = Type::Text;
    v.text_ = value;
    return v;
}

CellValue CellValue::boolean(bool value)
{
    CellValue v;
    v.type_ = Type::Bool;
    // A logical value lives in number_ as 1 or 0, so asNumber, asBool and operator== read it the
    // same way as a number.
    v.number_ = value ? 1 : 0;
    return v;
}

CellValue CellValue::error(CellError value)
{
    CellValue v;
    v.type_ = Type::Error;
    v.error_ = value;
    return v;
}

QString CellValue::toText() const
{
    switch (type_) {
    case Type::Empty:
        return {};
    case Type::Number:
        return generalNumberText(number_);
    case Type::Text:
        return text_;
    case Type::Bool:
        return asBool() ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    case Type::Error:
        return errorName(error_);
    }
    return {};
}

QString CellValue::toDisplayText() const
{
    if (type_ != Type::Number)
        return toText();
    // Four fixed decimals would turn very large numbers into long digit strings and tiny ones into
    // 0, so those use the general form: 0.00005 stays "0.00005", while 2.5 becomes "2.5000" and
    // then "2.5".
    if (std::fabs(number_) >= 1e15 || (number_ != 0 && std::fabs(number_) < 1e-4))
        return generalNumberText(number_);
    return trimFraction(QString::number(number_, 'f', displayDecimals));
}

bool CellValue::operator==(const CellValue &other) const
{
    // A value of another type is never equal, so the number 1 and TRUE differ.
    if (type_ != other.type_)
        return false;
    switch (type_) {
    case Type::Empty:
        return true;
    case Type::Number:
    case Type::Bool:
        return number_ == other.number_;
    case Type::Text:
        return text_ == other.text_;
    case Type::Error:
        return error_ == other.error_;
    }
    return false;
}

QString errorName(CellError error)
{
    for (const auto &[code, name] : errorNames)
        if (code == error)
            return QString::fromLatin1(name);
    // A value outside the table is named #VALUE!.
    return QStringLiteral("#VALUE!");
}

bool fromErrorName(const QString &name, CellError *error)
{
    // The name is matched without regard to case, so "#div/0!" reads as Div0.
    for (const auto &[code, text] : errorNames)
        if (name.compare(QLatin1String(text), Qt::CaseInsensitive) == 0) {
            *error = code;
            return true;
        }
    return false;
}

bool isKnownErrorCode(unsigned char code)
{
    for (const auto &entry : errorNames)
        if (static_cast<unsigned char>(entry.first) == code)
            return true;
    return false;
}

QString generalNumberText(double value)
{
    // An infinite or NaN number shows as #NUM! rather than as text from QString::number.
    if (!std::isfinite(value))
        return QStringLiteral("#NUM!");
    if (value == 0)
        return QStringLiteral("0");
    const double magnitude = std::fabs(value);
    // 14 decimals after the leading digit give 15 significant digits, and the expression drops
    // trailing zeros, and a point left bare, before the E: 1.23e20 prints as 1.23000000000000E+20
    // and becomes 1.23E+20.
    if (magnitude >= 1e15 || magnitude < 1e-9)
        return QString::number(value, 'E', 14).replace(QRegularExpression(QStringLiteral("\\.?0+E")), QStringLiteral("E"));
    // 15 significant digits, written without an exponent.
    const int integerDigits = magnitude >= 1 ? int(std::floor(std::log10(magnitude))) + 1 : 0;
    const int decimals = std::max(0, 15 - integerDigits);
    QString text = QString::number(value, 'f', decimals);
    return trimFraction(text);
}

// Digits may be grouped by thousands with commas ("32,000", "1,234.5"), as
// spreadsheet programs read them; a comma anywhere else makes it no number.
bool parseNumberText(const QString &text, double *value)
{
    // Grouped digits need at least one comma group of exactly three digits, so "1,23" fails; plain
    // digits may end in a point ("5.") or start with one (".5"); an exponent may follow either.
    static const QRegularExpression pattern(QStringLiteral(
        "^[+-]?(\\d{1,3}(,\\d{3})+(\\.\\d*)?|\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"));
    const QString trimmed = text.trimmed();
    // Texts over 400 characters are refused before matching.
    if (trimmed.size() > 400 || !pattern.match(trimmed).hasMatch())
        return false;
    bool ok = false;
    const double parsed = QString(trimmed).remove(QLatin1Char(',')).toDouble(&ok);
    if (!ok || !std::isfinite(parsed))
        return false;
    *value = parsed;
    return true;
}

bool parseEnteredNumber(const QString &text, double *value, int *percentDecimals)
{
    // -1 means no percentage, and it is set even when the text fails.
    if (percentDecimals)
        *percentDecimals = -1;
    QString trimmed = text.trimmed();
    // A sign inside the parentheses is refused, so "(-5)" is no number, while "( 5 )" passes
    // because parseNumberText trims the inside.
    if (trimmed.size() > 2 && trimmed.startsWith(QLatin1Char('(')) && trimmed.endsWith(QLatin1Char(')'))) {
        const QString inside = trimmed.mid(1, trimmed.size() - 2);
        double magnitude = 0;
        if (inside.trimmed().startsWith(QLatin1Char('+')) || inside.trimmed().startsWith(QLatin1Char('-'))
            || !parseNumberText(inside, &magnitude))
            return false;
        *value = -magnitude;
        return true;
    }
    // A lone "%" is not a percentage, and a blank before the sign, as in "25 %", makes the size
    // check fail.
    if (trimmed.size() > 1 && trimmed.endsWith(QLatin1Char('%'))) {
        const QString number = trimmed.chopped(1);
        double parsed = 0;
        if (number.trimmed().size() != number.size() || !parseNumberText(number, &parsed))
            return false;
        *value = parsed / 100;
        if (percentDecimals) {
            // "12.5%" gives 0.125 with one decimal typed; "25%" gives 0.
            const qsizetype point = number.indexOf(QLatin1Char('.'));
            *percentDecimals = point < 0 ? 0 : int(number.size() - point - 1);
        }
        return true;
    }
    return parseNumberText(trimmed, value);
}
