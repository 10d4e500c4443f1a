/*
 * Warnings for whoever builds a statement workbook, gathered from the reader's report and the
 * loaded sheet. authoringWarnings checks, in order, for more than one sheet, for an empty shown
 * sheet while content sits on other sheets, for values beyond the painted area, for hidden columns
 * and rows inside it, and for cell records and formulas the reader could not handle. The painted
 * area runs to column X + 1 and row Y + 2, one row further than the answer area that
 * answerarea::describe uses. The result is empty when nothing applies.
 */
#include "authoringchecks.h"

#include "biffreader.h"
#include "cellref.h"
#include "sheetmodel.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// At most this many cells are named in one warning; the count says the rest.
constexpr std::size_t namedCells = 10;

// The cells with a value beyond what the form paints (columns past X + 1,
// rows past Y + 2), named in reading order.
QString hiddenCells(const SheetModel &sheet, QPoint setpoint, int *count)
{
    std::vector<std::pair<int, int>> hidden; // row, column
    sheet.visitCells([&](int col, int row, const SheetCell &cell) {
        // Tests the cell's value, not its text, and takes a cell past either limit, so one far
        // right but in an early row still counts.
        if ((col > setpoint.x() + 1 || row > setpoint.y() + 2) && !cell.value.isEmpty())
            hidden.emplace_back(row, col);
    });
    // Pairs sort by row first, so the names come in reading order however visitCells walks the
    // cells.
    std::sort(hidden.begin(), hidden.end());
    *count = int(hidden.size());
    QStringList names;
    for (std::size_t i = 0; i < hidden.size() && i < namedCells; ++i)
        names << CellRef{hidden[i].second, hidden[i].first}.toA1();
    // With 13 such cells the first 10 are named and " 等" is added; the caller's message gives the
    // full count.
    return names.join(QStringLiteral(", ")) + (hidden.size() > namedCells ? QStringLiteral(" 等") : QString());
}

// Hidden columns and rows the painted area covers ("列 F"、"行 9, 10"),
// and the filled cells in them, which the form neither shows nor saves.
QString hiddenInArea(const SheetModel &sheet, QPoint setpoint, int *count)
{
    const int lastCol = std::min(setpoint.x() + 1, sheetColumnCount - 1);
    // Clamped to the sheet's last column and row, like the answer area but reaching one row
    // further (Y + 2).
    const int lastRow = std::min(setpoint.y() + 2, sheetRowCount - 1);
    QStringList columns;
    QStringList rows;
    for (int col = 0; col <= lastCol; ++col)
        if (sheet.columnHidden(col))
            columns << columnName(col);
    for (int row = 0; row <= lastRow; ++row)
        if (sheet.rowHidden(row))
            rows << QString::number(row + 1);
    std::vector<std::pair<int, int>> filled; // row, column
    sheet.visitCells([&](int col, int row, const SheetCell &cell) {
        // A filled cell counts once even when both its column and its row are hidden.
        if (col <= lastCol && row <= lastRow && (sheet.columnHidden(col) || sheet.rowHidden(row))
            && !cell.text.isEmpty())
            filled.emplace_back(row, col);
    });
    std::sort(filled.begin(), filled.end());
    *count = int(filled.size());
    QStringList parts;
    if (!columns.isEmpty())
        parts << QStringLiteral("列 ") + columns.join(QStringLiteral("、"));
    if (!rows.isEmpty())
        parts << QStringLiteral("行 ") + rows.join(QStringLiteral("、"));
    if (parts.isEmpty())
        return {};
    // The area's corner is the clamped last column and row; the hidden columns and rows follow,
    // with columns before rows.
    QString text = QStringLiteral("答题区域 A1:%1 中有隐藏的%2，报表不显示它们，答案中也没有它们")
                       .arg(CellRef{lastCol, lastRow}.toA1(), parts.join(QStringLiteral("，")));
    if (filled.empty())
        return text + QStringLiteral("。");
    QStringList names;
    for (std::size_t i = 0; i < filled.size() && i < namedCells; ++i)
        names << CellRef{filled[i].second, filled[i].first}.toA1();
    return text + QStringLiteral("；其中有内容的 %1 个单元格：%2").arg(filled.size()).arg(names.join(QStringLiteral(", ")))
           + (filled.size() > namedCells ? QStringLiteral(" 等") : QString());
}

} // namespace

QStringList authoringWarnings(const BiffReport &report, const SheetModel &sheet, QPoint setpoint)
{
    QStringList warnings;
    QString shown;
    bool shownEmpty = false;
    QStringList others;
    // If more than one sheet were marked shown, the last one would win; unshown sheets are listed
    // only when they hold cells.
    for (const BiffReport::Sheet &entry : report.sheets) {
        if (entry.shown) {
            shown = entry.name;
            shownEmpty = entry.cells == 0;
        } else if (entry.cells > 0) {
            others << QStringLiteral("“%1”").arg(entry.name);
        }
    }
    // Given on any workbook with two or more sheets, even when the others are empty.
    if (report.sheets.size() > 1)
        warnings << QStringLiteral("工作簿有 %1 张工作表，报表只显示工作表“%2”。").arg(report.sheets.size()).arg(shown);
    // Given only when the shown sheet has no cells and at least one other sheet has some.
    if (shownEmpty && !others.isEmpty())
        warnings << QStringLiteral("报表显示的工作表“%1”是空的，内容在工作表%2中。").arg(shown, others.join(QStringLiteral("、")));
    int count = 0;
    const QString hidden = hiddenCells(sheet, setpoint, &count);
    // The corner here is not clamped to the sheet, unlike the one in hiddenInArea.
    if (count > 0)
        warnings << QStringLiteral("答题区域 A1:%1 之外的 %2 个单元格在报表中不显示：%3")
                        .arg(CellRef{setpoint.x() + 1, setpoint.y() + 2}.toA1())
                        .arg(count)
                        .arg(hidden);
    int hiddenFilled = 0;
    // hiddenInArea returns empty text when no column or row in the area is hidden, and then no
    // warning is added.
    if (const QString hiddenWarning = hiddenInArea(sheet, setpoint, &hiddenFilled); !hiddenWarning.isEmpty())
        warnings << hiddenWarning;
    if (!report.skippedCells.isEmpty())
        warnings << QStringLiteral("无法读取的单元格记录，这些单元格未读入：%1").arg(report.skippedCells.join(QStringLiteral(", ")));
    if (!report.keptFormulas.isEmpty())
        warnings << QStringLiteral("无法计算的公式，报表中显示为错误值：%1")
                        .arg(report.keptFormulas.join(QStringLiteral(", ")));
    return warnings;
}
