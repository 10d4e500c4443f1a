/*
 * Turns amount text typed or pasted into a number and back. Reading maps full-width characters to
 * ASCII, trims, matches a sign, digits and point shape, checks and strips thousands separators,
 * drops leading and trailing zeros, then checks the remaining places against the Rule before
 * converting to double. Each refusal carries a Chinese reason built from the rule's noun. The
 * validator wraps read so a box never blocks a key, and refusalOf gets the rule back from such a
 * validator to explain the refusal when the value is committed.
 */
#include "amounttext.h"
#include "money.h"

#include <QRegularExpression>
#include <QValidator>
#include <algorithm>
#include <cstdlib>

namespace amounttext {
namespace {

// The full-width forms a Chinese input method types, as their ASCII
// counterparts; the ideographic full stop is the point typed in Chinese
// punctuation mode.
QChar halfWidth(QChar c)
{
    const char16_t u = c.unicode();
    // The full-width digits are contiguous, so the offset gives the ASCII digit: U+FF13 becomes
    // '3'.
    if (u >= 0xFF10 && u <= 0xFF19)
        return QChar(char16_t(u'0' + (u - 0xFF10)));
    switch (u) {
    case 0xFF0C: // ，
        return QLatin1Char(',');
    case 0xFF0E: // ．
    case 0x3002: // 。
        return QLatin1Char('.');
    case 0xFF0D: // －
    case 0x2212: // −
        return QLatin1Char('-');
    case 0xFF0B: // ＋
        return QLatin1Char('+');
    case 0x3000: // ideographic space
        return QLatin1Char(' ');
    default:
        return c;
    }
}

QString normalized(const QString &text)
{
    QString plain;
    plain.reserve(text.size());
    for (QChar c : text)
        plain.append(halfWidth(c));
    return plain.trimmed();
}

Reading refused(const QString &text, const Rule &rule, const QString &why)
{
    Reading reading;
    reading.refusal = QStringLiteral("“%1”不能作为%2：%3").arg(text.trimmed(), rule.noun, why);
    return reading;
}

QString limitText(const Rule &rule)
{
    QString whole(rule.wholeDigits, QLatin1Char('9'));
    // Commas go in from the right every three places: 13 whole digits give "9,999,999,999,999",
    // shown as "9,999,999,999,999.99" with 2 decimals.
    for (int at = whole.size() - 3; at > 0; at -= 3)
        whole.insert(at, QLatin1Char(','));
    return rule.decimals > 0 ? whole + QLatin1Char('.') + QString(rule.decimals, QLatin1Char('9')) : whole;
}

class AmountValidator : public QValidator
{
public:
    AmountValidator(QObject *parent, const Rule &rule) : QValidator(parent), rule_(rule) {}

    // Nothing typed or pasted is thrown away: a text the rule refuses stays
    // in the box, and the refusal says why when the value is committed.
    State validate(QString &input, int &) const override
    {
        // The cursor position is not used; the answer depends only on the whole text.
        return read(input, rule_).ok ? Acceptable : Intermediate;
    }

    const Rule &rule() const { return rule_; }

private:
    Rule rule_;
};

} // namespace

Rule Rule::ledger(int digitCells)
{
    Rule rule;
    // The cents take decimals of the cells and the rest are whole places, kept between 1 and 13:
    // 11 cells give 9, 20 cells give 13.
    rule.wholeDigits = std::clamp(digitCells - rule.decimals, 1, rule.wholeDigits);
    return rule;
}

Reading read(const QString &text, const Rule &rule)
{
    const QString plain = normalized(text);
    if (plain.isEmpty()) {
        Reading reading;
        reading.empty = reading.ok = true;
        return reading;
    }
    // Sign, digits and commas, and an optional point with digits are all optional, so "+.5"
    // matches with an empty whole part and fraction "5".
    static const QRegularExpression shape(QStringLiteral("^([-+]?)([0-9,]*)(?:\\.([0-9]*))?$"));
    const QRegularExpressionMatch match = shape.match(plain);
    if (!match.hasMatch())
        return refused(text, rule, QStringLiteral("只能输入数字，可带千位分隔符“,”、小数点“.”和正负号。"));
    QString whole = match.captured(2);
    QString fraction = match.captured(3);
    // A lone sign or point, such as "-" or ".", matches the shape but has no digit.
    if (whole.isEmpty() && fraction.isEmpty())
        return refused(text, rule, QStringLiteral("没有数字。"));
    static const QRegularExpression grouped(QStringLiteral("^[0-9]{1,3}(,[0-9]{3})*$"));
    // Grouping is checked only when a comma is present: "13,000" passes, "1,30,00" is refused.
    if (whole.contains(QLatin1Char(',')) && !grouped.match(whole).hasMatch())
        return refused(text, rule, QStringLiteral("千位分隔符应每三位一个，如“13,000.00”。"));
    whole.remove(QLatin1Char(','));
    // Leading zeros of the whole part and trailing zeros of the fraction are dropped, so only
    // significant places count against the rule: "0012.500" has 2 whole places and 1 decimal.
    while (whole.startsWith(QLatin1Char('0')))
        whole.remove(0, 1);
    while (fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    if (fraction.size() > rule.decimals)
        return refused(text, rule, (rule.decimals == 2 ? QStringLiteral("最多两位小数（到分）。")
                                                        
                                                    : QStringLiteral("最多%1位小数。").arg(rule.decimals)));
    if (whole.size() > rule.wholeDigits)
        return refused(text, rule, QStringLiteral("超出范围，最大为%1。").arg(limitText(rule)));
    Reading reading;
    reading.ok = true;
    // An empty whole part becomes "0", so ".5" reads as "0.5".
    const QString digits = (whole.isEmpty() ? QStringLiteral("0") : whole) + QLatin1Char('.') + fraction;
    reading.value = digits.toDouble();
    // Only a nonzero value is negated, so "-0" reads as 0 and not as negative zero.
    if (match.captured(1) == QLatin1String("-") && reading.value != 0.0)
        reading.value = -reading.value;
    return reading;
}

double parse(const QString &text, bool *ok)
{
    const Reading reading = read(text);
    *ok = reading.ok && !reading.empty && money::inRange(reading.value);
    return *ok ? reading.value : 0.0;
}

QString format(double amount)
{
    // Trailing zeros and then a bare point are chopped: 12.5 gives "12.5", 3 gives "3", and -0.001
    // rounds to "-0.00", ends as "-0" and is returned as "0".
    QString text = QString::number(amount, 'f', 2);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

QString centDigits(double amount)
{
    const long long cents = std::llabs(money::toCents(amount));
    return cents == 0 ? QString() : QString::number(cents);
}

QValidator *validator(QObject *parent, const Rule &rule)
{
    return new AmountValidator(parent, rule);
}

QString refusalOf(const QValidator *validator, const QString &text)
{
    // Only validators made by validator() carry a rule; any other validator, or none, gives an
    // empty reason.
    const auto *amount = dynamic_cast<const AmountValidator *>(validator);
    return amount ? read(text, amount->rule()).refusal : QString();
}

} // namespace amounttext
