// The border menu's presets on a selection B2:C3.
#include "borderpresets.h"
#include "sheetmodel.h"

#include <gtest/gtest.h>

namespace {

const CellRange selection{1, 1, 2, 2};

int left(const SheetModel &sheet, int col, int row)
{
    return sheet.style(col, row).left.style;
}

int top(const SheetModel &sheet, int col, int row)
{
    return sheet.style(col, row).top.style;
}

TEST(BorderPresets, OutlinePresetsKeepInnerLinesAndPresetZeroClearsEverything)
{
    SheetModel sheet;
    borderpresets::apply(sheet, selection, 5); // every line thin
    EXPECT_EQ(left(sheet, 2, 1), lsThin);     // inner vertical line
    EXPECT_EQ(top(sheet, 1, 2), lsThin);      // inner horizontal line
    borderpresets::apply(sheet, selection, 11); // thick outline only
    EXPECT_EQ(left(sheet, 1, 1), lsThick);
    EXPECT_EQ(top(sheet, 2, 1), lsThick);
    EXPECT_EQ(left(sheet, 3, 2), lsThick); // right border: left edge of column D
    EXPECT_EQ(top(sheet, 1, 3), lsThick);  // bottom border: top edge of row 4
    EXPECT_EQ(left(sheet, 2, 2), lsThin);  // the inner lines stay
    EXPECT_EQ(top(sheet, 2, 2), lsThin);
    borderpresets::apply(sheet, selection, 8); // thin outline, inner lines kept
    EXPECT_EQ(left(sheet, 1, 1), lsThin);
    EXPECT_EQ(left(sheet, 2, 1), lsThin);
    borderpresets::apply(sheet, selection, 0);
    for (const auto &[col, row] : {std::pair{1, 1}, {2, 1}, {1, 2}, {2, 2}}) {
        EXPECT_EQ(left(sheet, col, row), lsDefault);
        EXPECT_EQ(top(sheet, col, row), lsDefault);
    }
    EXPECT_EQ(left(sheet, 3, 1), lsDefault);
    EXPECT_EQ(top(sheet, 2, 3), lsDefault);
}

TEST(BorderPresets, NoneLeavesASideAlone)
{
    SheetModel sheet;
    borderpresets::apply(sheet, selection, 8);
    borderpresets::apply(sheet, selection, 1); // only a double bottom line
    EXPECT_EQ(left(sheet, 1, 1), lsThin);
    EXPECT_EQ(top(sheet, 1, 1), lsThin);
    EXPECT_EQ(left(sheet, 3, 1), lsThin);
    EXPECT_EQ(top(sheet, 1, 3), lsDouble);
    EXPECT_EQ(top(sheet, 2, 3), lsDouble);
    borderpresets::apply(sheet, selection, 9); // only the right line, thin
    EXPECT_EQ(top(sheet, 1, 3), lsDouble);
}

} // namespace
