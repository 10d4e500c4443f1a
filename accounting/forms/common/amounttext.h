#pragma once
#include <QString>

class QObject;
class QValidator;

// Amounts as the learner types or pastes them, and as the ledger grid's cells
// hold them ("0" for none, no group separators).
//
// One reading for every amount box and cell: a sign, digits with or without
// thousands separators ("13,000.00"), a decimal point, and the full-width
// forms a Chinese input method gives ("１２，０００．５０", "－", "。" as the
// point). Anything else is refused with a reason in Chinese; nothing is ever
// read as zero or dropped.
namespace amounttext {

// What a box or cell takes: at most wholeDigits places before the point and
// decimals after it. A double holds fifteen significant digits exactly, so
// no rule may allow more than fifteen places in all.
struct Rule
{
    int wholeDigits = 13;
    int decimals = 2;
    QString noun = QStringLiteral("金额");

    // The amounts the program holds: to the cent, fifteen places in all.
    static Rule amount() { return {}; }
    // An amount in digitCells digit cells of a ledger, two of them the cents.
    static Rule ledger(int digitCells);
    // A count, days or a rate: fifteen places, up to four of them decimals.
    static Rule number() { return {11, 4, QStringLiteral("数值")}; }
};

struct Reading
{
    bool empty = false; // nothing but blanks: no amount
    bool ok = false;    // a number the rule takes (also when empty)
    double value = 0.0;
    QString refusal; // why it is refused, for the learner; empty when ok
};

// Reads text by rule.
Reading read(const QString &text, const Rule &rule = Rule::amount());

// The number in text; ok is false when the amount rule refuses it or it is
// empty.
double parse(const QString &text, bool *ok);

// The decimal text of an amount, at most two decimals, "0" for zero.
QString format(double amount);

// The amount in cents as decimal digits without sign ("" for zero), the
// figures a ledger writes into its digit cells.
QString centDigits(double amount);

// A validator for a box or cell that reads by rule. It never refuses a key or
// a paste: what the rule takes (or an empty text) is acceptable, anything
// else is intermediate, so the learner sees what was typed, and the reason
// comes with the refusal when the value is committed (see refusalOf).
QValidator *validator(QObject *parent, const Rule &rule = Rule::amount());

// Why the text in a box with validator is refused; empty when validator is
// not one of these or takes the text.
QString refusalOf(const QValidator *validator, const QString &text);

} // namespace amounttext
