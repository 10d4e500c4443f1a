#pragma once
#include "cellsource.h"
#include "formulanode.h"

// Computes a parsed formula against the values of its sheet, with spreadsheet
// semantics: text that reads as a number counts in arithmetic, empty cells are
// 0, errors pass through, and a range stands only as a function argument.
class FormulaEvaluator
{
public:
    explicit FormulaEvaluator(const CellSource &cells) : cells_(cells) {}

    CellValue evaluate(const FormulaNode &node) const;

private:
    CellValue binary(const FormulaNode &node) const;
    CellValue call(const FormulaNode &node) const;
    CellValue aggregate(const FormulaNode &node) const;
    CellValue condition(const FormulaNode &node) const;
    CellValue logical(const FormulaNode &node) const;
    CellValue textFunction(const FormulaNode &node) const;
    const CellSource *sourceOf(const FormulaNode &node) const;
    CellValue scalarNumber(const FormulaNode &node, double *number) const;

    const CellSource &cells_;
};
