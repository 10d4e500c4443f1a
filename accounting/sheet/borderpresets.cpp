/*
 * Applies the statement form's border presets to a cell range by writing only left and top edges.
 * A right border goes on the left edge of the column after the range, and a bottom border on the
 * top edge of the row below, so each line between two cells is stored once. Presets that leave a
 * side as it is skip that edge.
 */
#include "borderpresets.h"

#include "sheetmodel.h"

#include <algorithm>
#include <array>

namespace borderpresets {
namespace {

constexpr std::array<Preset, count> presets{{
    {0, 0, 0, 0, 0},
    {lsNone, lsNone, lsNone, lsDouble, 0},
    {lsNone, lsThin, lsNone, lsThick, 0},
    {lsNone, lsNone, lsNone, lsThin, 0},
    {lsNone, lsNone, lsNone, lsThick, 0},
    {lsThin, lsThin, lsThin, lsThin, lsThin},
    {lsThin, lsNone, lsNone, lsNone, 0},
    {lsNone, lsThin, lsNone, lsThin, 0},
    {lsThin, lsThin, lsThin, lsThin, 0},
    {lsNone, lsNone, lsThin, lsNone, 0},
    {lsNone, lsThin, lsNone, lsDouble, 0},
    {lsThick, lsThick, lsThick, lsThick, 0},
}};

enum class Side { Left, Top };

// Writes one edge unless the preset leaves it alone. Edges drawn by the form
// take the first palette colour (black).
void setEdge(SheetModel &sheet, int col, int row, Side side, int style, bool clearing)
{
    // lsNone is never written, and lsDefault is written only when clearing, so the trailing 0
    // (inner) in presets 1 to 11 leaves inner lines untouched.
    if (style == lsNone || (style == lsDefault && !clearing))
        return;
    // Edges at range.right + 1 or range.bottom + 1 can fall past the sheet's last column or row;
    // those are dropped.
    if (col < 0 || col >= sheetColumnCount || row < 0 || row >= sheetRowCount)
        return;
    CellStyle cellStyle = sheet.style(col, row);
    (side == Side::Left ? cellStyle.left : cellStyle.top) = CellEdge{style, 0};
    sheet.setStyle(col, row, cellStyle);
}

} // namespace

const Preset &preset(int index)
{
    // Clamping keeps any index inside the table: preset(-3) gives preset 0 and preset(20) gives
    // preset 11.
    return presets[std::size_t(std::clamp(index, 0, count - 1))];
}

void apply(SheetModel &sheet, const CellRange &range, int index)
{
    // Unlike preset(), an index out of range is ignored here rather than clamped.
    if (index < 0 || index >= count)
        return;
    const Preset &p = preset(index);
    const bool clearing = index == 0;
    for (int row = range.top; row <= range.bottom; ++row) {
        setEdge(sheet, range.left, row, Side::Left, p.left, clearing);
        setEdge(sheet, range.right + 1, row, Side::Left, p.right, clearing);
    }
    for (int col = range.left; col <= range.right; ++col) {
        setEdge(sheet, col, range.top, Side::Top, p.top, clearing);
        setEdge(sheet, col, range.bottom + 1, Side::Top, p.bottom, clearing);
    }
    // Inner horizontal lines are the top edges of every row after the first; rows 2 to 4 get them
    // on rows 3 and 4.
    for (int row = range.top + 1; row <= range.bottom; ++row)
        for (int col = range.left; col <= range.right; ++col)
            setEdge(sheet, col, row, Side::Top, p.inner, clearing);
    for (int col = range.left + 1; col <= range.right; ++col)
        for (int row = range.top; row <= range.bottom; ++row)
            setEdge(sheet, col, row, Side::Left, p.inner, clearing);
}

} // namespace borderpresets
