#include "jsontext.h"

// Wraps the text in double quotes as a JSON string. U+2028 and U+2029 are escaped as well because
// JavaScript does not allow them raw in string literals.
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

// Gives an unquoted JSON number: the trimmed text when it parses as a double, otherwise 0. For
// example, " 3 " gives 3 and an empty or "abc" value gives 0.
QString JsonText::bare(const QString &value)
{
    bool ok = false;
    value.trimmed().toDouble(&ok);
    return ok ? value.trimmed() : QStringLiteral("0");
}
