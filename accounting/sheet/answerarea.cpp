/*
 * Builds the answer text of a statement from the cells of its answer area, in row-then-column
 * order, and measures that text in GBK bytes against the answer field's size.
 */
#include "answerarea.h"

#include "gbk.h"
#include "sheetmodel.h"

#include <algorithm>
#include <map>

namespace answerarea {
namespace {

QString cellDescription(int col, int row, const QString &text, const CellStyle &style)
{
    // One cell's part, in the form "reference:text 字体名称:font 字体大小:size,"; the parts are joined
    // without separators.
    return CellRef{col, row}.toA1() + QLatin1Char(':') + text + QStringLiteral(" 字体名称:") + style.fontName
           + QStringLiteral(" 字体大小:") + QString::number(style.fontSize) + QLatin1Char(',');
}

} // namespace

QString describe(const SheetModel &sheet, QPoint setpoint, const CellRef *changed, const QString &changedText)
{
    // Clamped to the sheet's last row and column; setpoint (5, 10) gives columns 0 to 6 and rows 0
    // to 11.
    const int lastRow = std::min(setpoint.y() + 1, sheetRowCount - 1);
    const int lastCol = std::min(setpoint.x() + 1, sheetColumnCount - 1);
    const auto inArea = [&](int col, int row) {
        return col <= lastCol && row <= lastRow && !sheet.columnHidden(col) && !sheet.rowHidden(row);
    };
    // Keyed by (row, column), so iterating the map gives rows outer and columns inner, whatever
    // order visitCells uses.
    std::map<std::pair<int, int>, QString> cells; // by row, then column
    sheet.visitCells([&](int col, int row, const SheetCell &cell) {
        if (inArea(col, row) && !cell.text.isEmpty())
            cells[{row, col}] = cellDescription(col, row, cell.text, cell.style);
    });
    // A change outside the area or in a hidden row or column is ignored; empty text removes the
    // cell, other text replaces it and keeps that cell's stored style.
    if (changed && inArea(changed->col, changed->row)) {
        if (changedText.isEmpty())
            cells.erase({changed->row, changed->col});
        else
            cells[{changed->row, changed->col}] =
                cellDescription(changed->col, changed->row, changedText, sheet.style(changed->col, changed->row));
    }
    QString description;
    for (const auto &[where, text] : cells)
        description += text;
    return description;
}

qsizetype codePageBytes(const QString &text)
{
    // GBK takes one byte per ASCII character and two per Chinese character, so "A1:合计" counts 7
    // bytes.
    return gbk::encode(text).size();
}

QString tooLargeMessage(qsizetype bytes, int fieldBytes)
{
    return QStringLiteral("报表答题区域中的内容过多（%1 字节），超出答案能容纳的 %2 字节，无法打开。").arg(bytes).arg(fieldBytes);
}

} // namespace answerarea
