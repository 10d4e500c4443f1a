/*
 * Converts doubles to and from the 10-byte extended layout by hand. The 64-bit mantissa goes
 * little-endian into bytes 0 to 7, and the sign with the biased 15-bit exponent into bytes 8 and
 * 9. NaN, infinities and zeros get fixed patterns, and every other value is normalised with frexp.
 */
#include "extendedfloat.h"

#include <cmath>
#include <limits>

namespace extendedfloat {
namespace {

// The exponent bias of the extended format.
constexpr int bias = 16383;

Bytes pack(bool negative, int exponent, std::uint64_t mantissa)
{
    Bytes bytes{};
    for (int i = 0; i < 8; ++i)
        bytes[i] = static_cast<std::uint8_t>(mantissa >> (8 * i));
    const unsigned top = (negative ? 0x8000u : 0u) | static_cast<unsigned>(exponent & 0x7fff);
    bytes[8] = static_cast<std::uint8_t>(top & 0xff);
    bytes[9] = static_cast<std::uint8_t>(top >> 8);
    return bytes;
}

} // namespace

Bytes fromDouble(double value)
{
    const bool negative = std::signbit(value);
    if (std::isnan(value))
        return pack(negative, 0x7fff, 0xC000000000000000ull);
    if (std::isinf(value))
        return pack(negative, 0x7fff, 0x8000000000000000ull);
    if (value == 0)
        return pack(negative, 0, 0);
    int exp = 0;
    const double fraction = std::frexp(std::fabs(value), &exp); // in [0.5, 1)
    // fraction * 2^64 is exact: a double has 53 significant bits.
    const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 64));
    // frexp gives a fraction in [0.5, 1), so scaling by 2^64 puts its leading 1 in the explicit
    // integer bit 63 and the exponent becomes exp - 1. Example: 1.0 gives fraction 0.5 and exp 1,
    // so mantissa 0x8000000000000000 and stored exponent 16383. Denormal doubles take this path
    // too, since frexp normalises them.
    return pack(negative, exp - 1 + bias, mantissa);
}

double toDouble(const Bytes &bytes)
{
    std::uint64_t mantissa = 0;
    for (int i = 7; i >= 0; --i)
        mantissa = (mantissa << 8) | bytes[i];
    const unsigned top = bytes[8] | (unsigned(bytes[9]) << 8);
    const bool negative = top & 0x8000u;
    const int exponent = static_cast<int>(top & 0x7fffu);
    double result = 0;
    if (exponent == 0x7fff) {
        // Only the bits below the integer bit decide: all zero is infinity, anything else NaN.
        result = (mantissa << 1) == 0 ? std::numeric_limits<double>::infinity()
                                      : std::numeric_limits<double>::quiet_NaN();
    } else {
        // Denormals (exponent 0) use the exponent of 1 with no hidden bit;
        // the explicit integer bit makes both cases the same formula.
        const int e = (exponent == 0 ? 1 : exponent) - bias - 63;
        // Example: mantissa 2^63 with stored exponent 16383 gives 2^63 × 2^(16383 - 16383 - 63) =
        // 1.0.
        result = std::ldexp(static_cast<double>(mantissa), e);
    }
    return negative ? -result : result;
}

} // namespace extendedfloat
