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

namespace {

const QColor gridColour(0xD0, 0xD7, 0xE5);
const QColor headerColour(0xEC, 0xEF, 0xF4);
const QColor headerSelectedColour(0xC9, 0xD7, 0xEE);
const QColor selectionColour(0xCC, 0xE0, 0xFF);

QColor paletteColour(const SheetModel &sheet, int index)
{
    const unsigned rgb = sheet.palette()[std::size_t(std::clamp(index, 0, SheetModel::paletteSize - 1))];
    return QColor(int((rgb >> 16) & 0xFF), int((rgb >> 8) & 0xFF), int(rgb & 0xFF));
}

// The BIFF line styles as pen width and dash pattern.
QPen edgePen(int style, const QColor &colour)
{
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
    if (style.fillPattern == CellStyle::solidPattern) {
        painter.fillRect(rect, colourOr(sheet, style.fillColor, Qt::white));
        return;
    }
    painter.fillRect(rect, colourOr(sheet, style.patternBack, Qt::white));
    painter.fillRect(rect, QBrush(colourOr(sheet, style.fillColor, Qt::black), patternBrush(style.fillPattern)));
}

// "1.23457E+10" with the given digits after the point, trailing zeros dropped.
QString exponentText(double value, int decimals)
{
    QString text = QString::number(value, 'E', decimals);
    const qsizetype e = text.indexOf(QLatin1Char('E'));
    QString mantissa = text.left(e);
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
    const int shown = point < 0 || full.contains(QLatin1Char('E')) ? 0 : int(full.size() - point - 1);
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
    return cell.adjusted(3, 1, -2, -1);
}

// The font a cell's style or one of its text runs names: both carry the same
// font fields.
template<typename Look>
QFont fontOf(const Look &look)
{
    QFont font(look.fontName);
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
    if (value.type() != CellValue::Type::Number || metrics.horizontalAdvance(text) <= width)
        return text;
    if (sheet.style(col, row).numberFormat.isEmpty())
        for (const QString &form : shorterForms(value.asNumber()))
            if (metrics.horizontalAdvance(form) <= width)
                return form;
    return QString(std::max(1, width / std::max(1, metrics.horizontalAdvance(QLatin1Char('#')))), QLatin1Char('#'));
}

void SheetPainter::paint(QPainter &painter, const SpreadSheetView &view)
{
    painter.fillRect(QRect(QPoint(0, 0), view.viewport()->size()), view.palette().color(QPalette::Window));
    painter.save();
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
    drawMergedAreas(painter, view, visible);
    for (int row = visible.top; row <= visible.bottom; ++row)
        for (int col = visible.left; col <= visible.right; ++col)
            fillCell(painter, view, col, row);
    for (int row = visible.top; row <= visible.bottom; ++row)
        for (int col = visible.left; col <= visible.right; ++col) {
            drawLeftEdge(painter, view, col, row);
            drawTopEdge(painter, view, col, row);
        }
    for (int row = visible.top; row <= visible.bottom; ++row)
        for (int col = visible.left; col <= visible.right; ++col)
            if (!view.sheet().mergedAreaAt(col, row))
                drawCellText(painter, view, col, row, view.cellRect(col, row));
}

void SheetPainter::drawMergedAreas(QPainter &painter, const SpreadSheetView &view, const CellRange &visible) const
{
    QRegion clip = painter.clipRegion();
    const QList<CellRange> &areas = view.sheet().mergedAreas();
    for (const int index : view.sheet().mergedAreasIn(visible)) {
        const CellRange &area = areas[index];
        const QRect rect = view.rangeRect(area);
        const bool selected = view.isSelected(area.left, area.top) && !(view.activeCol() == area.left
                                                                         && view.activeRow() == area.top);
        if (selected)
            painter.fillRect(rect, selectionColour);
        else
            paintBackground(painter, rect, view.sheet(), area.left, area.top);
        drawCellText(painter, view, area.left, area.top, rect);
        // The lines inside the area are not drawn; its outline is.
        clip -= QRegion(rect.adjusted(1, 1, 0, 0));
    }
    painter.setClipRegion(clip);
}

void SheetPainter::fillCell(QPainter &painter, const SpreadSheetView &view, int col, int row) const
{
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
    if (style == lsDefault) {
        painter.setPen(QPen(gridColour, 1));
        painter.drawLine(from, to);
        return;
    }
    const QColor lineColour = paletteColour(sheet, colour);
    if (style == lsDouble) {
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
    if (sheet.value(col, row).isEmpty())
        return;
    painter.save();
    painter.setFont(cellFont(sheet, col, row));
    painter.setPen(paletteColour(sheet, textColour(sheet, col, row)));
    const int alignments[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    painter.setClipRect(rect, Qt::IntersectClip);
    const QString text = shownText(sheet, col, row, rect);
    const int alignment = alignments[sheet.displayAlignment(col, row)];
    if (const QList<QTextLayout::FormatRange> runs = runFormats(sheet, col, row); !runs.isEmpty())
        drawRuns(painter, text, runs, textRect(rect), alignment);
    else
        painter.drawText(textRect(rect), alignment | Qt::AlignVCenter, text);
    painter.restore();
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
        const int end = i + 1 < cell->runs.size() ? cell->runs[i + 1].start : int(cell->text.size());
        QTextCharFormat format;
        format.setFont(fontOf(run));
        format.setForeground(paletteColour(sheet, run.fontColor));
        formats.push_back({run.start, end - run.start, format});
    }
    return formats;
}

// A text in runs of fonts, on one line as a cell's text is, placed in the
// room as its alignment says and centred from top to bottom.
void SheetPainter::drawRuns(QPainter &painter, const QString &text, const QList<QTextLayout::FormatRange> &formats,
                            const QRect &room, int alignment)
{
    QTextLayout layout(text, painter.font());
    layout.setFormats(formats);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setNumColumns(int(text.size()));
    layout.endLayout();
    qreal x = room.left();
    if (alignment == Qt::AlignHCenter)
        x += (room.width() - line.naturalTextWidth()) / 2;
    else if (alignment == Qt::AlignRight)
        x += room.width() - line.naturalTextWidth();
    layout.draw(&painter, QPointF(x, room.top() + (room.height() - line.height()) / 2));
}

int SheetPainter::textColour(const SheetModel &sheet, int col, int row)
{
    const SheetCell *cell = sheet.cell(col, row);
    if (!cell)
        return CellStyle().fontColor;
    const int named = numberformat::shown(cell->value, cell->style.numberFormat).colour;
    return named == numberformat::noColour ? cell->style.fontColor : named;
}

QFont SheetPainter::cellFont(const SheetModel &sheet, int col, int row)
{
    return fontOf(sheet.style(col, row));
}

QString SheetPainter::shownText(const SheetModel &sheet, int col, int row, const QRect &rect)
{
    return fittedText(sheet, col, row, QFontMetrics(cellFont(sheet, col, row)), textRect(rect).width());
}

void SheetPainter::drawSelectionFrame(QPainter &painter, const SpreadSheetView &view) const
{
    painter.save();
    painter.setClipRect(QRect(QPoint(SpreadSheetView::rowHeaderWidth, SpreadSheetView::columnHeaderHeight),
                              view.viewport()->size()));
    painter.setPen(QPen(QColor(0x21, 0x5A, 0xA8), 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(view.rangeRect(view.selection()).adjusted(0, 0, 1, 1));
    painter.restore();
}

void SheetPainter::drawHeaders(QPainter &painter, const SpreadSheetView &view) const
{
    const CellRange visible = view.visibleCells();
    const CellRange selection = view.selection();
    painter.setFont(view.font());
    for (int col = visible.left; col <= visible.right; ++col) {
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
    painter.fillRect(QRect(0, 0, SpreadSheetView::rowHeaderWidth, SpreadSheetView::columnHeaderHeight), headerColour);
}
