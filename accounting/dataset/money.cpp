#include "money.h"

#include <QString>
#include <algorithm>
#include <cmath>

namespace money {

bool inRange(double amount)
{
    return std::isfinite(amount) && std::fabs(amount) <= maxAmount;
}

// The product is first taken to 15 significant digits, the precision the
// program writes amounts with: 2.675 is stored as 2.67499999..., and its cents
// must still be 268, as the amount reads.
qint64 toCents(double amount)
{
    if (std::isnan(amount))
        return 0;
    if (!inRange(amount))
        return amount < 0 ? -maxCents : maxCents;
    const double cents = QString::number(amount * 100.0, 'g', 15).toDouble();
    return qint64(std::llround(cents));
}

double fromCents(qint64 cents)
{
    return double(cents) / 100.0;
}

// Both terms lie within maxCents of zero after clamping, so their sum cannot
// overflow 64 bits; it is then held to the range again.
void Sum::add(double amount)
{
    cents_ = std::clamp(std::clamp(cents_, -maxCents, maxCents) + toCents(amount), -maxCents, maxCents);
}

} // namespace money
