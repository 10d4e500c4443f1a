/*
 * Turns hand-written text into a date, trying the separated form first and then the eight-digit
 * form; numbers that name no real day, such as month 13, give an invalid QDate.
 */
#include "writtendate.h"

#include <QRegularExpression>

QDate writtendate::parse(const QString &text)
{
    // The backreference demands the same separator twice, so "2026-12-23" matches but "2026-12/23"
    // does not.
    static const QRegularExpression written(QStringLiteral("^([0-9]{4})([-/.])([0-9]{1,2})\\2([0-9]{1,2})$"));
    static const QRegularExpression digits(QStringLiteral("^([0-9]{4})([0-9]{2})([0-9]{2})$"));
    const QString trimmed = text.trimmed();
    QRegularExpressionMatch match = written.match(trimmed);
    if (match.hasMatch())
        return QDate(match.captured(1).toInt(), match.captured(3).toInt(), match.captured(4).toInt());
    match = digits.match(trimmed);
    if (match.hasMatch())
        return QDate(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
    return {};
}
