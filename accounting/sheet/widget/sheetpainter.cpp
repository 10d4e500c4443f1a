/*
 * Paints the spreadsheet view in layers. paint clears the widget and clips to the area below and
 * right of the headers, then calls drawCells. drawCells handles merged areas first and then cuts
 * their interiors out of the clip, so the per-cell passes that follow cannot paint over them.
 * Those passes draw backgrounds, then left and top lines, then the text of unmerged cells, and
 * finally text spilling in from columns left of the view. The selection frame and the headers are
 * drawn last, on top. Helpers shorten numbers to fit, extend long text over empty neighbours, turn
 * or wrap text and apply rich-text runs. fitWrappedRows grows rows ahead of painting.
 */
#include "sheetpainter.h"

#include "numberformat.h"
#include "sheetmodel.h"
#include "spreadsheetview.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPalette>
#include <QTextCharFormat>
#include <QStringList>

#include <cmath>
#include <map>

namespace {

const QColor gridColour(0xD0, 0xD7, 0xE5);
const QColor headerColour(0xEC, 0xEF, 0xF4);
const QColor headerSelectedColour(0xC9, 0xD7, 0xEE);
const QColor selectionColour(0xCC, 0xE0, 0xFF);

QColor paletteColour(const SheetModel &sheet, int index)
{
    // Out-of-range indices are clamped to the first or last palette entry rather than rejected.
    const unsigned rgb = sheet.palette()[std::size_t(std::clamp(index, 0, SheetModel::paletteSize - 1))];
    return QColor(int((rgb >> 16) & 0xFF), int((rgb >> 8) & 0xFF), int(rgb & 0xFF));
}

// The BIFF line styles as pen width and dash pattern.
QPen edgePen(int style, const QColor &colour)
{
    // Any style not listed below keeps the solid one-pixel pen; drawEdge handles lsNone, lsDefault
    // and lsDouble before this is reached.
    QPen pen(colour, 1, Qt::SolidLine, Qt::FlatCap);
    switch (style) {
    case 2:
        pen.setWidth(2);
        break;
    case 3:
        pen.setStyle(Qt::DashLine);
        break;
    case 4:
    case 7:
        pen.setStyle(Qt::DotLine);
        break;
    case lsThick:
        pen.setWidth(3);
        break;
    case 8:
        pen.setWidth(2);
        pen.setStyle(Qt::DashLine);
        break;
    case 9:
        pen.setStyle(Qt::DashDotLine);
        break;
    case 10:
    case 13:
        pen.setWidth(2);
        pen.setStyle(Qt::DashDotLine);
        break;
    case 11:
        pen.setStyle(Qt::DashDotDotLine);
        break;
    case 12:
        pen.setWidth(2);
        pen.setStyle(Qt::DashDotDotLine);
        break;
    }
    return pen;
}

// The workbook fill patterns 2 .. 18 as the nearest of Qt's brushes.
Qt::BrushStyle patternBrush(int pattern)
{
    switch (pattern) {
    case 2: return Qt::Dense4Pattern; // 50 % grey
    case 3: return Qt::Dense3Pattern; // 75 % grey
    case 4: return Qt::Dense5Pattern; // 25 % grey
    case 5: case 11: return Qt::HorPattern;
    case 6: case 12: return Qt::VerPattern;
    case 7: case 13: return Qt::FDiagPattern; // falling to the right
    case 8: case 14: return Qt::BDiagPattern; // rising to the right
    case 15: return Qt::CrossPattern;
    case 17: return Qt::Dense6Pattern; // 12.5 % grey
    case 18: return Qt::Dense7Pattern; // 6.25 % grey
    }
    // Any pattern not listed above also gets the cross-hatch; the solid pattern is painted by
    // paintBackground without a brush.
    return Qt::DiagCrossPattern; // 9, 10, 16
}

QColor colourOr(const SheetModel &sheet, int index, const QColor &none)
{
    return index == CellStyle::noFill ? none : paletteColour(sheet, index);
}

// The background of a cell that is not selected: white, its fill, or its
// pattern over the pattern's background, so that the text stays readable.
void paintBackground(QPainter &painter, const QRect &rect, const SheetModel &sheet, int col, int row)
{
    const CellStyle style = sheet.style(col, row);
    // A solid fill is one flat colour; with no fill colour set, this gives plain white.
    if (style.fillPattern == CellStyle::solidPattern) {
        painter.fillRect(rect, colourOr(sheet, style.fillColor, Qt::white));
        return;
    }
    // Otherwise the pattern's background colour is laid down first and the pattern brush in the
    // fill colour over it. Without a fill colour the pattern is drawn in black.
    painter.fillRect(rect, colourOr(sheet, style.patternBack, Qt::white));
    painter.fillRect(rect, QBrush(colourOr(sheet, style.fillColor, Qt::black), patternBrush(style.fillPattern)));
}

// "1.23457E+10" with the given digits after the point, trailing zeros dropped.
QString exponentText(double value, int decimals)
{
    // For example, 120000 with 3 decimals gives "1.200E+05", which is trimmed to "1.2E+05".
    QString text = QString::number(value, 'E', decimals);
    const qsizetype e = text.indexOf(QLatin1Char('E'));
    QString mantissa = text.left(e);
    // Zeros are stripped only after a point, so a mantissa with no decimals, such as "0" from
    // "0E+00", is never emptied.
    if (mantissa.contains(QLatin1Char('.'))) {
        while (mantissa.endsWith(QLatin1Char('0')))
            mantissa.chop(1);
        if (mantissa.endsWith(QLatin1Char('.')))
            mantissa.chop(1);
    }
    return mantissa + text.mid(e);
}

// Shorter General forms of a number, longest first: one decimal fewer at a
// time while the whole part shows, then exponent forms.
QStringList shorterForms(double value)
{
    QStringList forms;
    const double magnitude = std::fabs(value);
    const QString full = generalNumberText(value);
    const qsizetype point = full.indexOf(QLatin1Char('.'));
    // shown counts the decimals in the General text, and is 0 when that text has no point or uses
    // an exponent.
    const int shown = point < 0 || full.contains(QLatin1Char('E')) ? 0 : int(full.size() - point - 1);
    // Only magnitudes from 1e-4 up to below 1e11 are rounded to fewer decimals. If the General
    // text is "3.14159", the forms are 3.1416, 3.142, 3.14, 3.1 and 3, followed by six exponent
    // forms.
    if (magnitude < 1e11 && magnitude >= 1e-4)
        for (int decimals = std::min(shown - 1, 14); decimals >= 0; --decimals)
            forms << CellValue::number(std::round(value * std::pow(10.0, decimals)) / std::pow(10.0, decimals)).toText();
    for (int decimals = 5; decimals >= 0; --decimals)
        forms << exponentText(value, decimals);
    return forms;
}

// The room for a cell's text: the grid line on the left and two pixels of
// margin on either side are left free, as the programs that write workbooks
// count a column's width (five pixels beside the digits of a 7-pixel digit).
QRect textRect(const QRect &cell)
{
    // A 64-pixel column leaves 59 pixels of room; the height loses one pixel at each edge.
    return cell.adjusted(3, 1, -2, -1);
}

// The font a cell's style or one of its text runs names: both carry the same
// font fields.
template<typename Look>
QFont fontOf(const Look &look)
{
    QFont font(look.fontName);
    // Sizes below 1 point are raised to 1.
    font.setPointSize(std::max(1, look.fontSize));
    font.setBold(look.bold);
    font.setItalic(look.italic);
    font.setUnderline(look.underline);
    font.setStrikeOut(look.strikeOut);
    return font;
}

} // namespace

QString SheetPainter::fittedText(const SheetModel &sheet, int col, int row, const QFontMetrics &metrics, int width)
{
    const QString text = sheet.displayText(col, row);
    const CellValue value = sheet.value(col, row);
    // Only numbers are shortened; text is returned whole and left to spill or be clipped.
    if (value.type() != CellValue::Type::Number || metrics.horizontalAdvance(text) <= width)
        return text;
    // Shorter forms are tried only when no number format is set; a formatted number that still
    // does not fit shows hashes.
    if (sheet.style(col, row).numberFormat.isEmpty())
        for (const QString &form : shorterForms(value.asNumber()))
            if (metrics.horizontalAdvance(form) <= width)
                return form;
    // As many '#' as fit, at least one. With 59 pixels of room and a 7-pixel '#', that gives
    // eight.
    return QString(std::max(1, width / std::max(1, metrics.horizontalAdvance(QLatin1Char('#')))), QLatin1Char('#'));
}

void SheetPainter::paint(QPainter &painter, const SpreadSheetView &view)
{
    painter.fillRect(QRect(QPoint(0, 0), view.viewport()->size()), view.palette().color(QPalette::Window));
    painter.save();
    // Cells are clipped to the area right of and below the headers; restore then drops both this
    // clip and the merged-area cut.
    painter.setClipRect(QRect(QPoint(SpreadSheetView::rowHeaderWidth, SpreadSheetView::columnHeaderHeight),
                              view.viewport()->size()));
    drawCells(painter, view);
    painter.restore();
    drawSelectionFrame(painter, view);
    drawHeaders(painter, view);
}

void SheetPainter::drawCells(QPainter &painter, const SpreadSheetView &view)
{
    const CellRange visible = view.visibleCells();
    // Merged areas are drawn first because this call also removes their interiors from the clip
    // used by every later pass.
    drawMergedAreas(painter, view, visible);
    for (int row = visible.top; row <= visible.bottom; ++row)
        for (int col = visible.left; col <= visible.right; ++col)
            fillCell(painter, view, col, row);
    // Each cell draws only its own left and top lines, so the line between two cells comes from
    // the right or lower cell's style.
    for (int row = visible.top; row <= visible.bottom; ++row)
        for (int col = visible.left; col <= visible.right; ++col) {
            drawLeftEdge(painter, view, col, row);
            drawTopEdge(painter, view, col, row);
        }
    for (int row = visible.top; row <= visible.bottom; ++row)
        for (int col = visible.left; col <= visible.right; ++col)
            if (!view.sheet().mergedAreaAt(col, row))
                drawCellText(painter, view, col, row, view.cellRect(col, row));
    // Runs last, so text entering from the left lies over the backgrounds already painted.
    drawSpillsFromLeft(painter, view, visible.top, visible.bottom);
}

void SheetPainter::drawSpillsFromLeft(QPainter &painter, const SpreadSheetView &view, int firstRow, int lastRow) const
{
    const SheetModel &sheet = view.sheet();
    const int first = view.firstVisibleCol();
    // A text reaches as far as a few screens at most: no further is looked.
    const int farthest = std::max(0, first - 64);
    for (int row = firstRow; row <= lastRow; ++row)
        for (int col = first - 1; col >= farthest; --col) {
            if (sheet.mergedAreaAt(col, row))
                break;
            if (sheet.text(col, row).isEmpty())
                continue;
            // Right-aligned text and numbers extend only leftward or not at all, so they cannot
            // reach the view.
            if (sheet.value(col, row).type() == CellValue::Type::Text && sheet.displayAlignment(col, row) != 2)
                drawCellText(painter, view, col, row, view.cellRect(col, row));
            break;
        }
}

void SheetPainter::drawMergedAreas(QPainter &painter, const SpreadSheetView &view, const CellRange &visible) const
{
    QRegion clip = painter.clipRegion();
    const QList<CellRange> &areas = view.sheet().mergedAreas();
    for (const int index : view.sheet().mergedAreasIn(visible)) {
        const CellRange &area = areas[index];
        const QRect rect = view.rangeRect(area);
        // An area counts as selected by its top-left cell, and the active cell keeps its normal
        // background, as in fillCell.
        const bool selected = view.isSelected(area.left, area.top) && !(view.activeCol() == area.left
                                                                         && view.activeRow() == area.top);
        if (selected)
            painter.fillRect(rect, selectionColour);
        else
            paintBackground(painter, rect, view.sheet(), area.left, area.top);
        drawCellText(painter, view, area.left, area.top, rect);
        // The lines inside the area are not drawn; its outline is, whole: a
        // thick line is three pixels wide about its place, so the two pixels
        // just inside the outline are left to it.
        clip -= QRegion(rect.adjusted(2, 2, -1, -1));
    }
    painter.setClipRegion(clip);
}

void SheetPainter::fillCell(QPainter &painter, const SpreadSheetView &view, int col, int row) const
{
    // The active cell keeps its own background even inside a selection, so its contents stay
    // distinguishable.
    const bool active = view.activeCol() == col && view.activeRow() == row;
    if (view.isSelected(col, row) && !active)
        painter.fillRect(view.cellRect(col, row), selectionColour);
    else
        paintBackground(painter, view.cellRect(col, row), view.sheet(), col, row);
}

void SheetPainter::drawLeftEdge(QPainter &painter, const SpreadSheetView &view, int col, int row) const
{
    const QRect rect = view.cellRect(col, row);
    const CellEdge edge = view.sheet().style(col, row).left;
    // QRect's bottom is inclusive, so the line runs to bottom + 1 to reach the next row's top.
    drawEdge(painter, view.sheet(), edge.style, edge.colour, rect.topLeft(), QPoint(rect.left(), rect.bottom() + 1));
}

void SheetPainter::drawTopEdge(QPainter &painter, const SpreadSheetView &view, int col, int row) const
{
    const QRect rect = view.cellRect(col, row);
    const CellEdge edge = view.sheet().style(col, row).top;
    drawEdge(painter, view.sheet(), edge.style, edge.colour, rect.topLeft(), QPoint(rect.right() + 1, rect.top()));
}

void SheetPainter::drawEdge(QPainter &painter, const SheetModel &sheet, int style, int colour, QPoint from,
                            QPoint to) const
{
    if (style == lsNone)
        return;
    // A default line is the light grid line, drawn whatever colour the style names.
    if (style == lsDefault) {
        painter.setPen(QPen(gridColour, 1));
        painter.drawLine(from, to);
        return;
    }
    const QColor lineColour = paletteColour(sheet, colour);
    if (style == lsDouble) {
        // A double line is drawn as two one-pixel lines, one pixel either side of its place. For a
        // vertical line the step is sideways; for a horizontal line it is vertical.
        const QPoint step = from.x() == to.x() ? QPoint(1, 0) : QPoint(0, 1);
        painter.setPen(QPen(lineColour, 1));
        painter.drawLine(from - step, to - step);
        painter.drawLine(from + step, to + step);
        return;
    }
    painter.setPen(edgePen(style, lineColour));
    painter.drawLine(from, to);
}

void SheetPainter::drawCellText(QPainter &painter, const SpreadSheetView &view, int col, int row,
                                const QRect &rect) const
{
    const SheetModel &sheet = view.sheet();
    const CellValue value = sheet.value(col, row);
    // A hidden cell's text is not drawn, nor does it spill into the cells beside it.
    if (value.isEmpty() || sheet.columnHidden(col) || sheet.rowHidden(row))
        return;
    const CellStyle style = sheet.style(col, row);
    painter.save();
    // The font must be set before spillArea, which measures the text with painter.font().
    painter.setFont(cellFont(sheet, col, row));
    painter.setPen(paletteColour(sheet, textColour(sheet, col, row)));
    const int alignments[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    const int verticals[] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
    // displayAlignment returns 0 to 2 and so indexes alignments directly; vAlign is clamped before
    // indexing verticals.
    const int alignment = alignments[sheet.displayAlignment(col, row)];
    const int vertical = verticals[std::clamp(style.vAlign, 0, 2)];
    const bool isText = value.type() == CellValue::Type::Text;
    // Turned text is clipped to its own cell and never spills; numbers are first shortened to fit.
    if (style.rotation != 0) {
        painter.setClipRect(rect, Qt::IntersectClip);
        drawTurned(painter, isText ? sheet.displayText(col, row) : shownText(sheet, col, row, rect), textRect(rect),
                   style.rotation, alignment, vertical);
        painter.restore();
        return;
    }
    const QList<QTextLayout::FormatRange> runs = runFormats(sheet, col, row);
    // Wrapped text also stays within its cell, growing downward over as many lines as it needs.
    if (isText && style.wrap) {
        painter.setClipRect(rect, Qt::IntersectClip);
        drawRuns(painter, sheet.displayText(col, row), runs, textRect(rect), alignment | vertical, true);
        painter.restore();
        return;
    }
    QRect area = rect;
    // Only unmerged text spills. A number is fitted to its own cell and keeps that cell's clip.
    if (isText && !sheet.mergedAreaAt(col, row))
        area = spillArea(painter, view, col, row, alignment);
    painter.setClipRect(area, Qt::IntersectClip);
    const QString text = isText ? sheet.displayText(col, row) : shownText(sheet, col, row, rect);
    // Text that spills is laid out in its own cell's room, widened to the spill.
    QRect room = textRect(rect);
    // The +3 and -2 repeat textRect's margins at the spill's edges. For a left-aligned cell from
    // 100 to 163 spilling to 227, the room runs from 103 to 225.
    room.setLeft(std::min(room.left(), area.left() + 3));
    room.setRight(std::max(room.right(), area.right() - 2));
    if (!runs.isEmpty())
        drawRuns(painter, text, runs, room, alignment | vertical, false);
    else
        painter.drawText(room, alignment | vertical, text);
    painter.restore();
}

// A text wider than its cell goes on over the empty cells beside it, as far
// as it needs or up to the first cell that holds something: to the right when
// aligned left, to the left when aligned right, both ways when centred. The
// grid lines it crosses are covered; lines of the cells' own are kept.
QRect SheetPainter::spillArea(QPainter &painter, const SpreadSheetView &view, int col, int row, int alignment) const
{
    const SheetModel &sheet = view.sheet();
    const QRect rect = view.cellRect(col, row);
    // Measured with the font drawCellText has already set on the painter.
    const int width = QFontMetrics(painter.font()).horizontalAdvance(sheet.displayText(col, row));
    const int overflow = width - textRect(rect).width();
    if (overflow <= 0)
        return rect;
    const auto free = [&sheet](int c, int r) {
        // A neighbour is free when it lies inside the sheet, has no text and belongs to no merged
        // area.
        return c >= 0 && c < sheetColumnCount && sheet.text(c, r).isEmpty() && !sheet.mergedAreaAt(c, r);
    };
    const int viewRight = view.viewport()->width();
    int leftCol = col;
    int rightCol = col;
    // A centred overflow is split, with the odd pixel going to both sides; an overflow of 11 asks
    // for 6 on each. A left-aligned overflow goes wholly to the right.
    const int toRight = alignment == Qt::AlignRight ? 0 : alignment == Qt::AlignHCenter ? (overflow + 1) / 2 : overflow;
    const int toLeft = alignment == Qt::AlignLeft ? 0 : alignment == Qt::AlignHCenter ? (overflow + 1) / 2 : overflow;
    // Whole columns are taken until the gain covers the need or the viewport edge is passed. With
    // an overflow of 70 and 64-pixel neighbours, two columns are taken. Zero-width columns add
    // nothing.
    for (int gained = 0; gained < toRight && free(rightCol + 1, row) && view.cellRect(rightCol + 1, row).left() < viewRight;) {
        ++rightCol;
        gained += sheet.columnWidth(rightCol);
    }
    for (int gained = 0; gained < toLeft && free(leftCol - 1, row) && view.cellRect(leftCol - 1, row).right() >= 0;) {
        --leftCol;
        gained += sheet.columnWidth(leftCol);
    }
    for (int c = leftCol; c <= rightCol; ++c) {
        const QRect cell = view.cellRect(c, row);
        // Only default grid lines are covered. A one-pixel strip below the top pixel is repainted
        // in the colour both sides share; where one side is selected and the other is not, the
        // line is kept.
        if (c > leftCol && sheet.style(c, row).left.style == lsDefault) {
            const bool selected = view.isSelected(c, row) && !(view.activeCol() == c && view.activeRow() == row);
            const QRect line(cell.left(), cell.top() + 1, 1, std::max(0, cell.height() - 1));
            if (selected && view.isSelected(c - 1, row))
                painter.fillRect(line, selectionColour);
            else if (!view.isSelected(c, row) && !view.isSelected(c - 1, row))
                paintBackground(painter, line, sheet, c, row);
        }
    }
    return view.cellRect(leftCol, row).united(view.cellRect(rightCol, row));
}

// A turned text: a quarter turn or less either way, drawn about the middle of
// its room; or stacked, one character under another.
void SheetPainter::drawTurned(QPainter &painter, const QString &text, const QRect &room, int rotation, int alignment,
                              int vertical)
{
    // Stacked text puts each character on its own line and keeps the cell's alignments.
    if (rotation == CellStyle::stackedText) {
        QStringList characters;
        for (const QChar c : text)
            characters << QString(c);
        painter.drawText(room, alignment | vertical, characters.join(QLatin1Char('\n')));
        return;
    }
    const double radians = std::abs(rotation) * M_PI / 180;
    // The text's own box: along the text as far as the room allows.
    const bool steep = std::abs(rotation) >= 45;
    // Steep turns are limited by the room's height and shallow turns by its width. A 60 by 20 room
    // at 30 degrees gets a box about 69.3 long and 20 across.
    const double along = steep ? room.height() / std::sin(radians) : room.width() / std::cos(radians);
    const double across = steep ? room.width() : room.height();
    // Along a text turned to the left, the room's bottom is where it begins.
    int along_align = Qt::AlignHCenter;
    // For a steep turn, top or bottom alignment picks which end of the box the text starts from,
    // depending on the direction of the turn.
    if (steep && vertical != Qt::AlignVCenter)
        along_align = (vertical == Qt::AlignBottom) == (rotation > 0) ? Qt::AlignLeft : Qt::AlignRight;
    else if (!steep)
        along_align = alignment;
    painter.translate(QRectF(room).center());
    // Qt turns clockwise for positive angles, so the angle is negated. The transform is left on
    // the painter, and drawCellText's restore removes it.
    painter.rotate(-rotation);
    painter.drawText(QRectF(-along / 2, -across / 2, along, across), along_align | Qt::AlignVCenter, text);
}

QList<QTextLayout::FormatRange> SheetPainter::runFormats(const SheetModel &sheet, int col, int row)
{
    const SheetCell *cell = sheet.cell(col, row);
    // A format that changes the text ("项目：@") moves the characters the runs count.
    if (!cell || cell->runs.empty() || sheet.displayText(col, row) != cell->text)
        return {};
    QList<QTextLayout::FormatRange> formats;
    for (std::size_t i = 0; i < cell->runs.size(); ++i) {
        const TextRun &run = cell->runs[i];
        // Each run lasts until the next run's start, and the last one to the end of the text.
        // Starts 0 and 4 in a 10-character text give ranges (0, 4) and (4, 6).
        const int end = i + 1 < cell->runs.size() ? cell->runs[i + 1].start : int(cell->text.size());
        QTextCharFormat format;
        format.setFont(fontOf(run));
        format.setForeground(paletteColour(sheet, run.fontColor));
        formats.push_back({run.start, end - run.start, format});
    }
    return formats;
}

// A text in runs of fonts placed in the room as its alignment says: on one
// line as a cell's text is, or over as many lines as it takes when wrapped.
void SheetPainter::drawRuns(QPainter &painter, const QString &text, const QList<QTextLayout::FormatRange> &formats,
                            const QRect &room, int alignment, bool wrap)
{
    if (formats.isEmpty()) {
        // Without runs, plain drawText handles alignment and optional word wrap itself.
        painter.drawText(room, alignment | (wrap ? Qt::TextWordWrap : 0), text);
        return;
    }
    QTextLayout layout(text, painter.font());
    layout.setFormats(formats);
    QTextOption option;
    option.setWrapMode(wrap ? QTextOption::WordWrap : QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    qreal height = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        if (wrap)
            line.setLineWidth(room.width());
        else
            line.setNumColumns(int(text.size()));
        line.setPosition(QPointF(0, height));
        height += line.height();
    }
    layout.endLayout();
    qreal top = room.top();
    // The total line height sets the vertical offset: a 14-pixel block in a 20-pixel room centres
    // 3 pixels down.
    if (alignment & Qt::AlignVCenter)
        top += (room.height() - height) / 2;
    else if (alignment & Qt::AlignBottom)
        top += room.height() - height;
    for (int i = 0; i < layout.lineCount(); ++i) {
        QTextLine line = layout.lineAt(i);
        qreal x = room.left();
        if (alignment & Qt::AlignHCenter)
            x += (room.width() - line.naturalTextWidth()) / 2;
        else if (alignment & Qt::AlignRight)
            x += room.width() - line.naturalTextWidth();
        // Each line is shifted within the room by its natural width, as QTextLayout was given no
        // alignment.
        line.setPosition(QPointF(x - room.left(), line.position().y()));
    }
    layout.draw(&painter, QPointF(room.left(), top));
}

void SheetPainter::fitWrappedRows(SheetModel &sheet)
{
    std::map<int, int> needed;
    sheet.visitCells([&](int col, int row, const SheetCell &cell) {
        // Rows with a fixed height, merged cells, rotated text, non-text values and hidden columns
        // never enlarge a row.
        if (!cell.style.wrap || cell.value.type() != CellValue::Type::Text || cell.style.rotation != 0
            || sheet.rowHeightFixed(row) || sheet.mergedAreaAt(col, row) || sheet.columnWidth(col) <= 0)
            return;
        const QRect room = textRect(QRect(0, 0, sheet.columnWidth(col), sheet.rowHeight(row)));
        // The wrapped height is measured with the cell style's font in an effectively unlimited
        // height; rich-text runs are not considered.
        const QRect lines = QFontMetrics(fontOf(cell.style))
                                .boundingRect(QRect(0, 0, std::max(1, room.width()), 1 << 20), Qt::TextWordWrap,
                                              numberformat::format(cell.value, cell.style.numberFormat));
        // The two extra pixels match the margins textRect removes top and bottom.
        needed[row] = std::max(needed[row], lines.height() + 2);
    });
    // Rows only grow, never shrink, and are capped at 545 pixels. setRowHeight drops the cached
    // row starts.
    for (const auto &[row, height] : needed)
        if (height > sheet.rowHeight(row))
            sheet.setRowHeight(row, std::min(height, 409 * 4 / 3)); // the tallest row a workbook holds
}

int SheetPainter::textColour(const SheetModel &sheet, int col, int row)
{
    const SheetCell *cell = sheet.cell(col, row);
    if (!cell)
        return CellStyle().fontColor;
    // A colour named by the number format for this value overrides the font colour.
    const int named = numberformat::shown(cell->value, cell->style.numberFormat).colour;
    return named == numberformat::noColour ? cell->style.fontColor : named;
}

QFont SheetPainter::cellFont(const SheetModel &sheet, int col, int row)
{
    return fontOf(sheet.style(col, row));
}

QString SheetPainter::shownText(const SheetModel &sheet, int col, int row, const QRect &rect)
{
    // Fits to the cell's own text room, not to any spill.
    return fittedText(sheet, col, row, QFontMetrics(cellFont(sheet, col, row)), textRect(rect).width());
}

void SheetPainter::drawSelectionFrame(QPainter &painter, const SpreadSheetView &view) const
{
    painter.save();
    painter.setClipRect(QRect(QPoint(SpreadSheetView::rowHeaderWidth, SpreadSheetView::columnHeaderHeight),
                              view.viewport()->size()));
    painter.setPen(QPen(QColor(0x21, 0x5A, 0xA8), 2));
    painter.setBrush(Qt::NoBrush);
    // Widened one pixel so the frame sits on the grid lines just past the range's right and bottom
    // edges.
    painter.drawRect(view.rangeRect(view.selection()).adjusted(0, 0, 1, 1));
    painter.restore();
}

void SheetPainter::drawHeaders(QPainter &painter, const SpreadSheetView &view) const
{
    const CellRange visible = view.visibleCells();
    const CellRange selection = view.selection();
    painter.setFont(view.font());
    for (int col = visible.left; col <= visible.right; ++col) {
        // Column positions come from the top visible row's cells and row positions from the left
        // visible column's; headers are highlighted where they fall within the selection's span.
        const QRect cell = view.cellRect(col, visible.top);
        const QRect header(cell.left(), 0, cell.width(), SpreadSheetView::columnHeaderHeight);
        painter.fillRect(header, col >= selection.left && col <= selection.right ? headerSelectedColour : headerColour);
        painter.setPen(QColor(0x9E, 0xB6, 0xCE));
        painter.drawRect(header.adjusted(0, 0, 0, -1));
        painter.setPen(Qt::black);
        painter.drawText(header, Qt::AlignCenter, columnName(col));
    }
    for (int row = visible.top; row <= visible.bottom; ++row) {
        const QRect cell = view.cellRect(visible.left, row);
        const QRect header(0, cell.top(), SpreadSheetView::rowHeaderWidth, cell.height());
        painter.fillRect(header, row >= selection.top && row <= selection.bottom ? headerSelectedColour : headerColour);
        painter.setPen(QColor(0x9E, 0xB6, 0xCE));
        painter.drawRect(header.adjusted(0, 0, -1, 0));
        painter.setPen(Qt::black);
        painter.drawText(header, Qt::AlignCenter, QString::number(row + 1));
    }
    // The corner square is painted last, over the ends of both header strips.
    painter.fillRect(QRect(0, 0, SpreadSheetView::rowHeaderWidth, SpreadSheetView::columnHeaderHeight), headerColour);
}
