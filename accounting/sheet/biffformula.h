#pragma once
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <optional>

// What decoding a formula's tokens needs beyond the tokens: the cell they
// belong to (shared formulas count their references from it) and the sheet
// names of the workbook's reference table (references to other sheets).
struct FormulaContext
{
    int col = 0;
    int row = 0;
    QStringList externSheets;
};

// Turns the parsed tokens of a BIFF8 formula back into formula text (without
// "="), or nothing when they hold what the text cannot be rebuilt from
// (defined names, external workbooks, functions it does not know). Text that
// names other sheets or functions the sheet does not compute is given as
// well: the caller decides whether the sheet can compute it.
std::optional<QString> decodeFormulaTokens(QByteArrayView tokens, const FormulaContext &context = {});
