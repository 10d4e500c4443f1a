#pragma once
#include <QString>

class QObject;
class QValidator;

// Amount cells of the ledger grid hold the decimal text of their amount,
// "0" for none. These helpers convert between that text and numbers the way
// the program reads numbers: a dot as decimal point, no group separators.
namespace amounttext {

// The number in text (surrounding blanks ignored); ok is false when the text
// is not a number or not an amount the program holds (money::inRange).
double parse(const QString &text, bool *ok);

// The decimal text of an amount, at most two decimals, "0" for zero.
QString format(double amount);

// The amount in cents as decimal digits without sign ("" for zero), the
// figures a ledger writes into its digit cells.
QString centDigits(double amount);

// A validator for a box or cell that takes an amount: it accepts what parse
// takes and an empty text (no amount), lets the beginning of a number be
// typed, and refuses a number beyond the range as soon as it is typed.
QValidator *validator(QObject *parent);

} // namespace amounttext
