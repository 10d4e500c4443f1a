#include "depreciation.h"

#include "money.h"

#include <QLocale>

namespace {

// A cent amount as text with two decimals.
QString centsText(qint64 cents)
{
    return QString::number(money::fromCents(cents), 'f', 2);
}

// A rate in percent: thousands separators, two decimals, then "%".
QString rateText(double percent)
{
    return QLocale(QLocale::English).toString(percent, 'f', 2) + QLatin1Char('%');
}

// Whole cents divided, rounded half away from zero.
qint64 divideCents(qint64 cents, qint64 divisor)
{
    return (2 * cents + divisor) / (2 * divisor);
}

} // namespace

namespace depreciation {

std::optional<Figures> compute(double originalValue, int years, const QString &method)
{
    if (originalValue <= 0 || years <= 0 || method != QStringLiteral(u"平均年限"))
        return std::nullopt;
    const qint64 cents = money::toCents(originalValue);
    return Figures{centsText(divideCents(cents, years)), centsText(divideCents(cents, qint64(years) * 12)),
                   rateText(100.0 / years), rateText(100.0 / (years * 12.0))};
}

} // namespace depreciation
