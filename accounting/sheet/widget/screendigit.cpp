/*
 * Measures the on-screen width of "0" in a font; sizes of 0 or less use 10 points.
 */
#include "screendigit.h"

#include <QFont>
#include <QFontMetricsF>

double screenDigitWidth(const QString &family, double points)
{
    QFont font(family);
    font.setPointSizeF(points > 0 ? points : 10);
    return QFontMetricsF(font).horizontalAdvance(QLatin1Char('0'));
}
