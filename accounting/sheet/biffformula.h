#pragma once
#include <QByteArrayView>
#include <QString>
#include <optional>

// Turns the parsed tokens of a BIFF8 FORMULA record back into formula text
// (without "="), or nothing when they use what this sheet does not evaluate
// (names, other sheets, shared and array formulas, other functions).
std::optional<QString> decodeFormulaTokens(QByteArrayView tokens);
