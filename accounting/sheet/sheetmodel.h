#pragma once
#include "cellsource.h"
#include "cellstyle.h"
#include "formulanode.h"
#include "mergedareas.h"

#include <QHash>
#include <QList>
#include <QSet>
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
    // Parts of a text read from a workbook in fonts of their own; typing
    // into the cell or giving it a font of its own ends them.
    std::vector<TextRun> runs;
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
    // What the cell shows: its value in its number format.
    QString displayText(int col, int row) const;
    // Left 0, centre 1, right 2: where the cell's text is drawn.
    int displayAlignment(int col, int row) const;

    // Normal entry (recognize true) makes a text beginning with "=" a formula
    // and a number a number; otherwise the text is taken as it stands.
    void setCellText(int col, int row, const QString &text, bool recognize);
    void setStyle(int col, int row, const CellStyle &style);
    // Puts a value read from a file, without recalculating.
    void putCell(int col, int row, SheetCell cell);

    const QList<CellRange> &mergedAreas() const { return merged_.areas(); }
    const CellRange *mergedAreaAt(int col, int row) const { return merged_.at(col, row); }
    // Indices into mergedAreas() of the areas the range touches.
    std::vector<int> mergedAreasIn(const CellRange &range) const { return merged_.touching(range); }
    void merge(const CellRange &range) { merged_.merge(range); }
    void unmerge(const CellRange &range) { merged_.unmerge(range); }

    int columnWidth(int col) const { return columnWidths_.value(col, defaultWidth_); }
    int rowHeight(int row) const { return rowHeights_.value(row, defaultHeight_); }
    // A hidden column or row is one of no width or height: it is not drawn.
    bool columnHidden(int col) const { return columnWidth(col) == 0; }
    bool rowHidden(int row) const { return rowHeight(row) == 0; }
    void setColumnWidth(int col, int pixels);
    void setRowHeight(int row, int pixels);
    // A row whose author gave it a height of its own (or hid it) keeps that
    // height; the others may grow to show every line of a wrapped text.
    void setRowHeightFixed(int row) { fixedHeightRows_.insert(row); }
    bool rowHeightFixed(int row) const { return fixedHeightRows_.contains(row); }
    void setDefaultColumnWidth(int pixels);
    void setDefaultRowHeight(int pixels);
    // Pixels from the sheet's left edge to the column's left edge (col may be
    // sheetColumnCount: the sheet's width), and the column whose span holds a
    // pixel offset, clamped to the sheet. Rows alike. Constant or logarithmic
    // time, so painting costs only what is on screen.
    int columnLeft(int col) const;
    int rowTop(int row) const;
    int columnAtOffset(int x) const;
    int rowAtOffset(int y) const;

    // Colours as 0xRRGGBB.
    const std::array<unsigned, paletteSize> &palette() const { return palette_; }
    void setPaletteColour(int index, unsigned rgb);

    // Recalculates the formulas, after those of the other sheets that read this one.
    void recalculate();

    // The other sheets of the workbook that formulas read ("Sheet2!A1"), by
    // name. This sheet owns them; they read each other and this sheet under
    // the names given. passes: how many times they are recalculated before
    // this sheet is, 0 when none of them reads this sheet (they are then
    // computed once, here).
    void setOtherSheets(const QString &ownName, std::map<QString, std::unique_ptr<SheetModel>> sheets, int passes);
    const CellSource *sheetNamed(const QString &name) const override;
    // Every cell that was ever put, column by column.
    void visitCells(const std::function<void(int col, int row, const SheetCell &cell)> &visit) const;
    int cellCount() const { return int(cells_.size()); }

    CellValue valueAt(int col, int row) const override;
    void visitRange(const CellRange &range, const std::function<bool(const CellValue &)> &visit) const override;

private:
    struct Workbook
    {
        std::map<QString, std::unique_ptr<SheetModel>> sheets; // by upper-case name
        QString ownerName;                                     // upper case
        const SheetModel *owner = nullptr;
        int passes = 0;
    };

    void recalculateOwn();

    static unsigned key(int col, int row) { return (unsigned(col) << 16) | unsigned(row); }
    SheetCell &cellFor(int col, int row);
    void evaluateFrom(unsigned start);
    std::vector<unsigned> formulaPrecedents(const FormulaNode &root) const;

    std::map<unsigned, SheetCell> cells_; // by column, then row
    std::set<unsigned> formulaCells_;
    const std::vector<int> &columnStarts() const;
    const std::vector<int> &rowStarts() const;

    MergedAreas merged_;
    QHash<int, int> columnWidths_;
    QHash<int, int> rowHeights_;
    QSet<int> fixedHeightRows_;
    int defaultWidth_ = defaultColumnWidth;
    int defaultHeight_ = defaultRowHeight;
    // Offsets of every column and row edge, rebuilt after a size changes.
    mutable std::vector<int> columnStarts_;
    mutable std::vector<int> rowStarts_;
    std::array<unsigned, paletteSize> palette_;
    std::shared_ptr<Workbook> workbook_; // set on the sheet that owns the others
    Workbook *sharedWorkbook_ = nullptr; // the table this sheet reads other sheets from
    QString ownName_;                    // upper case
};

// The spreadsheet's standard colours for palette indices 0 .. 55.
const std::array<unsigned, SheetModel::paletteSize> &standardPalette();
