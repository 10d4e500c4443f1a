#include "tmypainter.h"

#include "sheetmodel.h"
#include "spreadsheetview.h"

#include <QPainter>

// The painted area is counted from the sheet's first row and column, not
// from the first one scrolled into view, so scrolling never shows rows or
// columns that are not part of the answer.
void TMyPainter::drawCells(QPainter &painter, const SpreadSheetView &view)
{
    if (_visiblePoint.isNull()) {
        SheetPainter::drawCells(painter, view);
        return;
    }
    const int lastCol = std::min(_visiblePoint.x() + 1, sheetColumnCount - 1);
    const int lastRow = std::min(_visiblePoint.y() + 2, sheetRowCount - 1);
    const int firstCol = view.firstVisibleCol();
    const int firstRow = view.firstVisibleRow();
    if (firstCol > lastCol || firstRow > lastRow)
        return;
    const CellRange painted{firstCol, firstRow, lastCol, lastRow};
    // The area's closing lines sit on the first pixel after it.
    painter.setClipRect(view.rangeRect(painted).adjusted(0, 0, 1, 1), Qt::IntersectClip);
    drawMergedAreas(painter, view, painted);
    for (int row = firstRow; row <= lastRow; ++row)
        for (int col = firstCol; col <= lastCol; ++col)
            fillCell(painter, view, col, row);
    // The last painted row has no lines of its own: the lined area ends with
    // row Y + 1, closed by the top edges of the row after it.
    for (int row = firstRow; row <= lastRow; ++row)
        for (int col = firstCol; col <= lastCol + 1; ++col) {
            if (row < lastRow)
                drawLeftEdge(painter, view, col, row);
            if (col <= lastCol)
                drawTopEdge(painter, view, col, row);
        }
    for (int row = firstRow; row <= lastRow; ++row)
        for (int col = firstCol; col <= lastCol; ++col)
            if (!view.sheet().mergedAreaAt(col, row))
                drawCellText(painter, view, col, row, view.cellRect(col, row));
}
