#include "tmypainter.h"

#include "sheetmodel.h"
#include "spreadsheetview.h"

#include <QPainter>

// The painted area is counted from the sheet's first row and column, not
// from the first one scrolled into view, so scrolling never shows rows or
// columns that are not part of the answer. An area of (0, 0) is A1:B2 like
// any other: painting the whole sheet would invite typing where nothing is saved.
void TMyPainter::drawCells(QPainter &painter, const SpreadSheetView &view)
{
    const int areaCol = std::min(_visiblePoint.x() + 1, sheetColumnCount - 1);
    const int areaRow = std::min(_visiblePoint.y() + 2, sheetRowCount - 1);
    const CellRange visible = view.visibleCells();
    if (visible.left > areaCol || visible.top > areaRow)
        return;
    // The area's closing lines sit on the first pixel after it.
    painter.setClipRect(view.rangeRect({visible.left, visible.top, areaCol, areaRow}).adjusted(0, 0, 1, 1),
                        Qt::IntersectClip);
    // Only what shows is painted: the rest of a tall area costs nothing.
    const int firstCol = visible.left;
    const int firstRow = visible.top;
    const int lastCol = std::min(areaCol, visible.right);
    const int lastRow = std::min(areaRow, visible.bottom);
    drawMergedAreas(painter, view, {firstCol, firstRow, lastCol, lastRow});
    for (int row = firstRow; row <= lastRow; ++row)
        for (int col = firstCol; col <= lastCol; ++col)
            fillCell(painter, view, col, row);
    // The last painted row has no lines of its own: the lined area ends with
    // row Y + 1, closed by the top edges of the row after it.
    for (int row = firstRow; row <= lastRow; ++row)
        for (int col = firstCol; col <= lastCol + 1; ++col) {
            if (row < areaRow)
                drawLeftEdge(painter, view, col, row);
            if (col <= lastCol)
                drawTopEdge(painter, view, col, row);
        }
    for (int row = firstRow; row <= lastRow; ++row)
        for (int col = firstCol; col <= lastCol; ++col)
            if (!view.sheet().mergedAreaAt(col, row))
                drawCellText(painter, view, col, row, view.cellRect(col, row));
    drawSpillsFromLeft(painter, view, firstRow, lastRow);
}
