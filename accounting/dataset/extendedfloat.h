#pragma once
#include <array>
#include <cstdint>

// The 80-bit extended floating-point format of x87 processors, as data packets
// store extended fields (little-endian: 64-bit mantissa with explicit integer
// bit, then sign and 15-bit exponent). Written without long double so that the
// result is the same on every processor.
namespace extendedfloat {

using Bytes = std::array<std::uint8_t, 10>;

Bytes fromDouble(double value);
double toDouble(const Bytes &bytes);

} // namespace extendedfloat
