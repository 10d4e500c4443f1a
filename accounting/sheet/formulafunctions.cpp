#include "formulafunctions.h"

#include <QString>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace formulafunctions {
namespace {

constexpr std::array<Signature, 8> signatures{{
    {"SUM", 1, 255},
    {"AVERAGE", 1, 255},
    {"MAX", 1, 255},
    {"MIN", 1, 255},
    {"TRUNC", 1, 2},
    {"MOD", 2, 2},
    {"ROUND", 2, 2},
    {"IF", 1, 3},
}};

// Keeps `digits` decimals of value's 15 significant digits; roundUp decides
// whether a dropped half or more carries (ROUND) or is cut (TRUNC).
double decimalCut(double value, int digits, bool roundUp)
{
    if (!std::isfinite(value) || value == 0)
        return value;
    if (digits > 15)
        digits = 15;
    const QString text = QString::number(std::fabs(value), 'e', 14); // d.dddddddddddddde±x
    const qsizetype e = text.indexOf(QLatin1Char('e'));
    const int exponent = text.mid(e + 1).toInt();
    const std::int64_t mantissa = (text.left(1) + text.mid(2, e - 2)).toLongLong();
    const int keep = exponent + 1 + digits; // significant digits that stay
    if (keep >= 15)
        return std::copysign(text.toDouble(), value);
    if (keep < 0)
        return 0;
    std::int64_t divisor = 1;
    for (int i = 0; i < 15 - keep; ++i)
        divisor *= 10;
    std::int64_t kept = mantissa / divisor;
    if (roundUp && (mantissa % divisor) * 2 >= divisor)
        ++kept;
    const double magnitude = digits > 0 ? double(kept) / std::pow(10.0, digits) : double(kept) * std::pow(10.0, -digits);
    return std::copysign(magnitude, value);
}

} // namespace

const Signature *find(const QString &name)
{
    for (const Signature &signature : signatures)
        if (name == QLatin1String(signature.name))
            return &signature;
    return nullptr;
}

double roundDecimal(double value, int digits)
{
    return decimalCut(value, digits, true);
}

double truncDecimal(double value, int digits)
{
    return decimalCut(value, digits, false);
}

} // namespace formulafunctions
