#pragma once
#include <QtGlobal>

// Money is added up in whole cents: summing the floating-point amounts of
// many lines drifts (0.1 + 0.2 is not 0.3), summing cents does not.
namespace money {

// The amount rounded to the nearest cent (half away from zero, by the
// amount as written).
qint64 toCents(double amount);
double fromCents(qint64 cents);

// Adds amounts cent by cent; returns the total as an amount.
class Sum
{
public:
    void add(double amount) { cents_ += toCents(amount); }
    qint64 cents() const { return cents_; }
    double amount() const { return fromCents(cents_); }

private:
    qint64 cents_ = 0;
};

} // namespace money
