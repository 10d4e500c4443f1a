#pragma once
#include "cellref.h"

#include <QList>
#include <QRect>
#include <QString>
#include <QTextLayout>

class QFont;
class QFontMetrics;
class QPainter;
class SpreadSheetView;
class SheetModel;

// Paints a sheet view: the column and row headings, then the cells. A form
// that wants its own cell painting puts a painter of its own in the view and
// overrides drawCells; the pieces it needs are here.
class SheetPainter
{
public:
    virtual ~SheetPainter() = default;

    void paint(QPainter &painter, const SpreadSheetView &view);

    // What a cell shows in a width of pixels: a number that does not fit is
    // never cut; under General it shows fewer decimals or an exponent, and
    // where even that does not fit, or under any other format, "#" marks.
    static QString fittedText(const SheetModel &sheet, int col, int row, const QFontMetrics &metrics, int width);
    // The font of a cell's text, and what the cell shows when drawn in a
    // rectangle: its text fitted to the room inside the cell's margins.
    static QFont cellFont(const SheetModel &sheet, int col, int row);
    // The palette index a cell's text is drawn in: the colour its number
    // format names for the value ("[Red]"), or else its font's.
    static int textColour(const SheetModel &sheet, int col, int row);
    static QString shownText(const SheetModel &sheet, int col, int row, const QRect &rect);
    // The parts of a text cell that are drawn in fonts of their own (bold
    // words in a title ...), as ranges of its shown text; empty when it has none.
    static QList<QTextLayout::FormatRange> runFormats(const SheetModel &sheet, int col, int row);
    // Rows of no height of their author's grow until each of their wrapped
    // texts shows every line, as the programs that write workbooks show them.
    static void fitWrappedRows(SheetModel &sheet);

protected:
    // Every visible cell: merged areas, fills, edges, texts.
    virtual void drawCells(QPainter &painter, const SpreadSheetView &view);

    void drawHeaders(QPainter &painter, const SpreadSheetView &view) const;
    // Draws every merged area that shows in the visible cells and keeps it
    // from being painted over.
    void drawMergedAreas(QPainter &painter, const SpreadSheetView &view, const CellRange &visible) const;
    void fillCell(QPainter &painter, const SpreadSheetView &view, int col, int row) const;
    void drawLeftEdge(QPainter &painter, const SpreadSheetView &view, int col, int row) const;
    void drawTopEdge(QPainter &painter, const SpreadSheetView &view, int col, int row) const;
    void drawCellText(QPainter &painter, const SpreadSheetView &view, int col, int row, const QRect &rect) const;
    // Texts of cells scrolled out on the left that spill into the visible rows.
    void drawSpillsFromLeft(QPainter &painter, const SpreadSheetView &view, int firstRow, int lastRow) const;
    void drawSelectionFrame(QPainter &painter, const SpreadSheetView &view) const;
    void drawEdge(QPainter &painter, const SheetModel &sheet, int style, int colour, QPoint from, QPoint to) const;

private:
    static void drawRuns(QPainter &painter, const QString &text, const QList<QTextLayout::FormatRange> &formats,
                         const QRect &room, int alignment, bool wrap);
    static void drawTurned(QPainter &painter, const QString &text, const QRect &room, int rotation, int alignment,
                           int vertical);
    QRect spillArea(QPainter &painter, const SpreadSheetView &view, int col, int row, int alignment) const;
};
