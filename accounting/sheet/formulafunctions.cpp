/*
 * Holds the table of known worksheet functions with their allowed argument counts, looked up by
 * exact name, and the decimal rounding behind ROUND, TRUNC and ROUNDUP. The rounding functions
 * work through decimalCut, which writes the number with 15 significant digits and then cuts or
 * rounds that decimal text as a 64-bit integer, so binary error below the 15th digit does not
 * decide a rounding.
 */
#include "formulafunctions.h"

#include <QString>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace formulafunctions {
namespace {

// Each entry gives the upper-case name, then the fewest and the most arguments;
// FormulaParser::call rejects a listed name called with a count outside that range, and names not
// listed take any count.
constexpr std::array signatures{
    Signature{"SUM", 1, 255},      Signature{"AVERAGE", 1, 255},   Signature{"MAX", 1, 255},
    Signature{"MIN", 1, 255},      Signature{"COUNT", 1, 255},     Signature{"COUNTA", 1, 255},
    Signature{"PRODUCT", 1, 255},  Signature{"TRUNC", 1, 2},       Signature{"MOD", 2, 2},
    Signature{"ROUND", 2, 2},      Signature{"ROUNDUP", 2, 2},     Signature{"ROUNDDOWN", 2, 2},
    Signature{"INT", 1, 1},        Signature{"ABS", 1, 1},         Signature{"SIGN", 1, 1},
    Signature{"SQRT", 1, 1},       Signature{"IF", 1, 3},          Signature{"AND", 1, 255},
    Signature{"OR", 1, 255},       Signature{"NOT", 1, 1},         Signature{"TRUE", 0, 0},
    Signature{"FALSE", 0, 0},      Signature{"ISBLANK", 1, 1},     Signature{"ISERROR", 1, 1},
    Signature{"ISNA", 1, 1},       Signature{"NA", 0, 0},          Signature{"TEXT", 2, 2},
    Signature{"VALUE", 1, 1},      Signature{"LEN", 1, 1},         Signature{"LEFT", 1, 2},
    Signature{"RIGHT", 1, 2},      Signature{"MID", 3, 3},         Signature{"CONCATENATE", 1, 255},
    Signature{"UPPER", 1, 1},      Signature{"LOWER", 1, 1},       Signature{"TRIM", 1, 1},
};

// Keeps `digits` decimals of value's 15 significant digits; roundUp decides
// whether a dropped half or more carries (ROUND) or is cut (TRUNC).
double decimalCut(double value, int digits, bool roundUp)
{
    // Infinities, NaN and zero have no digits to cut and come back unchanged.
    if (!std::isfinite(value) || value == 0)
        return value;
    if (digits > 15)
        digits = 15;
    const QString text = QString::number(std::fabs(value), 'e', 14); // d.dddddddddddddde±x
    const qsizetype e = text.indexOf(QLatin1Char('e'));
    const int exponent = text.mid(e + 1).toInt();
    // The 15 significant digits as one integer: for 1.005 the text is 1.00500000000000e+00, the
    // exponent 0 and the mantissa 100500000000000.
    const std::int64_t mantissa = (text.left(1) + text.mid(2, e - 2)).toLongLong();
    const int keep = exponent + 1 + digits; // significant digits that stay
    // Nothing is dropped, so the value comes back at 15 significant digits.
    if (keep >= 15)
        return std::copysign(text.toDouble(), value);
    // Every digit is dropped, as for 600 with digits -4 (keep -1), and the result is 0.
    if (keep < 0)
        return 0;
    std::int64_t divisor = 1;
    for (int i = 0; i < 15 - keep; ++i)
        divisor *= 10;
    std::int64_t kept = mantissa / divisor;
    // ROUND(1.005,2): keep is 3, divisor 10^12, kept 100, and the remainder 5·10^11 doubled
    // reaches the divisor, so kept becomes 101 and the result 1.01.
    if (roundUp && (mantissa % divisor) * 2 >= divisor)
        ++kept;
    // Negative digits scale back up: 1234 with digits -2 keeps 12 and gives 1200.
    const double magnitude = digits > 0 ? double(kept) / std::pow(10.0, digits) : double(kept) * std::pow(10.0, -digits);
    return std::copysign(magnitude, value);
}

} // namespace

// A linear, case-sensitive scan; the parser passes the name already upper-cased.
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

double roundAwayDecimal(double value, int digits)
{
    if (!std::isfinite(value) || value == 0)
        return value;
    // cut is the value truncated to digits and whole is the value at 15 significant digits; when
    // the two differ, a digit was dropped.
    const double cut = decimalCut(value, digits, false);
    const double whole = std::copysign(QString::number(std::fabs(value), 'e', 14).toDouble(), value);
    // ROUNDUP(1.231,2): cut 1.23 differs from 1.231, so 1.23+0.01 is rounded once more to 1.24,
    // and that second pass clears the binary noise of the addition; -1.231 gives -1.24.
    if (cut == whole || digits > 15)
        return cut;
    // Something was dropped: one more unit of the last kept digit, away from 0.
    return decimalCut(cut + std::copysign(std::pow(10.0, -digits), value), digits, true);
}

} // namespace formulafunctions
