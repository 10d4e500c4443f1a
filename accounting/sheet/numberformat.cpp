#include "numberformat.h"

#include "formulafunctions.h"

#include <QDate>
#include <QList>
#include <QLocale>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace numberformat {
namespace {

// One piece of a format section: text shown as it stands, or a code
// (a digit placeholder, a date or time part, "%", "@", "General" ...).
struct Item
{
    bool literal = false;
    QString text;
};

// Splits a format code at ";" outside quotes, escapes and brackets.
QStringList sections(const QString &code)
{
    QStringList result;
    QString current;
    bool quoted = false;
    bool bracket = false;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code[i];
        if (c == QLatin1Char('\\') && !quoted && i + 1 < code.size()) {
            current += c;
            current += code[++i];
            continue;
        }
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        else if (!quoted && c == QLatin1Char('['))
            bracket = true;
        else if (!quoted && c == QLatin1Char(']'))
            bracket = false;
        if (c == QLatin1Char(';') && !quoted && !bracket) {
            result << current;
            current.clear();
            continue;
        }
        current += c;
    }
    result << current;
    return result;
}

// What the brackets of a section say besides its codes: a condition that
// chooses it, a colour to draw it in, and whether its digits are written as
// Chinese capital figures.
struct SectionInfo
{
    QString op; // "<", "<=", ">", ">=", "=", "<>"; empty: no condition
    double limit = 0;
    int colour = noColour;
    bool capitalFigures = false;

    bool holds(double value) const
    {
        if (op == QLatin1String("<"))
            return value < limit;
        if (op == QLatin1String("<="))
            return value <= limit;
        if (op == QLatin1String(">"))
            return value > limit;
        if (op == QLatin1String(">="))
            return value >= limit;
        if (op == QLatin1String("="))
            return value == limit;
        if (op == QLatin1String("<>"))
            return value != limit;
        return true;
    }
    // A section for the values below zero shows them without their sign.
    bool negativeOnly() const
    {
        return limit == 0 && (op == QLatin1String("<") || op == QLatin1String("<="));
    }
};

// The palette index of a colour named in brackets, or noColour.
int colourNamed(const QString &name)
{
    static const std::pair<const char16_t *, int> names[] = {
        {u"black", 0}, {u"white", 1}, {u"red", 2}, {u"green", 3}, {u"blue", 4}, {u"yellow", 5},
        {u"magenta", 6}, {u"cyan", 7}, {u"黑色", 0}, {u"白色", 1}, {u"红色", 2}, {u"绿色", 3},
        {u"蓝色", 4}, {u"黄色", 5}, {u"洋红", 6}, {u"青色", 7}};
    const QString lower = name.trimmed().toLower();
    for (const auto &[text, index] : names)
        if (lower == QStringView(text))
            return index;
    for (const QString &prefix : {QStringLiteral("color"), QStringLiteral("颜色")})
        if (lower.startsWith(prefix)) {
            bool ok = false;
            const int number = lower.mid(prefix.size()).toInt(&ok);
            if (ok && number >= 1 && number <= 56)
                return number - 1;
        }
    return noColour;
}

SectionInfo sectionInfo(const QString &section)
{
    SectionInfo info;
    bool quoted = false;
    for (qsizetype i = 0; i < section.size(); ++i) {
        const QChar c = section[i];
        if (c == QLatin1Char('\\')) {
            ++i;
            continue;
        }
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        if (quoted || c != QLatin1Char('['))
            continue;
        const qsizetype end = section.indexOf(QLatin1Char(']'), i + 1);
        if (end < 0)
            break;
        const QString inside = section.mid(i + 1, end - i - 1).trimmed();
        i = end;
        if (inside.compare(QLatin1String("DBNum2"), Qt::CaseInsensitive) == 0) {
            info.capitalFigures = true;
        } else if (!inside.isEmpty() && QStringLiteral("<>=").contains(inside[0])) {
            qsizetype length = 1;
            while (length < inside.size() && QStringLiteral("<>=").contains(inside[length]))
                ++length;
            bool ok = false;
            const double limit = inside.mid(length).trimmed().toDouble(&ok);
            const QString op = inside.left(length);
            static const QStringList ops = {QStringLiteral("<"), QStringLiteral("<="), QStringLiteral(">"),
                                            QStringLiteral(">="), QStringLiteral("="), QStringLiteral("<>")};
            if (ok && ops.contains(op)) {
                info.op = op;
                info.limit = limit;
            }
        } else if (const int colour = colourNamed(inside); colour != noColour) {
            info.colour = colour;
        }
    }
    return info;
}

// An integer's digits as Chinese capital figures with their units:
// "10005" is 壹万零伍, "1010" 壹仟零壹拾.
QString capitalInteger(const QString &digits)
{
    static const QString figures = QStringLiteral("零壹贰叁肆伍陆柒捌玖");
    static const QString units[] = {QString(), QStringLiteral("拾"), QStringLiteral("佰"), QStringLiteral("仟")};
    static const QString groups[] = {QString(), QStringLiteral("万"), QStringLiteral("亿"), QStringLiteral("万亿")};
    QString out;
    bool zero = false;
    bool groupHasFigure = false;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        const qsizetype place = digits.size() - 1 - i;
        const int digit = digits[i].digitValue();
        if (digit == 0) {
            zero = !out.isEmpty();
        } else if (digit > 0) {
            if (zero)
                out += figures[0];
            zero = false;
            out += figures[digit] + units[place % 4];
            groupHasFigure = true;
        }
        if (place % 4 == 0 && place > 0 && groupHasFigure) {
            out += groups[std::min<qsizetype>(place / 4, 3)];
            groupHasFigure = false;
        }
    }
    return out.isEmpty() && !digits.isEmpty() ? QString(figures[0]) : out;
}

// Shown digits ("12,345.60") as capital figures: the whole part read out
// with its units, the digits after the point one by one.
QString capitalFigures(const QString &shown)
{
    static const QString figures = QStringLiteral("零壹贰叁肆伍陆柒捌玖");
    QString out;
    qsizetype i = 0;
    while (i < shown.size()) {
        if (!shown[i].isDigit()) {
            out += shown[i++];
            continue;
        }
        QString whole;
        while (i < shown.size() && (shown[i].isDigit() || (shown[i] == QLatin1Char(',') && i + 1 < shown.size()
                                                             && shown[i + 1].isDigit())))
            if (shown[i++] != QLatin1Char(','))
                whole += shown[i - 1];
        out += capitalInteger(whole);
        if (i + 1 < shown.size() && shown[i] == QLatin1Char('.') && shown[i + 1].isDigit()) {
            out += shown[i++];
            while (i < shown.size() && shown[i].isDigit())
                out += figures[shown[i++].digitValue()];
        }
    }
    return out;
}

bool isDateLetter(QChar c)
{
    const QChar lower = c.toLower();
    return lower == QLatin1Char('y') || lower == QLatin1Char('m') || lower == QLatin1Char('d')
           || lower == QLatin1Char('h') || lower == QLatin1Char('s');
}

void addLiteral(QList<Item> *items, const QString &text)
{
    if (!items->isEmpty() && items->back().literal)
        items->back().text += text;
    else
        items->push_back({true, text});
}

// Elapsed time: "[h]", "[mm]", "[ss]" count whole hours, minutes or seconds
// past a day's end.
bool isElapsed(const QString &inside)
{
    const QString lower = inside.toLower();
    return !lower.isEmpty() && QStringLiteral("hms").contains(lower[0]) && lower.count(lower[0]) == lower.size();
}

// The bracketed part "[...]": elapsed time as above; a currency of
// "[$¥-804]" shows its symbol; colours, conditions and locales show nothing.
void bracketed(const QString &inside, QList<Item> *items)
{
    if (isElapsed(inside)) {
        items->push_back({false, QLatin1Char('[') + inside.toLower() + QLatin1Char(']')});
        return;
    }
    if (!inside.startsWith(QLatin1Char('$')))
        return;
    const qsizetype dash = inside.indexOf(QLatin1Char('-'));
    addLiteral(items, inside.mid(1, dash < 0 ? -1 : dash - 1));
}

QList<Item> tokenize(const QString &section)
{
    QList<Item> items;
    for (qsizetype i = 0; i < section.size(); ++i) {
        const QChar c = section[i];
        const QStringView rest = QStringView(section).mid(i);
        if (c == QLatin1Char('"')) {
            const qsizetype end = section.indexOf(QLatin1Char('"'), i + 1);
            addLiteral(&items, section.mid(i + 1, (end < 0 ? section.size() : end) - i - 1));
            i = end < 0 ? section.size() : end;
        } else if (c == QLatin1Char('\\') && i + 1 < section.size()) {
            addLiteral(&items, section.mid(++i, 1));
        } else if (c == QLatin1Char('_') && i + 1 < section.size()) {
            addLiteral(&items, QStringLiteral(" "));
            ++i;
        } else if (c == QLatin1Char('*') && i + 1 < section.size()) {
            ++i; // a fill character: the cell is not padded here
        } else if (c == QLatin1Char('[')) {
            const qsizetype end = section.indexOf(QLatin1Char(']'), i + 1);
            bracketed(section.mid(i + 1, (end < 0 ? section.size() : end) - i - 1), &items);
            i = end < 0 ? section.size() : end;
        } else if (rest.startsWith(QLatin1String("General"), Qt::CaseInsensitive)) {
            items.push_back({false, QStringLiteral("General")});
            i += 6;
        } else if (rest.startsWith(QLatin1String("AM/PM"), Qt::CaseInsensitive)) {
            items.push_back({false, QStringLiteral("AM/PM")});
            i += 4;
        } else if (rest.startsWith(QLatin1String("A/P"), Qt::CaseInsensitive)) {
            items.push_back({false, QStringLiteral("A/P")});
            i += 2;
        } else if (rest.startsWith(QStringLiteral("上午/下午"))) {
            items.push_back({false, QStringLiteral("上午/下午")});
            i += 4;
        } else if (isDateLetter(c)) {
            qsizetype end = i;
            while (end < section.size() && section[end].toLower() == c.toLower())
                ++end;
            items.push_back({false, section.mid(i, end - i).toLower()});
            i = end - 1;
        } else if ((c == QLatin1Char('E') || c == QLatin1Char('e')) && i + 1 < section.size()
                   && (section[i + 1] == QLatin1Char('+') || section[i + 1] == QLatin1Char('-'))) {
            items.push_back({false, QStringLiteral("E") + section[i + 1]});
            ++i;
        } else if (QStringLiteral("0#?.,%@").contains(c)) {
            items.push_back({false, QString(c)});
        } else {
            addLiteral(&items, QString(c));
        }
    }
    return items;
}

// The letter of a date or time code: "[h]" is an hour as "h" is.
QChar letterOf(const Item &item)
{
    return item.text.size() > 1 && item.text[0] == QLatin1Char('[') ? item.text[1] : item.text[0];
}

bool isDateFormat(const QList<Item> &items)
{
    for (const Item &item : items)
        if (!item.literal && (isDateLetter(letterOf(item)) || item.text.contains(QLatin1Char('/'))))
            return true;
    return false;
}

QString padded(int value, int width)
{
    return QString::number(value).rightJustified(width, QLatin1Char('0'));
}

// The date and time of a serial day number of the 1900 date system, which
// counts the day 1900-02-29 that never was.
struct DateParts
{
    int year = 1900;
    int month = 1;
    int day = 0;
    int dayOfWeek = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

bool dateParts(double serial, DateParts *parts)
{
    if (!(serial >= 0 && serial < 2958466))
        return false;
    long long days = (long long)std::floor(serial);
    long long seconds = std::llround((serial - double(days)) * 86400.0);
    if (seconds >= 86400) {
        ++days;
        seconds -= 86400;
    }
    parts->hour = int(seconds / 3600);
    parts->minute = int(seconds / 60 % 60);
    parts->second = int(seconds % 60);
    if (days == 60) {
        parts->month = 2;
        parts->day = 29;
        parts->dayOfWeek = 3;
        return true;
    }
    const QDate date = days < 60 ? QDate(1899, 12, 31).addDays(days) : QDate(1899, 12, 30).addDays(days);
    parts->year = date.year();
    parts->month = date.month();
    parts->day = date.day();
    parts->dayOfWeek = date.dayOfWeek();
    if (days == 0) {
        parts->year = 1900;
        parts->month = 1;
        parts->day = 0;
    }
    return true;
}

// "m" is the minute right after an hour or right before a second.
bool isMinute(const QList<Item> &items, qsizetype at)
{
    for (qsizetype i = at - 1; i >= 0; --i)
        if (!items[i].literal && isDateLetter(letterOf(items[i])))
            return letterOf(items[i]) == QLatin1Char('h');
    for (qsizetype i = at + 1; i < items.size(); ++i)
        if (!items[i].literal && isDateLetter(letterOf(items[i])))
            return letterOf(items[i]) == QLatin1Char('s');
    return false;
}

// "[h]", "[m]" or "[s]": the whole hours, minutes or seconds of the value.
QString elapsed(double serial, const QString &code)
{
    const long long seconds = std::llround(serial * 86400.0);
    const long long units[] = {3600, 60, 1};
    const long long count = seconds / units[QStringLiteral("hms").indexOf(code[1])];
    return QString::number(count).rightJustified(code.size() - 2, QLatin1Char('0'));
}

QString formatDate(double serial, const QList<Item> &items)
{
    DateParts parts;
    if (!dateParts(serial, &parts))
        return QStringLiteral("#######");
    const QLocale chinese(QLocale::Chinese, QLocale::China);
    bool twelveHour = false;
    for (const Item &item : items)
        twelveHour = twelveHour || (!item.literal && item.text.contains(QLatin1Char('/')));
    QString out;
    for (qsizetype i = 0; i < items.size(); ++i) {
        const Item &item = items[i];
        const int n = int(item.text.size());
        if (item.literal) {
            out += item.text;
            continue;
        }
        if (item.text[0] == QLatin1Char('[')) {
            out += elapsed(serial, item.text);
            continue;
        }
        switch (item.text[0].unicode()) {
        case u'y':
            out += n <= 2 ? padded(parts.year % 100, 2) : QString::number(parts.year);
            break;
        case u'm':
            if (n <= 2 && isMinute(items, i))
                out += padded(parts.minute, n);
            else if (n <= 2)
                out += padded(parts.month, n);
            else
                out += chinese.monthName(parts.month, n == 3 ? QLocale::ShortFormat : QLocale::LongFormat);
            break;
        case u'd':
            if (n <= 2)
                out += padded(parts.day, n);
            else
                out += chinese.dayName(parts.dayOfWeek, n == 3 ? QLocale::ShortFormat : QLocale::LongFormat);
            break;
        case u'h':
            out += padded(twelveHour ? (parts.hour + 11) % 12 + 1 : parts.hour, std::min(n, 2));
            break;
        case u's':
            out += padded(parts.second, std::min(n, 2));
            break;
        default:
            if (item.text == QLatin1String("AM/PM"))
                out += parts.hour < 12 ? QStringLiteral("AM") : QStringLiteral("PM");
            else if (item.text == QLatin1String("A/P"))
                out += parts.hour < 12 ? QStringLiteral("A") : QStringLiteral("P");
            else if (item.text == QStringLiteral("上午/下午"))
                out += parts.hour < 12 ? QStringLiteral("上午") : QStringLiteral("下午");
            break;
        }
    }
    return out;
}

bool isPlaceholder(const Item &item)
{
    return !item.literal && (item.text == QLatin1String("0") || item.text == QLatin1String("#")
                             || item.text == QLatin1String("?"));
}

QString grouped(const QString &digits)
{
    QString out;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += QLatin1Char(',');
        out += digits[i];
    }
    return out;
}

// The layout of a number section: placeholders before and after the point,
// grouping, scaling, percent and exponent, and the texts around the digits.
struct NumberLayout
{
    QString intPlaces;
    QString fracPlaces;
    QString expPlaces;
    QString expSign;
    bool point = false;
    bool grouping = false;
    int scale = 0;
    int percent = 0;
    bool general = false;
    QString prefix;
    QString suffix;
};

NumberLayout layoutOf(const QList<Item> &items)
{
    NumberLayout layout;
    qsizetype first = -1;
    qsizetype last = -1;
    for (qsizetype i = 0; i < items.size(); ++i)
        if (isPlaceholder(items[i]) || items[i].text == QLatin1String(".")
            || items[i].text == QLatin1String("General") || items[i].text.startsWith(QLatin1Char('E'))) {
            first = first < 0 ? i : first;
            last = i;
        }
    bool inExponent = false;
    for (qsizetype i = 0; i < items.size(); ++i) {
        const Item &item = items[i];
        const bool outside = first < 0 || i < first || i > last;
        if (item.text == QLatin1String("%") && !item.literal) {
            ++layout.percent;
            (i < first ? layout.prefix : layout.suffix) += QLatin1Char('%');
        } else if (outside && item.text == QLatin1String(",") && !item.literal && i > last && last >= 0) {
            ++layout.scale;
        } else if (outside) {
            if (item.literal || item.text == QLatin1String(","))
                (first < 0 || i < first ? layout.prefix : layout.suffix) += item.text;
        } else if (item.text == QLatin1String("General")) {
            layout.general = true;
        } else if (item.text.startsWith(QLatin1Char('E')) && !item.literal) {
            inExponent = true;
            layout.expSign = item.text.mid(1);
        } else if (isPlaceholder(item)) {
            (inExponent ? layout.expPlaces : layout.point ? layout.fracPlaces : layout.intPlaces) += item.text;
        } else if (item.text == QLatin1String(".") && !item.literal) {
            layout.point = true;
        } else if (item.text == QLatin1String(",") && !item.literal && !layout.point) {
            // A comma right before the point or the end scales by a thousand.
            const bool trailing = i + 1 >= items.size() || !isPlaceholder(items[i + 1]);
            if (trailing)
                ++layout.scale;
            else
                layout.grouping = true;
        }
    }
    return layout;
}

// The digits of a non-negative number after the point: '0' places always
// show, '#' places drop trailing zeros, '?' places turn them into blanks.
QString fractionDigits(QString digits, const QString &places)
{
    for (qsizetype i = places.size() - 1; i >= 0 && digits.endsWith(QLatin1Char('0')); --i) {
        if (places[i] == QLatin1Char('0'))
            break;
        digits.chop(1);
        if (places[i] == QLatin1Char('?'))
            digits += QLatin1Char(' ');
    }
    return digits;
}

QString integerDigits(QString digits, const NumberLayout &layout)
{
    const int zeros = int(layout.intPlaces.count(QLatin1Char('0')));
    if (digits == QLatin1String("0") && zeros == 0)
        digits.clear();
    digits = digits.rightJustified(zeros, QLatin1Char('0'));
    return layout.grouping ? grouped(digits) : digits;
}

QString scientific(double magnitude, const NumberLayout &layout)
{
    const int intCount = std::max<int>(1, int(layout.intPlaces.size()));
    const int decimals = int(layout.fracPlaces.size());
    int exponent = magnitude == 0 ? 0 : int(std::floor(std::log10(magnitude))) - (intCount - 1);
    double mantissa = magnitude == 0 ? 0 : magnitude / std::pow(10.0, exponent);
    mantissa = formulafunctions::roundDecimal(mantissa, decimals);
    if (mantissa >= std::pow(10.0, intCount)) {
        mantissa /= 10;
        ++exponent;
    }
    const QString text = QString::number(mantissa, 'f', decimals);
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    QString out = integerDigits(point < 0 ? text : text.left(point), layout);
    if (layout.point)
        out += QLatin1Char('.') + fractionDigits(point < 0 ? QString() : text.mid(point + 1), layout.fracPlaces);
    const QString sign = exponent < 0 ? QStringLiteral("-") : layout.expSign == QLatin1String("+") ? QStringLiteral("+") : QString();
    return out + QLatin1Char('E') + sign + padded(std::abs(exponent), std::max<int>(1, int(layout.expPlaces.size())));
}

QString formatNumber(double value, const QList<Item> &items, bool signShown)
{
    const NumberLayout layout = layoutOf(items);
    double magnitude = std::fabs(value) * std::pow(100.0, layout.percent) / std::pow(1000.0, layout.scale);
    QString digits;
    if (layout.general) {
        digits = generalNumberText(magnitude);
    } else if (!layout.expSign.isEmpty()) {
        digits = scientific(magnitude, layout);
    } else if (layout.intPlaces.isEmpty() && layout.fracPlaces.isEmpty() && !layout.point) {
        digits.clear(); // a section of text only
    } else {
        const int decimals = int(layout.fracPlaces.size());
        magnitude = formulafunctions::roundDecimal(magnitude, decimals);
        const QString text = QString::number(magnitude, 'f', decimals);
        const qsizetype point = text.indexOf(QLatin1Char('.'));
        digits = integerDigits(point < 0 ? text : text.left(point), layout);
        if (layout.point)
            digits += QLatin1Char('.') + fractionDigits(point < 0 ? QString() : text.mid(point + 1), layout.fracPlaces);
        if (magnitude == 0)
            signShown = false;
    }
    const bool negative = signShown && value < 0;
    return (negative ? QStringLiteral("-") : QString()) + layout.prefix + digits + layout.suffix;
}

// A fraction section: "# ?/?", "# ??/??", "?/?", "# ?/4" ... an optional
// whole part, then the numerator's places, "/", and the denominator's places
// or a fixed denominator.
struct FractionLayout
{
    QString prefix;
    QString wholePlaces; // empty: the whole value goes into the fraction
    QString separator;
    QString numeratorPlaces;
    QString denominatorPlaces;
    int fixedDenominator = 0;
    QString suffix;
};

QString placesBefore(const QList<Item> &items, qsizetype *at)
{
    QString places;
    while (*at >= 0 && isPlaceholder(items[*at]))
        places.prepend(items[(*at)--].text);
    return places;
}

QString literalText(const QList<Item> &items, qsizetype from, qsizetype to)
{
    QString text;
    for (qsizetype i = from; i < to; ++i)
        text += items[i].literal ? items[i].text : QString();
    return text;
}

bool fractionLayout(const QList<Item> &items, FractionLayout *layout)
{
    qsizetype slash = 0;
    while (slash < items.size() && !(items[slash].literal && items[slash].text.startsWith(QLatin1Char('/'))))
        ++slash;
    qsizetype at = slash - 1;
    if (slash >= items.size() || (layout->numeratorPlaces = placesBefore(items, &at)).isEmpty())
        return false;
    if (at >= 1 && items[at].literal && isPlaceholder(items[at - 1])) {
        layout->separator = items[at--].text;
        layout->wholePlaces = placesBefore(items, &at);
    }
    layout->prefix = literalText(items, 0, at + 1);
    const QString rest = items[slash].text.mid(1);
    qsizetype digits = 0;
    while (digits < rest.size() && rest[digits].isDigit())
        ++digits;
    qsizetype after = slash + 1;
    if (digits > 0) {
        layout->fixedDenominator = rest.left(std::min<qsizetype>(digits, 6)).toInt();
        layout->suffix = rest.mid(digits);
    } else if (rest.isEmpty()) {
        while (after < items.size() && isPlaceholder(items[after]))
            layout->denominatorPlaces += items[after++].text;
    }
    if (layout->fixedDenominator <= 0 && layout->denominatorPlaces.isEmpty())
        return false;
    layout->suffix += literalText(items, after, items.size());
    return true;
}

// The nearest fraction whose denominator has at most the given digits.
void nearestFraction(double value, int digits, long long *numerator, long long *denominator)
{
    const long long largest = std::max(1LL, (long long)std::pow(10.0, std::min(digits, 4)) - 1);
    double best = 2;
    for (long long d = 1; d <= largest; ++d) {
        const long long n = std::llround(value * double(d));
        if (const double error = std::fabs(value - double(n) / double(d)); error < best - 1e-12) {
            best = error;
            *numerator = n;
            *denominator = d;
        }
    }
}

// Digits in their places: a "0" place shows a zero, a "?" place a blank,
// a "#" place nothing; on the left of the digits or, for a denominator, on their right.
QString inPlaces(const QString &digits, const QString &places, bool padRight)
{
    QString padding;
    for (qsizetype i = 0; i + digits.size() < places.size(); ++i) {
        const QChar place = padRight ? places[digits.size() + i] : places[i];
        padding += place == QLatin1Char('0') ? QStringLiteral("0") : place == QLatin1Char('?') ? QStringLiteral(" ") : QString();
    }
    return padRight ? digits + padding : padding + digits;
}

QString formatFraction(double value, const FractionLayout &layout, bool signShown)
{
    const double magnitude = std::fabs(value);
    // Past the digits a double holds there is no fraction left to show.
    if (!(magnitude < 1e15))
        return (signShown && value < 0 ? QStringLiteral("-") : QString()) + layout.prefix
               + QString::number(magnitude, 'f', 0) + layout.suffix;
    long long whole = layout.wholePlaces.isEmpty() ? 0 : (long long)std::floor(magnitude);
    const double part = magnitude - double(whole);
    long long numerator = 0;
    long long denominator = layout.fixedDenominator;
    if (denominator > 0)
        numerator = std::llround(part * double(denominator));
    else
        nearestFraction(part, int(layout.denominatorPlaces.size()), &numerator, &denominator);
    if (!layout.wholePlaces.isEmpty() && numerator == denominator) {
        ++whole;
        numerator = 0;
    }
    QString text;
    if (!layout.wholePlaces.isEmpty())
        text = inPlaces(whole == 0 && numerator != 0 ? QString() : QString::number(whole), layout.wholePlaces, false);
    const QString fraction = layout.separator + inPlaces(QString::number(numerator), layout.numeratorPlaces, false)
                             + QLatin1Char('/')
                             + inPlaces(QString::number(denominator), layout.denominatorPlaces, true);
    // A whole number keeps the fraction's room blank, so that it lines up.
    text += numerator == 0 && !layout.wholePlaces.isEmpty() ? QString(fraction.size(), QLatin1Char(' ')) : fraction;
    const bool negative = signShown && value < 0 && (whole != 0 || numerator != 0);
    return (negative ? QStringLiteral("-") : QString()) + layout.prefix + text + layout.suffix;
}

QString formatText(const QString &text, const QList<Item> &items)
{
    QString out;
    for (const Item &item : items)
        out += item.literal ? item.text : item.text == QLatin1String("@") ? text : QString();
    return out;
}

bool hasTextCode(const QList<Item> &items)
{
    for (const Item &item : items)
        if (!item.literal && item.text == QLatin1String("@"))
            return true;
    return false;
}

} // namespace

QString builtIn(int index)
{
    switch (index) {
    case 1: return QStringLiteral("0");
    case 2: return QStringLiteral("0.00");
    case 3: return QStringLiteral("#,##0");
    case 4: return QStringLiteral("#,##0.00");
    case 5: return QStringLiteral("\"¥\"#,##0;\"¥\"-#,##0");
    case 6: return QStringLiteral("\"¥\"#,##0;[Red]\"¥\"-#,##0");
    case 7: return QStringLiteral("\"¥\"#,##0.00;\"¥\"-#,##0.00");
    case 8: return QStringLiteral("\"¥\"#,##0.00;[Red]\"¥\"-#,##0.00");
    case 9: return QStringLiteral("0%");
    case 10: return QStringLiteral("0.00%");
    case 11: return QStringLiteral("0.00E+00");
    case 12: return QStringLiteral("# ?/?");
    case 13: return QStringLiteral("# ?" "?/?" "?");
    case 14: return QStringLiteral("yyyy/m/d");
    case 15: return QStringLiteral("d-mmm-yy");
    case 16: return QStringLiteral("d-mmm");
    case 17: return QStringLiteral("mmm-yy");
    case 18: return QStringLiteral("h:mm AM/PM");
    case 19: return QStringLiteral("h:mm:ss AM/PM");
    case 20: return QStringLiteral("h:mm");
    case 21: return QStringLiteral("h:mm:ss");
    case 22: return QStringLiteral("yyyy/m/d h:mm");
    case 27: case 36: case 50: case 57: return QStringLiteral("yyyy\"年\"m\"月\"");
    case 28: case 29: case 51: case 52: case 53: case 54: case 56: case 58:
        return QStringLiteral("m\"月\"d\"日\"");
    case 30: return QStringLiteral("m-d-yy");
    case 31: case 55: return QStringLiteral("yyyy\"年\"m\"月\"d\"日\"");
    case 32: return QStringLiteral("h\"时\"mm\"分\"");
    case 33: return QStringLiteral("h\"时\"mm\"分\"ss\"秒\"");
    case 34: return QStringLiteral("上午/下午h\"时\"mm\"分\"");
    case 35: return QStringLiteral("上午/下午h\"时\"mm\"分\"ss\"秒\"");
    case 37: return QStringLiteral("#,##0;-#,##0");
    case 38: return QStringLiteral("#,##0;[Red]-#,##0");
    case 39: return QStringLiteral("#,##0.00;-#,##0.00");
    case 40: return QStringLiteral("#,##0.00;[Red]-#,##0.00");
    case 45: return QStringLiteral("mm:ss");
    case 46: return QStringLiteral("[h]:mm:ss");
    case 47: return QStringLiteral("mm:ss.0");
    case 48: return QStringLiteral("##0.0E+0");
    case 49: return QStringLiteral("@");
    }
    return {};
}

bool isGeneral(const QString &code)
{
    return code.isEmpty() || code.compare(QLatin1String("General"), Qt::CaseInsensitive) == 0;
}

QString format(const CellValue &value, const QString &code)
{
    return shown(value, code).text;
}

Shown shown(const CellValue &value, const QString &code)
{
    if (value.type() == CellValue::Type::Empty || value.type() == CellValue::Type::Bool
        || value.type() == CellValue::Type::Error || (isGeneral(code) && value.type() == CellValue::Type::Text))
        return {value.toText()};
    if (isGeneral(code))
        return {generalNumberText(value.asNumber())};
    const QStringList parts = sections(code);
    if (value.type() == CellValue::Type::Text) {
        const QString section = parts.size() >= 4 ? parts[3] : parts[0];
        const QList<Item> items = tokenize(section);
        if (parts.size() < 4 && !hasTextCode(items))
            return {value.asText()};
        return {formatText(value.asText(), items), sectionInfo(section).colour};
    }
    const double number = value.asNumber();
    // The sections for numbers: up to three, a text section ("@") aside.
    QList<SectionInfo> infos;
    for (qsizetype i = 0; i < std::min<qsizetype>(parts.size(), 3); ++i)
        infos << sectionInfo(parts[i]);
    const bool conditional = std::any_of(infos.begin(), infos.end(), [](const SectionInfo &info) {
        return !info.op.isEmpty();
    });
    qsizetype chosen = 0;
    bool signShown = true;
    if (conditional) {
        // The first section whose condition holds; one without a condition
        // takes whatever the sections before it left.
        chosen = infos.size() - 1;
        for (qsizetype i = 0; i < infos.size(); ++i)
            if (infos[i].holds(number)) {
                chosen = i;
                break;
            }
        const bool restBelowZero = chosen == 1 && infos[1].op.isEmpty() && infos[0].op == QLatin1String(">=")
                                   && infos[0].limit == 0;
        signShown = !(infos[chosen].negativeOnly() || restBelowZero);
        if (hasTextCode(tokenize(parts[chosen])))
            return {value.toText()};
    } else if (number < 0 && parts.size() >= 2 && !hasTextCode(tokenize(parts[1]))) {
        chosen = 1;
        signShown = false;
    } else if (number == 0 && parts.size() >= 3) {
        chosen = 2;
    }
    const QList<Item> items = tokenize(parts[chosen]);
    const SectionInfo &info = infos[chosen];
    if (hasTextCode(items))
        return {value.toText()};
    QString text;
    if (isDateFormat(items))
        text = number < 0 ? QStringLiteral("#######") : formatDate(number, items);
    else if (FractionLayout fraction; fractionLayout(items, &fraction))
        text = formatFraction(number, fraction, signShown);
    else
        text = formatNumber(number, items, signShown);
    return {info.capitalFigures ? capitalFigures(text) : text, info.colour};
}

} // namespace numberformat
