#include "generalnumber.h"

namespace generalnumber {

QString format(double value)
{
    QString text = QString::number(value, 'g', 15);
    const qsizetype e = text.indexOf(QLatin1Char('e'));
    if (e < 0)
        return text == QLatin1String("-0") ? QStringLiteral("0") : text;
    // 1e+20 is written 1E20 and 1e-05 as 1E-5.
    return text.left(e) + QLatin1Char('E') + QString::number(text.mid(e + 1).toInt());
}

} // namespace generalnumber
