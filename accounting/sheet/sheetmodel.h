#pragma once
#include "cellsource.h"
#include "cellstyle.h"
#include "formulanode.h"

#include <QHash>
#include <QList>
#include <array>
#include <map>
#include <memory>
#include <set>

// One cell: what was entered, what it is worth, and how it looks.
struct SheetCell
{
    QString text; // as entered; a formula's text begins with "="
    CellValue value;
    std::shared_ptr<const FormulaNode> formula; // set for a formula the sheet understood
    bool isFormula = false;                     // text is a formula (understood or not)
    CellStyle style;
    mutable unsigned char calcState = 0;
};

// One worksheet: cells with their formulas, values and styles, merged areas,
// column widths and row heights, and the 56-colour palette. Every change of a
// cell's content recalculates the formulas; a circular reference gives #REF!.
class SheetModel : public CellSource
{
public:
    static constexpr int defaultColumnWidth = 64; // pixels
    static constexpr int defaultRowHeight = 20;
    static constexpr int paletteSize = 56;

    SheetModel();

    // The cell, or nullptr when nothing was ever put there.
    const SheetCell *cell(int col, int row) const;
    QString text(int col, int row) const;
    CellValue value(int col, int row) const;
    CellStyle style(int col, int row) const;
    // Left 0, centre 1, right 2: where the cell's text is drawn.
    int displayAlignment(int col, int row) const;

    // Normal entry (recognize true) makes a text beginning with "=" a formula
    // and a number a number; otherwise the text is taken as it stands.
    void setCellText(int col, int row, const QString &text, bool recognize);
    void setStyle(int col, int row, const CellStyle &style);
    // Puts a value read from a file, without recalculating.
    void putCell(int col, int row, SheetCell cell);

    const QList<CellRange> &mergedAreas() const { return merged_; }
    const CellRange *mergedAreaAt(int col, int row) const;
    void merge(const CellRange &range);
    void unmerge(const CellRange &range);

    int columnWidth(int col) const { return columnWidths_.value(col, defaultWidth_); }
    int rowHeight(int row) const { return rowHeights_.value(row, defaultHeight_); }
    void setColumnWidth(int col, int pixels) { columnWidths_.insert(col, pixels); }
    void setRowHeight(int row, int pixels) { rowHeights_.insert(row, pixels); }
    void setDefaultColumnWidth(int pixels) { defaultWidth_ = pixels; }
    void setDefaultRowHeight(int pixels) { defaultHeight_ = pixels; }

    // Colours as 0xRRGGBB.
    const std::array<unsigned, paletteSize> &palette() const { return palette_; }
    void setPaletteColour(int index, unsigned rgb);

    void recalculate();
    int cellCount() const { return int(cells_.size()); }

    CellValue valueAt(int col, int row) const override;
    void visitRange(const CellRange &range, const std::function<bool(const CellValue &)> &visit) const override;

private:
    static unsigned key(int col, int row) { return (unsigned(col) << 16) | unsigned(row); }
    SheetCell &cellFor(int col, int row);
    void evaluateFrom(unsigned start);
    std::vector<unsigned> formulaPrecedents(const FormulaNode &root) const;

    std::map<unsigned, SheetCell> cells_; // by column, then row
    std::set<unsigned> formulaCells_;
    QList<CellRange> merged_;
    QHash<int, int> columnWidths_;
    QHash<int, int> rowHeights_;
    int defaultWidth_ = defaultColumnWidth;
    int defaultHeight_ = defaultRowHeight;
    std::array<unsigned, paletteSize> palette_;
};

// The spreadsheet's standard colours for palette indices 0 .. 55.
const std::array<unsigned, SheetModel::paletteSize> &standardPalette();
