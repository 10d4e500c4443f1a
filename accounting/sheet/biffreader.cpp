#include "biffreader.h"

#include "biffformula.h"
#include "bytecursor.h"
#include "formulafunctions.h"
#include "formulanode.h"
#include "formulaparser.h"
#include "numberformat.h"
#include "sheeterror.h"
#include "sheetmodel.h"

#include <QHash>
#include <QList>
#include <QStringList>
#include <cmath>
#include <cstring>
#include <map>
#include <set>
#include <vector>

namespace {

enum RecordId : quint16 {
    FORMULA = 0x0006,
    EOF_ = 0x000A,
    EXTERNSHEET = 0x0017,
    CONTINUE = 0x003C,
    WINDOW1 = 0x003D,
    FONT = 0x0031,
    DEFCOLWIDTH = 0x0055,
    COLINFO = 0x007D,
    BOUNDSHEET = 0x0085,
    PALETTE = 0x0092,
    MULRK = 0x00BD,
    MULBLANK = 0x00BE,
    XF = 0x00E0,
    RSTRING = 0x00D6,
    MERGEDCELLS = 0x00E5,
    SST = 0x00FC,
    LABELSST = 0x00FD,
    BLANK = 0x0201,
    NUMBER = 0x0203,
    LABEL = 0x0204,
    BOOLERR = 0x0205,
    STRING = 0x0207,
    ROW = 0x0208,
    ARRAY = 0x0221,
    DEFAULTROWHEIGHT = 0x0225,
    RK = 0x027E,
    SUPBOOK = 0x01AE,
    FORMAT = 0x041E,
    SHRFMLA = 0x04BC,
    BOF = 0x0809,
};

// Cell records of the older BIFF versions and of data tables: a workbook
// that holds one has a cell this reader cannot read, which is said, not lost
// without a word.
bool isUnreadCellRecord(quint16 id)
{
    switch (id) {
    case 0x0001: // BLANK of BIFF2
    case 0x0002: // INTEGER
    case 0x0003: // NUMBER of BIFF2
    case 0x0004: // LABEL of BIFF2
    case 0x0005: // BOOLERR of BIFF2
    case 0x0206: // FORMULA of BIFF3
    case 0x0406: // FORMULA of BIFF4
    case 0x0236: // TABLE
        return true;
    }
    return false;
}

// Records that put a value into a cell; counting them tells an empty sheet
// from one with content.
bool isValueRecord(quint16 id)
{
    switch (id) {
    case FORMULA:
    case RSTRING:
    case LABELSST:
    case NUMBER:
    case LABEL:
    case BOOLERR:
    case RK:
    case MULRK:
        return true;
    }
    return isUnreadCellRecord(id) && id != 0x0001;
}

struct Record
{
    quint16 id = 0;
    std::vector<QByteArrayView> segments; // the record, then its CONTINUE records
    ByteCursor cursor() const { return ByteCursor(segments); }
    QByteArrayView data() const { return segments.front(); }
};

[[noreturn]] void notAWorkbook()
{
    throw SheetError(QStringLiteral("报表中的工作簿不是可以读取的 Excel 97-2003 工作簿。"));
}

// The refusal names what passed its bound and the bound: "单元格超过 65536 个".
[[noreturn]] void tooMany(const QString &what, qint64 bound, const QString &unit = QStringLiteral("个"))
{
    throw SheetError(QStringLiteral("报表文件过大：%1超过报表可用的上限 %2 %3。").arg(what).arg(bound).arg(unit));
}

// Raises the refusal when one more of something would pass its bound.
void tally(qint64 *counter, qint64 added, qint64 bound, const QString &what, const QString &unit = QStringLiteral("个"))
{
    *counter += added;
    if (*counter > bound)
        tooMany(what, bound, unit);
}

// Walks the records from an offset; CONTINUE records are gathered into the
// record before them. Every record, CONTINUE ones too, counts against the
// workbook's bound.
class RecordStream
{
public:
    RecordStream(const QByteArray &bytes, qsizetype offset, qint64 *records)
        : bytes_(bytes), pos_(offset), records_(records)
    {
    }

    bool next(Record *record)
    {
        if (pos_ + 4 > bytes_.size())
            return false;
        record->id = header(pos_, &record->segments);
        while (pos_ + 4 <= bytes_.size() && le16(pos_) == CONTINUE)
            header(pos_, &record->segments);
        return true;
    }

private:
    quint16 le16(qsizetype at) const { return quint16(quint8(bytes_[at]) | (quint8(bytes_[at + 1]) << 8)); }

    quint16 header(qsizetype at, std::vector<QByteArrayView> *segments)
    {
        const quint16 id = le16(at);
        const qsizetype size = le16(at + 2);
        tally(records_, 1, biffbounds::maxRecords, QStringLiteral("记录"));
        if (at + 4 + size > bytes_.size())
            throw SheetError(QStringLiteral("工作簿的数据不完整。"));
        if (id != CONTINUE)
            segments->clear();
        segments->push_back(QByteArrayView(bytes_).sliced(at + 4, size));
        pos_ = at + 4 + size;
        return id;
    }

    const QByteArray &bytes_;
    qsizetype pos_;
    qint64 *records_;
};

struct Font
{
    QString name;
    double points = 10;
    int size = 10;
    int colour = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
};

// A BIFF colour index as an index of the 56-colour palette: 0 .. 7 are the
// first eight palette colours again; the system colours read as black.
int paletteIndex(unsigned colour)
{
    if (colour < 8)
        return int(colour);
    if (colour < 64)
        return int(colour) - 8;
    return 0;
}

// The colour of a fill pattern: the system colours (64 and up) mean no fill.
int fillIndex(unsigned colour)
{
    return colour < 64 ? paletteIndex(colour) : CellStyle::noFill;
}

struct Xf
{
    CellStyle style;
    CellEdge right;
    CellEdge bottom;
};

class WorkbookReader
{
public:
    WorkbookReader(const QByteArray &bytes, SheetModel *sheet, const BiffReader::DigitWidth &digitWidth)
        : bytes_(bytes), sheet_(sheet), digitWidth_(digitWidth)
    {
    }

    void run(BiffReport *report)
    {
        report_ = report;
        shownModel_ = sheet_;
        const qsizetype sheetOffset = readGlobals();
        measureDigit();
        readSheet(sheetOffset);
        resolveSharedFormulas();
        applyFarEdges();
        readOtherSheets();
        sheet_->recalculate();
        if (report_) {
            describeSheets();
            describeUnevaluated();
        }
    }

private:
    qsizetype readGlobals()
    {
        RecordStream stream(bytes_, 0, &records_);
        Record record;
        if (!stream.next(&record) || record.id != BOF)
            notAWorkbook();
        {
            ByteCursor bof = record.cursor();
            if (bof.u16() != 0x0600 || bof.u16() != 0x0005)
                notAWorkbook();
        }
        QList<qsizetype> sheetOffsets;
        int activeTab = 0;
        QStringList allSheets; // every sheet, charts too: the reference table counts them all
        QList<bool> internalBooks;
        QList<std::array<int, 3>> externEntries;
        while (stream.next(&record) && record.id != EOF_) {
            ByteCursor cursor = record.cursor();
            switch (record.id) {
            case FONT:
                readFont(cursor);
                break;
            case XF:
                readXf(cursor);
                break;
            case PALETTE:
                readPalette(cursor);
                break;
            case SST:
                readSharedStrings(cursor);
                break;
            case WINDOW1:
                cursor.skip(10);
                activeTab = cursor.u16();
                break;
            case BOUNDSHEET: {
                const qsizetype offset = cursor.u32();
                cursor.u8();
                const bool worksheet = cursor.u8() == 0; // not a chart or macro sheet
                const QString name = cursor.shortString();
                allSheets << name;
                if (worksheet) {
                    sheetOffsets << offset;
                    sheetNames_ << name;
                }
                break;
            }
            case FORMAT: {
                const int index = cursor.u16();
                formats_.insert(index, cursor.longString());
                break;
            }
            case SUPBOOK:
                // The workbook's own sheets: a count and the marker 0x0401.
                if (record.data().size() == 4) {
                    cursor.u16();
                    internalBooks << (cursor.u16() == 0x0401);
                } else {
                    internalBooks << false;
                }
                break;
            case EXTERNSHEET: {
                const int count = cursor.u16();
                for (int i = 0; i < count && externEntries.size() < biffbounds::maxXfs; ++i) {
                    const int book = cursor.u16();
                    const int first = cursor.u16();
                    externEntries.push_back({book, first, cursor.u16()});
                }
                break;
            }
            }
        }
        if (sheetOffsets.isEmpty())
            throw SheetError(QStringLiteral("工作簿中没有工作表。"));
        // A reference to one sheet of this workbook reads as that sheet's name.
        for (const auto &[book, first, last] : externEntries)
            externSheets_ << (internalBooks.value(book) && first == last ? allSheets.value(first) : QString());
        shownSheet_ = activeTab >= 0 && activeTab < sheetOffsets.size() ? activeTab : 0;
        sheetOffsets_ = sheetOffsets;
        return sheetOffsets[shownSheet_];
    }

    void readFont(ByteCursor &cursor)
    {
        if (fonts_.size() >= biffbounds::maxFonts)
            tooMany(QStringLiteral("字体"), biffbounds::maxFonts);
        Font font;
        font.points = cursor.u16() / 20.0;
        font.size = int(std::lround(font.points));
        const quint16 flags = cursor.u16();
        font.italic = flags & 0x02;
        font.strikeOut = flags & 0x08;
        font.colour = paletteIndex(cursor.u16());
        font.bold = cursor.u16() >= 700;
        cursor.u16(); // super- or subscript
        font.underline = cursor.u8() != 0;
        cursor.skip(3);
        font.name = cursor.shortString();
        fonts_ << font;
        // Font index 4 does not exist in BIFF: the fifth font is number 5.
        if (fonts_.size() == 4)
            fonts_ << fonts_.back();
    }

    // Column widths count in the digit "0" of the workbook's default font,
    // its first font, as the screen draws it.
    void measureDigit()
    {
        if (!digitWidth_ || fonts_.isEmpty())
            return;
        const double measured = digitWidth_(fonts_.front().name, fonts_.front().points);
        if (std::isfinite(measured) && measured >= 1)
            digit_ = std::min(measured, 200.0);
    }

    // COLINFO: 1/256 of the digit, the cell margins included.
    int columnPixels(int units) const { return int(std::lround(units * digit_ / 256.0)); }

    // DEFCOLWIDTH: whole digits, to which the margins on either side and the
    // grid line are added: 5 pixels for a 7-pixel digit, more for wider ones.
    int defaultColumnPixels(int digits) const
    {
        return int(std::lround(digits * digit_)) + 2 * int(std::ceil(digit_ / 4)) + 1;
    }

    void readXf(ByteCursor &cursor)
    {
        if (xfs_.size() >= biffbounds::maxXfs)
            tooMany(QStringLiteral("单元格格式"), biffbounds::maxXfs);
        Xf xf;
        const Font font = fonts_.value(cursor.u16(), Font{QStringLiteral("Tahoma")});
        xf.style.fontName = font.name;
        xf.style.fontSize = font.size;
        xf.style.fontColor = font.colour;
        xf.style.bold = font.bold;
        xf.style.italic = font.italic;
        xf.style.underline = font.underline;
        xf.style.strikeOut = font.strikeOut;
        const int format = cursor.u16();
        xf.style.numberFormat = formats_.contains(format) ? formats_.value(format) : numberformat::builtIn(format);
        if (numberformat::isGeneral(xf.style.numberFormat))
            xf.style.numberFormat.clear();
        cursor.skip(2); // protection and parent
        const int align = cursor.u8();
        xf.style.hAlign = (align & 0x07) <= haRIGHT ? (align & 0x07) : haGENERAL;
        xf.style.wrap = (align & 0x08) != 0;
        xf.style.vAlign = (align >> 4) & 0x07;
        if (xf.style.vAlign > vaBOTTOM)
            xf.style.vAlign = xf.style.vAlign == 3 ? vaTOP : vaCENTER; // justified, distributed
        // 1 .. 90 degrees counter-clockwise, 91 .. 180 are 1 .. 90 clockwise.
        const int rotation = cursor.u8();
        xf.style.rotation = rotation == CellStyle::stackedText ? rotation
                            : rotation > 90 && rotation <= 180 ? 90 - rotation
                            : rotation <= 90 ? rotation : 0;
        cursor.skip(2);
        const quint32 lines = cursor.u32();
        const quint32 lineColours = cursor.u32();
        xf.style.left = {int(lines & 0x0F), paletteIndex((lines >> 16) & 0x7F)};
        xf.right = {int((lines >> 4) & 0x0F), paletteIndex((lines >> 23) & 0x7F)};
        xf.style.top = {int((lines >> 8) & 0x0F), paletteIndex(lineColours & 0x7F)};
        xf.bottom = {int((lines >> 12) & 0x0F), paletteIndex((lineColours >> 7) & 0x7F)};
        readFill((lineColours >> 26) & 0x3F, cursor.u16(), &xf.style);
        xfs_ << xf;
    }

    // Pattern 1 is a solid fill in the foreground colour; the others draw the
    // foreground colour over the background colour. A pattern's automatic
    // foreground is black, its automatic background white.
    static void readFill(unsigned pattern, unsigned colours, CellStyle *style)
    {
        const unsigned fore = colours & 0x7F;
        const unsigned back = (colours >> 7) & 0x7F;
        if (pattern == CellStyle::solidPattern) {
            style->fillColor = fillIndex(fore);
        } else if (pattern > 1 && pattern <= 18) {
            style->fillPattern = int(pattern);
            style->fillColor = fore < 64 ? paletteIndex(fore) : 0;
            style->patternBack = fillIndex(back);
        }
    }

    void readPalette(ByteCursor &cursor)
    {
        const int count = cursor.u16();
        for (int i = 0; i < count && i < SheetModel::paletteSize; ++i) {
            const unsigned r = cursor.u8();
            const unsigned g = cursor.u8();
            const unsigned b = cursor.u8();
            cursor.u8();
            sheet_->setPaletteColour(i, (r << 16) | (g << 8) | b);
        }
    }

    void readSharedStrings(ByteCursor &cursor)
    {
        cursor.skip(4);
        const quint32 unique = cursor.u32();
        // The count is only a bound: a damaged file may promise more than it holds.
        for (quint32 i = 0; i < unique && !cursor.atEnd(); ++i) {
            if (strings_.size() >= biffbounds::maxSharedStrings)
                tooMany(QStringLiteral("字符串"), biffbounds::maxSharedStrings);
            std::vector<std::pair<int, int>> runs;
            strings_ << cursor.longString(&runs);
            if (!runs.empty())
                stringRuns_.insert(int(strings_.size()) - 1, std::move(runs));
        }
    }

    void readSheet(qsizetype offset)
    {
        if (offset < 0 || offset >= bytes_.size())
            notAWorkbook();
        RecordStream stream(bytes_, offset, &records_);
        Record record;
        if (!stream.next(&record) || record.id != BOF)
            notAWorkbook();
        while (stream.next(&record) && record.id != EOF_) {
            ByteCursor cursor = record.cursor();
            readSheetRecord(record, cursor);
        }
    }

    void readSheetRecord(const Record &record, ByteCursor &cursor)
    {
        switch (record.id) {
        case LABELSST: {
            const auto [col, row, xf] = cellHeader(cursor);
            const quint32 index = cursor.u32();
            if (index < quint32(strings_.size()))
                putText(col, row, xf, strings_[qsizetype(index)], stringRuns_.value(int(index)));
            break;
        }
        case LABEL:
        case RSTRING: { // RSTRING: a text, then its runs of fonts
            const auto [col, row, xf] = cellHeader(cursor);
            const QString text = cursor.longString();
            std::vector<std::pair<int, int>> runs;
            // The runs only change how the text looks: a list cut short is read as far as it goes.
            if (record.id == RSTRING && cursor.remainingInSegment() >= 2) {
                const int count = cursor.u16();
                cursor.readRuns(int(std::min<qsizetype>(count, cursor.remainingInSegment() / 4)), &runs);
            }
            putText(col, row, xf, text, runs);
            break;
        }
        case SHRFMLA:
        case ARRAY:
            readSharedTokens(record, cursor);
            break;
        case NUMBER: {
            const auto [col, row, xf] = cellHeader(cursor);
            putNumber(col, row, xf, cursor.f64());
            break;
        }
        case RK: {
            const auto [col, row, xf] = cellHeader(cursor);
            putNumber(col, row, xf, rkValue(cursor.u32()));
            break;
        }
        case MULRK:
            readMultiple(cursor, true);
            break;
        case BLANK: {
            const auto [col, row, xf] = cellHeader(cursor);
            putValue(col, row, xf, CellValue());
            break;
        }
        case MULBLANK:
            readMultiple(cursor, false);
            break;
        case BOOLERR: {
            const auto [col, row, xf] = cellHeader(cursor);
            const quint8 value = cursor.u8();
            const bool isError = cursor.u8() != 0;
            if (!isError)
                putValue(col, row, xf, CellValue::boolean(value != 0));
            else if (isKnownErrorCode(value))
                putValue(col, row, xf, CellValue::error(CellError(value)));
            break;
        }
        case FORMULA:
            readFormula(record, cursor);
            break;
        case STRING:
            if (const SheetCell *formula = sheet_->cell(pendingCol_, pendingRow_); pendingString_ && formula) {
                SheetCell copy = *formula;
                copy.value = CellValue::text(cursor.longString());
                if (!copy.isFormula)
                    copy.text = copy.value.asText();
                sheet_->putCell(pendingCol_, pendingRow_, std::move(copy));
            }
            break;
        case MERGEDCELLS:
            readMerges(cursor);
            break;
        case ROW: {
            // A hidden row, or one its author made 0 high, has no height.
            const int row = cursor.u16();
            cursor.skip(4);
            const int height = cursor.u16();
            const int twips = height & 0x7FFF;
            cursor.skip(4);
            const quint16 flags = cursor.u16();
            const bool hidden = (flags & 0x0020) || (twips == 0 && !(height & 0x8000));
            if (hidden)
                sheet_->setRowHeight(row, 0);
            else if (twips > 0)
                sheet_->setRowHeight(row, std::max(1, int(std::lround(twips / 15.0))));
            // The author set this height (or hid the row): it stays as it is.
            if (hidden || (flags & 0x0040))
                sheet_->setRowHeightFixed(row);
            break;
        }
        case COLINFO: {
            // A hidden column has no width.
            const int first = cursor.u16();
            const int last = std::min<int>(cursor.u16(), sheetColumnCount - 1);
            const int units = cursor.u16();
            cursor.u16(); // format
            const int pixels = (cursor.u16() & 0x0001) ? 0 : columnPixels(units);
            for (int col = first; col <= last; ++col)
                sheet_->setColumnWidth(col, pixels);
            break;
        }
        case DEFCOLWIDTH:
            sheet_->setDefaultColumnWidth(defaultColumnPixels(cursor.u16()));
            break;
        case DEFAULTROWHEIGHT:
            cursor.u16();
            if (const int twips = cursor.u16(); twips > 0)
                sheet_->setDefaultRowHeight(std::max(1, int(std::lround(twips / 15.0))));
            break;
        default:
            if (isUnreadCellRecord(record.id) && record.data().size() >= 4 && report_) {
                const int row = cursor.u16();
                const int col = cursor.u16();
                report_->skippedCells << QStringLiteral("%1 (0x%2)")
                                             .arg(CellRef{col & 0xFF, row}.toA1())
                                             .arg(record.id, 4, 16, QLatin1Char('0'));
            }
        }
        // The cached text of a formula comes after it, past its shared or array tokens.
        if (record.id != FORMULA && record.id != STRING && record.id != CONTINUE && record.id != SHRFMLA
            && record.id != ARRAY)
            pendingString_ = false;
    }

    struct CellHeader
    {
        int col;
        int row;
        int xf;
    };

    static CellHeader cellHeader(ByteCursor &cursor)
    {
        const int row = cursor.u16();
        const int col = cursor.u16();
        return {col, row, cursor.u16()};
    }

    static double rkValue(quint32 rk)
    {
        double value = 0;
        if (rk & 0x02) {
            value = double(qint32(rk) >> 2);
        } else {
            const quint64 bits = quint64(rk & 0xFFFFFFFCu) << 32;
            std::memcpy(&value, &bits, sizeof value);
        }
        return (rk & 0x01) ? value / 100 : value;
    }

    void readMultiple(ByteCursor &cursor, bool withNumbers)
    {
        const int row = cursor.u16();
        int col = cursor.u16();
        // The last two bytes repeat the last column; each cell takes 2 or 6 bytes.
        const qsizetype cellBytes = withNumbers ? 6 : 2;
        while (cursor.remainingInSegment() >= cellBytes + 2) {
            const int xf = cursor.u16();
            if (withNumbers)
                putNumber(col, row, xf, rkValue(cursor.u32()));
            else
                putValue(col, row, xf, CellValue());
            ++col;
        }
    }

    void readFormula(const Record &record, ByteCursor &cursor)
    {
        const auto [col, row, xf] = cellHeader(cursor);
        QByteArray result(8, Qt::Uninitialized);
        for (char &byte : result)
            byte = char(cursor.u8());
        cursor.skip(6); // flags and the chain field
        const quint16 size = cursor.u16();
        if (record.data().size() < 22 + qsizetype(size))
            throw SheetError(QStringLiteral("工作簿的数据不完整。"));
        const QByteArrayView tokens = record.data().sliced(22, size);
        CellValue cached = cachedResult(result);
        pendingString_ = quint8(result[6]) == 0xFF && quint8(result[7]) == 0xFF && result[0] == 0;
        pendingCol_ = col;
        pendingRow_ = row;
        SheetCell cell = styledCell(xf);
        cell.value = cached;
        // A cell of a shared or array formula points to the cell whose record
        // carries the tokens; they may come after it, so it waits for the sheet's end.
        if (size == 5 && quint8(tokens[0]) == 0x01 && col < sheetColumnCount) {
            ByteCursor at(tokens.sliced(1));
            const int keyRow = at.u16();
            const int keyCol = at.u16();
            cell.isFormula = true;
            putCell(col, row, std::move(cell));
            noteFarEdges(col, row, xf);
            sharedUsers_.push_back({col, row, keyCol, keyRow});
            return;
        }
        installFormula(&cell, col, row, decodeFormulaTokens(tokens, context(col, row)));
        putCell(col, row, std::move(cell));
        noteFarEdges(col, row, xf);
    }

    FormulaContext context(int col, int row) const { return {col, row, externSheets_}; }

    // Every formula the sheet can parse becomes one. One that names a
    // function the sheet does not compute, or a sheet the workbook does not
    // have, shows the error it evaluates to (#NAME?, #REF!), and the report
    // names it with that value; so does one whose tokens cannot be written
    // back as text, which shows #NAME?.
    void installFormula(SheetCell *cell, int col, int row, const std::optional<QString> &text)
    {
        cell->formula.reset();
        std::shared_ptr<const FormulaNode> parsed = text ? FormulaParser::parse(*text) : nullptr;
        if (parsed) {
            tally(&referencedCells_, referencedCells(*parsed), biffbounds::maxReferencedCells,
                  QStringLiteral("公式引用的单元格"));
            cell->text = QLatin1Char('=') + formulaText(*parsed);
            cell->isFormula = true;
            if (!computable(*parsed))
                unevaluated_.push_back({sheet_, col, row});
            collectSheetNames(*parsed);
            cell->formula = std::move(parsed);
            return;
        }
        if (text) {
            cell->text = QLatin1Char('=') + *text;
            cell->isFormula = true;
        } else {
            cell->text = errorName(CellError::Name);
            cell->value = CellValue::error(CellError::Name);
            cell->isFormula = false;
        }
        unevaluated_.push_back({sheet_, col, row});
    }

    bool computable(const FormulaNode &node) const
    {
        if (node.kind == FormulaNode::Kind::Name)
            return false;
        if (node.kind == FormulaNode::Kind::Call && !formulafunctions::find(node.text))
            return false;
        if (!node.sheet.isEmpty() && sheetIndex(node.sheet) < 0)
            return false;
        for (const auto &arg : node.args)
            if (!computable(*arg))
                return false;
        return true;
    }

    // The worksheet of that name (case-insensitive), or -1.
    int sheetIndex(const QString &name) const
    {
        for (int i = 0; i < sheetNames_.size(); ++i)
            if (sheetNames_[i].toUpper() == name.toUpper())
                return i;
        return -1;
    }

    void collectSheetNames(const FormulaNode &node)
    {
        if (!node.sheet.isEmpty()) {
            const QString name = node.sheet.toUpper();
            wantedSheets_.insert(name);
            if (sheet_ != shownModel_ && name == sheetNames_.value(shownSheet_).toUpper())
                readsShown_ = true;
        }
        for (const auto &arg : node.args)
            collectSheetNames(*arg);
    }

    // The other worksheets the formulas read, and those they read in turn,
    // each read once into a sheet of its own that the shown sheet owns.
    void readOtherSheets()
    {
        SheetModel *const shown = sheet_;
        const QString shownName = sheetNames_.value(shownSheet_).toUpper();
        std::map<QString, std::unique_ptr<SheetModel>> others;
        while (!wantedSheets_.empty()) {
            const QString name = *wantedSheets_.begin();
            wantedSheets_.erase(wantedSheets_.begin());
            const int index = sheetIndex(name);
            if (name == shownName || index < 0 || others.count(name))
                continue;
            auto other = std::make_unique<SheetModel>();
            sheet_ = other.get();
            sharedUsers_.clear();
            sharedTokens_.clear();
            farEdges_.clear();
            pendingString_ = false;
            readSheet(sheetOffsets_[index]);
            resolveSharedFormulas();
            otherCells_ += other->cellCount();
            others.emplace(name, std::move(other));
        }
        sheet_ = shown;
        sheetNamesByModel_.clear();
        for (const auto &[name, other] : others)
            sheetNamesByModel_.insert(other.get(), name);
        if (!others.empty())
            sheet_->setOtherSheets(shownName, std::move(others), readsShown_ ? 2 : 0);
    }

    // The formulas the sheet cannot compute, with the error they show.
    void describeUnevaluated()
    {
        for (const Unevaluated &entry : unevaluated_) {
            const SheetModel *owner = entry.sheet == sheet_ ? sheet_ : nullptr;
            QString prefix;
            if (!owner) {
                const QString name = sheetNamesByModel_.value(entry.sheet);
                if (name.isEmpty())
                    continue; // a sheet nobody reads
                owner = entry.sheet;
                prefix = sheetPrefix(originalName(name));
            }
            const SheetCell *cell = owner->cell(entry.col, entry.row);
            if (!cell)
                continue;
            QString line = prefix + CellRef{entry.col, entry.row}.toA1();
            if (cell->isFormula)
                line += QLatin1Char(' ') + cell->text;
            report_->keptFormulas << QStringLiteral("%1（显示 %2）").arg(line, cell->value.toText());
        }
    }

    QString originalName(const QString &upper) const
    {
        const int index = sheetIndex(upper);
        return index < 0 ? upper : sheetNames_[index];
    }

    // SHRFMLA and ARRAY: the range they serve, then their tokens.
    void readSharedTokens(const Record &record, ByteCursor &cursor)
    {
        const int firstRow = cursor.u16();
        cursor.u16();
        const int firstCol = cursor.u8();
        cursor.u8();
        const qsizetype header = record.id == SHRFMLA ? 10 : 14;
        cursor.skip(header - 8);
        const quint16 size = cursor.u16();
        if (record.data().size() < header + qsizetype(size))
            throw SheetError(QStringLiteral("工作簿的数据不完整。"));
        const unsigned key = (unsigned(firstCol) << 16) | unsigned(firstRow);
        if (sharedTokens_.size() < std::size_t(biffbounds::maxCells))
            sharedTokens_[key] = {record.data().sliced(header, size), record.id == SHRFMLA};
    }

    void resolveSharedFormulas()
    {
        for (const SharedUser &user : sharedUsers_) {
            const SheetCell *found = sheet_->cell(user.col, user.row);
            if (!found)
                continue;
            SheetCell cell = *found;
            const auto tokens = sharedTokens_.find((unsigned(user.keyCol) << 16) | unsigned(user.keyRow));
            std::optional<QString> text;
            if (tokens != sharedTokens_.end()) {
                // One shared formula serves many cells: its tokens are decoded for each.
                tally(&sharedTokenBytes_, tokens->second.tokens.size(), biffbounds::maxSharedTokenBytes,
                      QStringLiteral("共享公式的数据"), QStringLiteral("字节"));
                text = decodeFormulaTokens(tokens->second.tokens, context(user.col, user.row));
            }
            // An array formula spans its cells as one: the sheet does not compute it.
            if (text && tokens->second.shared)
                installFormula(&cell, user.col, user.row, text);
            else if (text)
                keepFormula(&cell, user.col, user.row, QStringLiteral("{=%1}").arg(*text));
            else
                installFormula(&cell, user.col, user.row, std::nullopt);
            sheet_->putCell(user.col, user.row, std::move(cell));
        }
    }

    // An array formula, written as spreadsheet programs show it: "{=...}".
    // The sheet does not compute it: it shows #NAME?.
    void keepFormula(SheetCell *cell, int col, int row, const QString &text)
    {
        cell->text = text;
        cell->isFormula = true;
        cell->formula.reset();
        unevaluated_.push_back({sheet_, col, row});
    }

    // Every worksheet with the number of cells that hold a value, so that an
    // author hears of content on a sheet the statement does not show.
    void describeSheets()
    {
        for (int i = 0; i < sheetOffsets_.size(); ++i) {
            BiffReport::Sheet entry;
            entry.name = sheetNames_.value(i);
            entry.shown = i == shownSheet_;
            entry.cells = entry.shown ? countShownValues() : countValueRecords(sheetOffsets_[i]);
            report_->sheets << entry;
        }
    }

    int countShownValues() const
    {
        int count = 0;
        sheet_->visitRange({0, 0, sheetColumnCount - 1, sheetRowCount - 1}, [&count](const CellValue &) {
            ++count;
            return true;
        });
        return count;
    }

    // The other sheets are only counted: all of them together walk at most
    // as many records as a workbook may hold, and a damaged one counts what
    // it holds up to the damage.
    int countValueRecords(qsizetype offset)
    {
        if (offset < 0 || offset >= bytes_.size())
            return 0;
        int count = 0;
        try {
            RecordStream stream(bytes_, offset, &scannedRecords_);
            Record record;
            if (!stream.next(&record) || record.id != BOF)
                return 0;
            while (stream.next(&record) && record.id != EOF_)
                count += isValueRecord(record.id) ? 1 : 0;
        } catch (const SheetError &) {
        }
        return count;
    }

    static qint64 referencedCells(const FormulaNode &node)
    {
        qint64 cells = 0;
        if (node.kind == FormulaNode::Kind::Ref)
            cells = 1;
        else if (node.kind == FormulaNode::Kind::Area)
            cells = (qint64(std::abs(node.ref2.col - node.ref.col)) + 1) * (qint64(std::abs(node.ref2.row - node.ref.row)) + 1);
        for (const auto &arg : node.args)
            cells += referencedCells(*arg);
        return cells;
    }

    // The shown sheet holds at most maxCells cells, and the other sheets its
    // formulas read as many again, all of them together.
    void putCell(int col, int row, SheetCell cell)
    {
        sheet_->putCell(col, row, std::move(cell));
        if (sheet_ == shownModel_ && sheet_->cellCount() > biffbounds::maxCells)
            tooMany(QStringLiteral("单元格"), biffbounds::maxCells);
        if (sheet_ != shownModel_ && otherCells_ + sheet_->cellCount() > biffbounds::maxCells)
            tooMany(QStringLiteral("公式读取的其他工作表的单元格"), biffbounds::maxCells);
    }

    static CellValue cachedResult(const QByteArray &result)
    {
        if (quint8(result[6]) != 0xFF || quint8(result[7]) != 0xFF) {
            double value = 0;
            std::memcpy(&value, result.constData(), sizeof value);
            return std::isfinite(value) ? CellValue::number(value) : CellValue::error(CellError::Num);
        }
        switch (result[0]) {
        case 1:
            return CellValue::boolean(result[2] != 0);
        case 2:
            return isKnownErrorCode(quint8(result[2])) ? CellValue::error(CellError(quint8(result[2])))
                                                       : CellValue::error(CellError::Value);
        case 3:
            return CellValue::text({});
        }
        return {};
    }

    void readMerges(ByteCursor &cursor)
    {
        const int count = cursor.u16();
        for (int i = 0; i < count; ++i) {
            const int top = cursor.u16();
            const int bottom = cursor.u16();
            const int left = cursor.u16();
            const int right = cursor.u16();
            tally(&merges_, 1, biffbounds::maxMergedAreas, QStringLiteral("合并区域"));
            if (top <= bottom && left <= right && right < sheetColumnCount)
                sheet_->merge({left, top, right, bottom});
        }
    }

    SheetCell styledCell(int xf) const
    {
        SheetCell cell;
        if (xf >= 0 && xf < xfs_.size())
            cell.style = xfs_[xf].style;
        return cell;
    }

    // A text whose runs (first character, font index) draw parts of it in
    // fonts of their own; a run past the text's end, or from the end of the
    // list of fonts, is left out.
    void putText(int col, int row, int xf, const QString &text, const std::vector<std::pair<int, int>> &runs)
    {
        putValue(col, row, xf, CellValue::text(text));
        const SheetCell *put = sheet_->cell(col, row);
        if (runs.empty() || col >= sheetColumnCount || !put)
            return;
        SheetCell cell = *put;
        for (const auto &[first, fontIndex] : runs)
            if (first < text.size() && fontIndex < fonts_.size()
                && (cell.runs.empty() || first > cell.runs.back().start))
                cell.runs.push_back(textRun(first, fonts_[fontIndex]));
        tally(&textRuns_, qint64(cell.runs.size()), biffbounds::maxTextRuns, QStringLiteral("文字格式"));
        sheet_->putCell(col, row, std::move(cell));
    }

    static TextRun textRun(int start, const Font &font)
    {
        TextRun run;
        run.start = start;
        run.fontName = font.name;
        run.fontSize = font.size;
        run.fontColor = font.colour;
        run.bold = font.bold;
        run.italic = font.italic;
        run.underline = font.underline;
        run.strikeOut = font.strikeOut;
        return run;
    }

    void putNumber(int col, int row, int xf, double number)
    {
        putValue(col, row, xf, std::isfinite(number) ? CellValue::number(number) : CellValue::error(CellError::Num));
    }

    void putValue(int col, int row, int xf, const CellValue &value)
    {
        if (col >= sheetColumnCount)
            return;
        SheetCell cell = styledCell(xf);
        cell.value = value;
        cell.text = value.toText();
        putCell(col, row, std::move(cell));
        noteFarEdges(col, row, xf);
    }

    void noteFarEdges(int col, int row, int xf)
    {
        if (xf >= 0 && xf < xfs_.size() && (xfs_[xf].right.style != lsDefault || xfs_[xf].bottom.style != lsDefault))
            farEdges_.push_back({col, row, xf});
    }

    // How heavy a line looks: where two cells give the edge between them
    // different lines, the heavier one is drawn (a thick line under a total
    // over the thin line of the row below).
    static int lineWeight(int style)
    {
        switch (style) {
        case lsDefault:
        case lsNone:
            return 0;
        case 2: case 8: case 10: case 12: case 13: // medium lines
            return 2;
        case lsThick:
        case lsDouble:
            return 3;
        }
        return 1;
    }

    // A cell keeps only its left and top edges: a right or bottom edge from
    // the file becomes the left edge of the next cell or the top of the one below.
    void applyFarEdges()
    {
        for (const CellHeader &owner : farEdges_) {
            const Xf &xf = xfs_[owner.xf];
            if (xf.right.style != lsDefault && owner.col + 1 < sheetColumnCount) {
                CellStyle next = sheet_->style(owner.col + 1, owner.row);
                if (lineWeight(xf.right.style) > lineWeight(next.left.style)) {
                    next.left = xf.right;
                    sheet_->setStyle(owner.col + 1, owner.row, next);
                }
            }
            if (xf.bottom.style != lsDefault && owner.row + 1 < sheetRowCount) {
                CellStyle below = sheet_->style(owner.col, owner.row + 1);
                if (lineWeight(xf.bottom.style) > lineWeight(below.top.style)) {
                    below.top = xf.bottom;
                    sheet_->setStyle(owner.col, owner.row + 1, below);
                }
            }
        }
    }

    struct SharedUser
    {
        int col;
        int row;
        int keyCol;
        int keyRow;
    };
    struct SharedTokens
    {
        QByteArrayView tokens;
        bool shared = true; // false: an array formula
    };

    const QByteArray &bytes_;
    SheetModel *sheet_;
    const BiffReader::DigitWidth &digitWidth_;
    double digit_ = 7;
    BiffReport *report_ = nullptr;
    QHash<int, QString> formats_;
    QStringList sheetNames_;
    QList<qsizetype> sheetOffsets_;
    int shownSheet_ = 0;
    QStringList externSheets_;
    std::vector<SharedUser> sharedUsers_;
    std::map<unsigned, SharedTokens> sharedTokens_;
    QList<Font> fonts_;
    QList<Xf> xfs_;
    QStringList strings_;
    QHash<int, std::vector<std::pair<int, int>>> stringRuns_;
    std::vector<CellHeader> farEdges_;
    qint64 records_ = 0;
    qint64 scannedRecords_ = 0;
    qint64 sharedTokenBytes_ = 0;
    qint64 merges_ = 0;
    qint64 referencedCells_ = 0;
    qint64 textRuns_ = 0;
    struct Unevaluated
    {
        const SheetModel *sheet;
        int col;
        int row;
    };
    std::vector<Unevaluated> unevaluated_;
    std::set<QString> wantedSheets_; // upper case
    const SheetModel *shownModel_ = nullptr;
    bool readsShown_ = false; // another sheet's formula reads the shown sheet
    qint64 otherCells_ = 0; // cells of the other sheets read so far
    QHash<const SheetModel *, QString> sheetNamesByModel_;
    bool pendingString_ = false;
    int pendingCol_ = 0;
    int pendingRow_ = 0;
};

} // namespace

void BiffReader::read(const QByteArray &workbookStream, SheetModel *sheet, BiffReport *report,
                      const DigitWidth &digitWidth)
{
    WorkbookReader(workbookStream, sheet, digitWidth).run(report);
}
