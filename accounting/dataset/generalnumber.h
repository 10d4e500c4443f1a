#pragma once
#include <QString>

// A number as text in the general format the program uses wherever it turns
// an amount into text: up to 15 significant digits, no thousands separators,
// no trailing zeros (23400 for 23400.00, 0.1 for 0.1), and an exponent
// written "1E20" / "1E-5" only when plain digits would not fit.
namespace generalnumber {

QString format(double value);

} // namespace generalnumber
