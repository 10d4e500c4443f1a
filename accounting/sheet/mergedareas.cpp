/*
 * Keeps the merged areas in a list, plus an index from each tile to the list positions of the
 * areas overlapping it, and every change updates both. A tile key packs the tile column into the
 * high 16 bits and the tile row into the low 16; forEachTile yields those keys for a range. An
 * area is removed by moving the last one into its slot, so positions in areas() change across
 * unmerge and merge.
 */
#include "mergedareas.h"

#include <algorithm>

template <typename Visit> void MergedAreas::forEachTile(const CellRange &range, Visit visit)
{
    // Clamped to the sheet, so a range reaching past its edges visits only tiles that exist.
    const int left = std::clamp(range.left, 0, sheetColumnCount - 1) / tileColumns;
    const int right = std::clamp(range.right, 0, sheetColumnCount - 1) / tileColumns;
    const int top = std::clamp(range.top, 0, sheetRowCount - 1) / tileRows;
    const int bottom = std::clamp(range.bottom, 0, sheetRowCount - 1) / tileRows;
    for (int tileCol = left; tileCol <= right; ++tileCol)
        for (int tileRow = top; tileRow <= bottom; ++tileRow)
            visit((unsigned(tileCol) << 16) | unsigned(tileRow));
}

const CellRange *MergedAreas::at(int col, int row) const
{
    // Cell (20, 130) lies in tile column 1 and tile row 2, which gives key 65538; since areas
    // never overlap, at most one area filed there contains the cell.
    const auto tile = tiles_.find((unsigned(col / tileColumns) << 16) | unsigned(row / tileRows));
    if (col < 0 || row < 0 || tile == tiles_.end())
        return nullptr;
    for (const int index : tile->second)
        if (areas_[index].contains(col, row))
            return &areas_[index];
    return nullptr;
}

std::vector<int> MergedAreas::touching(const CellRange &range) const
{
    std::vector<int> found;
    forEachTile(range, [&](unsigned key) {
        const auto tile = tiles_.find(key);
        if (tile == tiles_.end())
            return;
        for (const int index : tile->second)
            if (areas_[index].intersects(range))
                found.push_back(index);
    });
    // An area spanning several tiles is met once in each.
    std::sort(found.begin(), found.end());
    // The sort also gives the ascending order that unmerge walks backwards.
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

void MergedAreas::merge(const CellRange &range)
{
    unmerge(range);
    // A single cell is not stored, so merging one only clears the areas it touched.
    if (range.isSingleCell())
        return;
    areas_.append(range);
    file(int(areas_.size()) - 1);
}

// Removing from the highest index down keeps the lower indices valid while
// the last area moves into each freed place.
void MergedAreas::unmerge(const CellRange &range)
{
    const std::vector<int> found = touching(range);
    // With areas 2 and 6 of 7 found, removing 6 and then 2 works; the other order would move area
    // 6 to index 2 and then remove index 6, past the end.
    for (auto it = found.rbegin(); it != found.rend(); ++it)
        removeAt(*it);
}

void MergedAreas::file(int index)
{
    forEachTile(areas_[index], [&](unsigned key) { tiles_[key].push_back(index); });
}

void MergedAreas::unfile(int index)
{
    forEachTile(areas_[index], [&](unsigned key) {
        std::vector<int> &tile = tiles_[key];
        tile.erase(std::find(tile.begin(), tile.end(), index));
        // Empty tiles are dropped, so the map holds only tiles that have areas.
        if (tile.empty())
            tiles_.erase(key);
    });
}

void MergedAreas::removeAt(int index)
{
    unfile(index);
    const int last = int(areas_.size()) - 1;
    if (index != last) {
        // The last area is unfiled under its old index before it moves; otherwise tiles would keep
        // the index that is about to disappear.
        unfile(last);
        areas_[index] = areas_[last];
        file(index);
    }
    areas_.removeLast();
}
