#pragma once
#include "cellref.h"

#include <QList>
#include <unordered_map>
#include <vector>

// The merged areas of a sheet. Areas never overlap: merging a range first
// drops every area it touches. Each area is filed under the tiles of the
// sheet it covers, so finding the area of a cell, or the areas a range
// touches, looks only at nearby areas and merging stays close to linear in
// the number of areas.
class MergedAreas
{
public:
    const QList<CellRange> &areas() const { return areas_; }
    // The area holding the cell, or nullptr.
    const CellRange *at(int col, int row) const;
    // Indices into areas() of the areas the range touches, in ascending order.
    std::vector<int> touching(const CellRange &range) const;
    void merge(const CellRange &range);
    void unmerge(const CellRange &range);

private:
    static constexpr int tileColumns = 16;
    static constexpr int tileRows = 64;

    template <typename Visit> static void forEachTile(const CellRange &range, Visit visit);
    void file(int index);
    void unfile(int index);
    void removeAt(int index);

    QList<CellRange> areas_;
    std::unordered_map<unsigned, std::vector<int>> tiles_;
};
