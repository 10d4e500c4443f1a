/*
 * Keeps a worksheet's cells in a map keyed by column in the high 16 bits and row in the low 16
 * bits, so every walk over the map runs column by column, row by row. Content enters in one of two
 * ways. setCellText recognizes formulas and numbers and then recalculates; putCell stores a read
 * cell as given and only keeps formulaCells_ in step. Column and row edge offsets are cached as
 * prefix sums, which every size setter clears and the next position query rebuilds. The owning
 * sheet holds the workbook's other sheets in a table that each of them points back to for
 * sheetNamed lookups.
 */
#include "sheetmodel.h"

#include "formulaparser.h"
#include "numberformat.h"

#include <algorithm>
#include <functional>

// Built once on first call. Each SheetModel copies it into palette_, so setPaletteColour changes
// only that sheet's copy.
const std::array<unsigned, SheetModel::paletteSize> &standardPalette()
{
    static const std::array<unsigned, SheetModel::paletteSize> colours{
        0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF, 0x00FFFF, 0x800000, 0x008000,
        0x000080, 0x808000, 0x800080, 0x008080, 0xC0C0C0, 0x808080, 0x9999FF, 0x993366, 0xFFFFCC, 0xCCFFFF,
        0x660066, 0xFF8080, 0x0066CC, 0xCCCCFF, 0x000080, 0xFF00FF, 0xFFFF00, 0x00FFFF, 0x800080, 0x800000,
        0x008080, 0x0000FF, 0x00CCFF, 0xCCFFFF, 0xCCFFCC, 0xFFFF99, 0x99CCFF, 0xFF99CC, 0xCC99FF, 0xFFCC99,
        0x3366FF, 0x33CCCC, 0x99CC00, 0xFFCC00, 0xFF9900, 0xFF6600, 0x666699, 0x969696, 0x003366, 0x339966,
        0x003300, 0x333300, 0x993300, 0x993366, 0x333399, 0x333333};
    return colours;
}

SheetModel::SheetModel() : palette_(standardPalette()) {}

// Looks up without inserting, so reading an unused position never grows cells_; cellFor is the
// inserting counterpart.
const SheetCell *SheetModel::cell(int col, int row) const
{
    const auto it = cells_.find(key(col, row));
    return it == cells_.end() ? nullptr : &it->second;
}

QString SheetModel::text(int col, int row) const
{
    const SheetCell *found = cell(col, row);
    return found ? found->text : QString();
}

CellValue SheetModel::value(int col, int row) const
{
    const SheetCell *found = cell(col, row);
    return found ? found->value : CellValue();
}

CellStyle SheetModel::style(int col, int row) const
{
    const SheetCell *found = cell(col, row);
    return found ? found->style : CellStyle();
}

// A position with no entry shows an empty string without consulting any number format.
QString SheetModel::displayText(int col, int row) const
{
    const SheetCell *found = cell(col, row);
    return found ? numberformat::format(found->value, found->style.numberFormat) : QString();
}

int SheetModel::displayAlignment(int col, int row) const
{
    // Any hAlign value other than these three falls through to the choice by value type below.
    switch (style(col, row).hAlign) {
    case haLEFT:
        return 0;
    case haCENTER:
        return 1;
    case haRIGHT:
        return 2;
    }
    // General: numbers to the right, logical values and errors centred, texts left.
    switch (value(col, row).type()) {
    case CellValue::Type::Number:
        return 2;
    case CellValue::Type::Bool:
    case CellValue::Type::Error:
        return 1;
    default:
        return 0;
    }
}

// operator[] inserts a default cell when none exists, so only setters use this, each after
// checking bounds because key() packs both indices into one unsigned.
SheetCell &SheetModel::cellFor(int col, int row)
{
    return cells_[key(col, row)];
}

void SheetModel::setCellText(int col, int row, const QString &text, bool recognize)
{
    if (col < 0 || col >= sheetColumnCount || row < 0 || row >= sheetRowCount)
        return;
    // Everything from the previous content is cleared first: runs, parsed formula, formula flag
    // and the formulaCells_ entry. Re-entering a former formula as plain text therefore stops it
    // from being recalculated.
    SheetCell &target = cellFor(col, row);
    target.text = text;
    target.runs.clear();
    target.formula.reset();
    target.isFormula = false;
    target.value = text.isEmpty() ? CellValue() : CellValue::text(text);
    formulaCells_.erase(key(col, row));
    double number = 0;
    // A lone "=" stays text because the size must exceed 1. An unparsable formula keeps isFormula
    // and its formulaCells_ entry but no tree, which recalculation turns into #NAME?. A parsed
    // formula's text is rewritten from its tree.
    if (recognize && text.size() > 1 && text.startsWith(QLatin1Char('='))) {
        target.isFormula = true;
        formulaCells_.insert(key(col, row));
        if (std::shared_ptr<const FormulaNode> parsed = FormulaParser::parse(text.mid(1))) {
            target.text = QLatin1Char('=') + formulaText(*parsed);
            target.formula = std::move(parsed);
        }
    } else if (int percentDecimals = -1; recognize && parseEnteredNumber(text, &number, &percentDecimals)) {
        target.value = CellValue::number(number);
        target.text = generalNumberText(number);
        // A percentage typed into a cell of no format of its own shows as typed.
        if (percentDecimals >= 0 && numberformat::isGeneral(target.style.numberFormat))
            target.style.numberFormat = QStringLiteral("0") + (percentDecimals > 0 ? QStringLiteral(".") : QString())
                                        + QString(std::min(percentDecimals, 10), QLatin1Char('0'))
                                        + QLatin1Char('%');
    }
    // Runs after every entry, plain text included, since formulas may read this cell.
    recalculate();
}

void SheetModel::setStyle(int col, int row, const CellStyle &style)
{
    if (col < 0 || col >= sheetColumnCount || row < 0 || row >= sheetRowCount)
        return;
    SheetCell &target = cellFor(col, row);
    // Only a style whose font differs by sameFont drops the rich-text runs; other style changes
    // keep them.
    if (!target.style.sameFont(style))
        target.runs.clear();
    target.style = style;
}

void SheetModel::putCell(int col, int row, SheetCell cell)
{
    if (col < 0 || col >= sheetColumnCount || row < 0 || row >= sheetRowCount)
        return;
    // Unlike setCellText, the text is not interpreted and nothing is recalculated; the given value
    // stands until the next recalculate.
    if (cell.isFormula)
        formulaCells_.insert(key(col, row));
    else
        formulaCells_.erase(key(col, row));
    cellFor(col, row) = std::move(cell);
}

void SheetModel::setColumnWidth(int col, int pixels)
{
    // Any size change shifts the prefix sums, so the cached starts are dropped and rebuilt on the
    // next position query.
    columnWidths_.insert(col, pixels);
    columnStarts_.clear();
}

void SheetModel::setRowHeight(int row, int pixels)
{
    rowHeights_.insert(row, pixels);
    rowStarts_.clear();
}

void SheetModel::setDefaultColumnWidth(int pixels)
{
    defaultWidth_ = pixels;
    columnStarts_.clear();
}

void SheetModel::setDefaultRowHeight(int pixels)
{
    defaultHeight_ = pixels;
    rowStarts_.clear();
}

namespace {

// starts[i] is the sum of the sizes before i; starts has count + 1 entries.
void buildStarts(std::vector<int> *starts, int count, const std::function<int(int)> &size)
{
    // Widths 64, 0, 30 give starts 0, 64, 64, 94; the last entry is the total size.
    starts->resize(std::size_t(count) + 1);
    (*starts)[0] = 0;
    for (int i = 0; i < count; ++i)
        (*starts)[std::size_t(i) + 1] = (*starts)[std::size_t(i)] + size(i);
}

// The index whose span [starts[i], starts[i + 1]) holds the offset, clamped.
int indexAtOffset(const std::vector<int> &starts, int offset)
{
    // The search excludes the final total, so an offset at or past the end lands on the last
    // index, and one before 0 gives -1, clamped to 0. With starts 0, 64, 64, 94, offset 64 finds
    // 94 at index 3 and returns 2, so a zero-width column is never picked.
    const auto after = std::upper_bound(starts.begin(), starts.end() - 1, offset);
    return std::max(0, int(after - starts.begin()) - 1);
}

} // namespace

const std::vector<int> &SheetModel::columnStarts() const
{
    // The cache is filled on first use after a change; the mutable members let a const query do
    // this.
    if (columnStarts_.empty())
        buildStarts(&columnStarts_, sheetColumnCount, [this](int col) { return columnWidth(col); });
    return columnStarts_;
}

const std::vector<int> &SheetModel::rowStarts() const
{
    if (rowStarts_.empty())
        buildStarts(&rowStarts_, sheetRowCount, [this](int row) { return rowHeight(row); });
    return rowStarts_;
}

int SheetModel::columnLeft(int col) const
{
    // The clamp allows sheetColumnCount itself because starts holds one entry more than there are
    // columns.
    return columnStarts()[std::size_t(std::clamp(col, 0, sheetColumnCount))];
}

int SheetModel::rowTop(int row) const
{
    return rowStarts()[std::size_t(std::clamp(row, 0, sheetRowCount))];
}

int SheetModel::columnAtOffset(int x) const
{
    return indexAtOffset(columnStarts(), x);
}

int SheetModel::rowAtOffset(int y) const
{
    return indexAtOffset(rowStarts(), y);
}

void SheetModel::setPaletteColour(int index, unsigned rgb)
{
    // Indices outside 0 .. 55 are ignored, and bits above the low 24 are dropped.
    if (index >= 0 && index < paletteSize)
        palette_[std::size_t(index)] = rgb & 0xFFFFFF;
}

CellValue SheetModel::valueAt(int col, int row) const
{
    return value(col, row);
}

void SheetModel::visitRange(const CellRange &range, const std::function<bool(const CellValue &)> &visit) const
{
    // The range is clamped to the sheet. Per column, lower_bound jumps to the first stored row at
    // or after top, and the walk stops past bottom, so only stored cells are touched. Empty values
    // are skipped, and a false return from visit ends the whole walk.
    const int left = std::max(range.left, 0);
    const int right = std::min(range.right, sheetColumnCount - 1);
    for (int col = left; col <= right; ++col) {
        auto it = cells_.lower_bound(key(col, std::max(range.top, 0)));
        const unsigned last = key(col, std::min(range.bottom, sheetRowCount - 1));
        for (; it != cells_.end() && it->first <= last; ++it)
            if (!it->second.value.isEmpty() && !visit(it->second.value))
                return;
    }
}

const CellSource *SheetModel::sheetNamed(const QString &name) const
{
    // Names match case-insensitively by upper-casing. A sheet with no table finds nothing, and the
    // owner answers to its own name through ownerName.
    if (!sharedWorkbook_)
        return nullptr;
    const QString upper = name.toUpper();
    if (upper == sharedWorkbook_->ownerName)
        return sharedWorkbook_->owner;
    const auto found = sharedWorkbook_->sheets.find(upper);
    return found == sharedWorkbook_->sheets.end() ? nullptr : found->second.get();
}

void SheetModel::setOtherSheets(const QString &ownName, std::map<QString, std::unique_ptr<SheetModel>> sheets,
                                int passes)
{
    workbook_ = std::make_shared<Workbook>();
    workbook_->ownerName = ownName.toUpper();
    workbook_->owner = this;
    // Each sheet is moved into the new table and pointed back at it, so sheets can find each other
    // and the owner by name.
    for (auto &[name, sheet] : sheets) {
        sheet->sharedWorkbook_ = workbook_.get();
        sheet->ownName_ = name.toUpper();
        workbook_->sheets.emplace(name.toUpper(), std::move(sheet));
    }
    sharedWorkbook_ = workbook_.get();
    ownName_ = workbook_->ownerName;
    // Sheets that do not read this one are computed once; they hold nothing the learner changes.
    const int chains = int(workbook_->sheets.size());
    for (int pass = 0; pass < chains; ++pass)
        for (auto &[name, sheet] : workbook_->sheets)
            sheet->recalculateOwn();
    // Stored only after the initial passes, so recalculate repeats the other sheets solely when
    // passes is above 0.
    workbook_->passes = passes;
}

void SheetModel::visitCells(const std::function<void(int col, int row, const SheetCell &cell)> &visit) const
{
    // The key is unpacked as it was built: the high 16 bits give the column and the low 16 bits
    // the row.
    for (const auto &[k, found] : cells_)
        visit(int(k >> 16), int(k & 0xFFFF), found);
}
