#pragma once
#include <QtGlobal>

// Money is added up in whole cents: summing the floating-point amounts of
// many lines drifts (0.1 + 0.2 is not 0.3), summing cents does not.
namespace money {

// The largest amount the program takes: thirteen places of the yuan and the
// cents, the fifteen significant digits a double holds and amounts are
// written with, so that every amount taken is stored exactly as typed. Far
// below what 64-bit cents hold, so that sums of many such amounts cannot
// overflow.
constexpr double maxAmount = 9999999999999.99;
constexpr qint64 maxCents = 999999999999999;

// True for a finite amount within maxAmount either way.
bool inRange(double amount);

// The amount rounded to the nearest cent (half away from zero, by the
// amount as written). Not a number gives 0; an amount beyond maxAmount gives
// the nearest end of the range.
qint64 toCents(double amount);
double fromCents(qint64 cents);

// Adds amounts cent by cent; returns the total as an amount. A total that
// would pass the range stops at its end instead of overflowing.
class Sum
{
public:
    void add(double amount);
    qint64 cents() const { return cents_; }
    double amount() const { return fromCents(cents_); }

private:
    qint64 cents_ = 0;
};

} // namespace money
