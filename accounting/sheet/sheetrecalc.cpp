// Recalculation of a sheet's formulas. Each formula is computed after the
// formulas it reads, walking the references with a stack of our own rather
// than by recursion, so a chain of any length cannot exhaust the call stack.
#include "sheetmodel.h"

#include "formulaevaluator.h"

#include <algorithm>
#include <functional>

namespace {

enum CalcState : unsigned char { Pending = 0, InProgress = 1, Done = 2 };

struct Frame
{
    unsigned key;
    std::vector<unsigned> precedents;
    std::size_t next = 0;
    bool circular = false;
};

// The ranges of this sheet a formula reads; ranges of other sheets are
// computed before this sheet is.
void collectReferences(const FormulaNode &node, const QString &ownName, std::vector<CellRange> *ranges)
{
    const bool here = node.sheet.isEmpty() || (!ownName.isEmpty() && node.sheet.toUpper() == ownName);
    if (here && node.kind == FormulaNode::Kind::Ref)
        ranges->push_back(CellRange::single(node.ref.col, node.ref.row));
    else if (here && node.kind == FormulaNode::Kind::Area)
        ranges->push_back({std::min(node.ref.col, node.ref2.col), std::min(node.ref.row, node.ref2.row),
                           std::max(node.ref.col, node.ref2.col), std::max(node.ref.row, node.ref2.row)});
    for (const auto &arg : node.args)
        collectReferences(*arg, ownName, ranges);
}

} // namespace

std::vector<unsigned> SheetModel::formulaPrecedents(const FormulaNode &root) const
{
    std::vector<CellRange> ranges;
    collectReferences(root, ownName_, &ranges);
    std::vector<unsigned> found;
    for (const CellRange &range : ranges)
        for (int col = std::max(range.left, 0); col <= std::min(range.right, sheetColumnCount - 1); ++col) {
            auto it = formulaCells_.lower_bound(key(col, std::max(range.top, 0)));
            const unsigned last = key(col, std::min(range.bottom, sheetRowCount - 1));
            for (; it != formulaCells_.end() && *it <= last; ++it)
                found.push_back(*it);
        }
    return found;
}

void SheetModel::recalculate()
{
    if (workbook_) {
        workbook_->owner = this;
        // Twice over, so that a chain from this sheet through another and back ends fresh.
        for (int pass = 0; pass < workbook_->passes; ++pass) {
            for (auto &[name, sheet] : workbook_->sheets)
                sheet->recalculateOwn();
            recalculateOwn();
        }
    }
    recalculateOwn();
}

void SheetModel::recalculateOwn()
{
    for (const unsigned k : formulaCells_)
        cells_[k].calcState = Pending;
    for (const unsigned k : formulaCells_)
        if (cells_[k].calcState == Pending)
            evaluateFrom(k);
}

void SheetModel::evaluateFrom(unsigned start)
{
    const FormulaEvaluator evaluator(*this);
    std::vector<Frame> stack;
    auto push = [&](unsigned k) {
        SheetCell &target = cells_[k];
        target.calcState = InProgress;
        stack.push_back({k, target.formula ? formulaPrecedents(*target.formula) : std::vector<unsigned>{}});
    };
    push(start);
    while (!stack.empty()) {
        Frame &frame = stack.back();
        if (frame.next < frame.precedents.size()) {
            const unsigned precedent = frame.precedents[frame.next++];
            const unsigned char state = cells_[precedent].calcState;
            if (state == InProgress)
                frame.circular = true;
            else if (state == Pending)
                push(precedent); // frame may dangle from here on
            continue;
        }
        SheetCell &target = cells_[frame.key];
        // A formula the sheet cannot parse shows #NAME?.
        if (!target.formula)
            target.value = CellValue::error(CellError::Name);
        else if (frame.circular)
            target.value = CellValue::error(CellError::Ref);
        else
            target.value = evaluator.evaluate(*target.formula);
        if (target.value.isEmpty()) // a formula reading an empty cell shows 0
            target.value = CellValue::number(0);
        target.calcState = Done;
        stack.pop_back();
    }
}
