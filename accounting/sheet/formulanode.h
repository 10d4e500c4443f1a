#pragma once
#include "cellref.h"
#include "cellvalue.h"

#include <QString>
#include <memory>
#include <vector>

// One node of a parsed formula.
struct FormulaNode
{
    enum class Kind {
        Number,  // number
        Text,    // text: the string
        Bool,    // number: 1 or 0
        Error,   // error
        Ref,     // ref
        Area,    // ref to ref2
        Name,    // text: a name the sheet does not know
        Unary,   // text: "-" or "+", one argument
        Percent, // one argument
        Binary,  // text: the operator, two arguments
        Paren,   // one argument
        Call,    // text: the function name in upper case, the arguments
        Missing, // an argument left out: "ROUND(1,)"
    };

    Kind kind = Kind::Missing;
    double number = 0;
    QString text;
    CellError error = CellError::Null;
    CellRef ref;
    CellRef ref2;
    QString sheet; // Ref and Area: the other sheet of the workbook they name, or empty
    std::vector<std::unique_ptr<FormulaNode>> args;
    int depth = 1; // levels of nodes from here down, bounded by the parser
};

// The formula's text without the leading "=", in the sheet's own spelling:
// upper-case names and references, numbers in general format, no blanks.
QString formulaText(const FormulaNode &node);

// "Sheet2!" or "'My sheet'!": a sheet name as a reference to it begins.
QString sheetPrefix(const QString &name);
