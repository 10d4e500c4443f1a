/*
 * Walks the text by code point and drops unprintable ones; "…" is added only when a printable
 * character is left over after maxChars were kept.
 */
#include "messagetext.h"

#include <QList>

namespace messagetext {

QString shown(const QString &text, int maxChars)
{
    QString kept;
    int count = 0;
    for (const char32_t c : text.toUcs4()) {
        if (!QChar::isPrint(c) || c == QChar::ReplacementCharacter)
            continue;
        if (count == maxChars)
            return kept + QStringLiteral("…");
        kept += QString::fromUcs4(&c, 1);
        ++count;
    }
    return kept;
}

} // namespace messagetext
