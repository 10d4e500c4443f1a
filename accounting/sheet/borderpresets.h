#pragma once
#include "cellref.h"

class SheetModel;

// The twelve border presets of the statement form's border menu. A preset
// gives the line style of the selection's left, top, right and bottom border
// and of its inner lines; lsNone (14) leaves that border as it is, and
// lsDefault (0) is written only by preset 0 (which clears every line).
namespace borderpresets {

inline constexpr int count = 12;

struct Preset
{
    int left;
    int top;
    int right;
    int bottom;
    int inner;
};

const Preset &preset(int index);

// Applies preset index to the range: the left edges of column left, the top
// edges of row top, the left edges of column right + 1, the top edges of row
// bottom + 1, and the inner lines across the range.
void apply(SheetModel &sheet, const CellRange &range, int index);

} // namespace borderpresets
