#pragma once
#include <QString>

// The worksheet functions the sheet evaluates, with their argument counts.
namespace formulafunctions {

struct Signature
{
    const char *name;
    int minArgs;
    int maxArgs;
};

// The function of that (upper-case) name, or nullptr.
const Signature *find(const QString &name);

// ROUND and TRUNC on the number's 15 significant decimal digits, as a
// spreadsheet does, so that ROUND(1.005,2) is 1.01.
double roundDecimal(double value, int digits);
double truncDecimal(double value, int digits);
// ROUNDUP: away from 0 whenever a digit is dropped.
double roundAwayDecimal(double value, int digits);

} // namespace formulafunctions
