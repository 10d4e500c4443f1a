#include "money.h"

#include <QString>
#include <cmath>

namespace money {

// The product is first taken to 15 significant digits, the precision the
// program writes amounts with: 2.675 is stored as 2.67499999..., and its cents
// must still be 268, as the amount reads.
qint64 toCents(double amount)
{
    if (!std::isfinite(amount))
        return 0;
    const double cents = QString::number(amount * 100.0, 'g', 15).toDouble();
    return qint64(std::llround(cents));
}

double fromCents(qint64 cents)
{
    return double(cents) / 100.0;
}

} // namespace money
