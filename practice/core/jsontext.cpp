/*
 * Turns text into JSON literals: quote() makes an escaped, double-quoted string, and bare() makes
 * a number literal.
 */
#include "jsontext.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>

QString JsonText::quote(const QString &value)
{
    QString out;
    out.reserve(value.size() + 2);
    out += QLatin1Char('"');
    for (const QChar c : value) {
        switch (c.unicode()) {
        case '"': out += QLatin1String("\\\""); break;
        case '\\': out += QLatin1String("\\\\"); break;
        case '\n': out += QLatin1String("\\n"); break;
        case '\r': out += QLatin1String("\\r"); break;
        case '\t': out += QLatin1String("\\t"); break;
        default:
            if (c.unicode() < 0x20 || c.unicode() == 0x2028 || c.unicode() == 0x2029)
                out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            else
                out += c;
        }
    }
    out += QLatin1Char('"');
    return out;
}

QString JsonText::bare(const QString &value)
{
    // Text already in JSON number form passes through trimmed, so " 1.50 " gives 1.50.
    static const QRegularExpression jsonNumber(QStringLiteral("^-?(0|[1-9][0-9]*)(\\.[0-9]+)?([eE][+-]?[0-9]+)?$"));
    const QString trimmed = value.trimmed();
    if (jsonNumber.match(trimmed).hasMatch())
        return trimmed;
    bool ok = false;
    // Other numeric text such as "+5" or ".5" is parsed and rewritten, and text that cannot be
    // parsed becomes 0.
    const double number = trimmed.toDouble(&ok);
    if (!ok)
        return QStringLiteral("0");
    // "nan" and "inf" read as numbers but JSON has no words for them.
    if (!std::isfinite(number))
        return QStringLiteral("null");
    // Uses the shortest form that reads back to the same value, so .5 becomes 0.5.
    return QString::number(number, 'g', QLocale::FloatingPointShortest);
}
