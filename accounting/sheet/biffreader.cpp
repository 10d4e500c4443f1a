#include "biffreader.h"

#include "biffformula.h"
#include "bytecursor.h"
#include "formulaparser.h"
#include "sheeterror.h"
#include "sheetmodel.h"

#include <QList>
#include <QStringList>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

enum RecordId : quint16 {
    FORMULA = 0x0006,
    EOF_ = 0x000A,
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
    MERGEDCELLS = 0x00E5,
    SST = 0x00FC,
    LABELSST = 0x00FD,
    BLANK = 0x0201,
    NUMBER = 0x0203,
    LABEL = 0x0204,
    BOOLERR = 0x0205,
    STRING = 0x0207,
    ROW = 0x0208,
    DEFAULTROWHEIGHT = 0x0225,
    RK = 0x027E,
    BOF = 0x0809,
};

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

[[noreturn]] void tooMany(const QString &what)
{
    throw SheetError(QStringLiteral("报表文件过大：%1超出报表可用的数量。").arg(what));
}

// Raises the refusal when one more of something would pass its bound.
void tally(qint64 *counter, qint64 added, qint64 bound, const QString &what)
{
    *counter += added;
    if (*counter > bound)
        tooMany(what);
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

struct Xf
{
    CellStyle style;
    CellEdge right;
    CellEdge bottom;
};

class WorkbookReader
{
public:
    WorkbookReader(const QByteArray &bytes, SheetModel *sheet) : bytes_(bytes), sheet_(sheet) {}

    void run()
    {
        const qsizetype sheetOffset = readGlobals();
        readSheet(sheetOffset);
        applyFarEdges();
        sheet_->recalculate();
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
                if (cursor.u8() == 0) // a worksheet, not a chart or macro sheet
                    sheetOffsets << offset;
                break;
            }
            }
        }
        if (sheetOffsets.isEmpty())
            throw SheetError(QStringLiteral("工作簿中没有工作表。"));
        return sheetOffsets.value(activeTab, sheetOffsets.front());
    }

    void readFont(ByteCursor &cursor)
    {
        if (fonts_.size() >= biffbounds::maxFonts)
            tooMany(QStringLiteral("字体"));
        Font font;
        font.size = int(std::lround(cursor.u16() / 20.0));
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

    void readXf(ByteCursor &cursor)
    {
        if (xfs_.size() >= biffbounds::maxXfs)
            tooMany(QStringLiteral("单元格格式"));
        Xf xf;
        const Font font = fonts_.value(cursor.u16(), Font{QStringLiteral("Tahoma")});
        xf.style.fontName = font.name;
        xf.style.fontSize = font.size;
        xf.style.fontColor = font.colour;
        xf.style.bold = font.bold;
        xf.style.italic = font.italic;
        xf.style.underline = font.underline;
        xf.style.strikeOut = font.strikeOut;
        cursor.skip(4); // number format, protection and parent
        const int align = cursor.u8() & 0x07;
        xf.style.hAlign = align <= haRIGHT ? align : haGENERAL;
        cursor.skip(3);
        const quint32 lines = cursor.u32();
        const quint32 lineColours = cursor.u32();
        xf.style.left = {int(lines & 0x0F), paletteIndex((lines >> 16) & 0x7F)};
        xf.right = {int((lines >> 4) & 0x0F), paletteIndex((lines >> 23) & 0x7F)};
        xf.style.top = {int((lines >> 8) & 0x0F), paletteIndex(lineColours & 0x7F)};
        xf.bottom = {int((lines >> 12) & 0x0F), paletteIndex((lineColours >> 7) & 0x7F)};
        xfs_ << xf;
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
                tooMany(QStringLiteral("字符串"));
            strings_ << cursor.longString();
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
                putValue(col, row, xf, CellValue::text(strings_[qsizetype(index)]));
            break;
        }
        case LABEL: {
            const auto [col, row, xf] = cellHeader(cursor);
            putValue(col, row, xf, CellValue::text(cursor.longString()));
            break;
        }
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
            const int row = cursor.u16();
            cursor.skip(4);
            const int twips = cursor.u16() & 0x7FFF;
            if (twips > 0)
                sheet_->setRowHeight(row, std::max(1, int(std::lround(twips / 15.0))));
            break;
        }
        case COLINFO: {
            const int first = cursor.u16();
            const int last = std::min<int>(cursor.u16(), sheetColumnCount - 1);
            const int pixels = int(std::lround(cursor.u16() * 7 / 256.0));
            for (int col = first; col <= last; ++col)
                sheet_->setColumnWidth(col, pixels);
            break;
        }
        case DEFCOLWIDTH:
            sheet_->setDefaultColumnWidth(cursor.u16() * 7 + 5);
            break;
        case DEFAULTROWHEIGHT:
            cursor.u16();
            if (const int twips = cursor.u16(); twips > 0)
                sheet_->setDefaultRowHeight(std::max(1, int(std::lround(twips / 15.0))));
            break;
        }
        if (record.id != FORMULA && record.id != STRING && record.id != CONTINUE)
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
        const std::optional<QString> text = decodeFormulaTokens(tokens);
        std::shared_ptr<const FormulaNode> parsed = text ? FormulaParser::parse(*text) : nullptr;
        if (parsed) {
            tally(&referencedCells_, referencedCells(*parsed), biffbounds::maxReferencedCells,
                  QStringLiteral("公式引用的单元格"));
            cell.text = QLatin1Char('=') + formulaText(*parsed);
            cell.formula = std::move(parsed);
            cell.isFormula = true;
        } else {
            // What this sheet cannot compute keeps the value the file holds.
            cell.text = cached.toText();
        }
        putCell(col, row, std::move(cell));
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

    void putCell(int col, int row, SheetCell cell)
    {
        sheet_->putCell(col, row, std::move(cell));
        if (sheet_->cellCount() > biffbounds::maxCells)
            tooMany(QStringLiteral("单元格"));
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
        if (xf >= 0 && xf < xfs_.size() && (xfs_[xf].right.style != lsDefault || xfs_[xf].bottom.style != lsDefault))
            farEdges_.push_back({col, row, xf});
    }

    // A cell keeps only its left and top edges: a right or bottom edge from
    // the file becomes the left edge of the next cell or the top of the one below.
    void applyFarEdges()
    {
        for (const CellHeader &owner : farEdges_) {
            const Xf &xf = xfs_[owner.xf];
            if (xf.right.style != lsDefault && owner.col + 1 < sheetColumnCount) {
                CellStyle next = sheet_->style(owner.col + 1, owner.row);
                if (next.left.style == lsDefault) {
                    next.left = xf.right;
                    sheet_->setStyle(owner.col + 1, owner.row, next);
                }
            }
            if (xf.bottom.style != lsDefault && owner.row + 1 < sheetRowCount) {
                CellStyle below = sheet_->style(owner.col, owner.row + 1);
                if (below.top.style == lsDefault) {
                    below.top = xf.bottom;
                    sheet_->setStyle(owner.col, owner.row + 1, below);
                }
            }
        }
    }

    const QByteArray &bytes_;
    SheetModel *sheet_;
    QList<Font> fonts_;
    QList<Xf> xfs_;
    QStringList strings_;
    std::vector<CellHeader> farEdges_;
    qint64 records_ = 0;
    qint64 merges_ = 0;
    qint64 referencedCells_ = 0;
    bool pendingString_ = false;
    int pendingCol_ = 0;
    int pendingRow_ = 0;
};

} // namespace

void BiffReader::read(const QByteArray &workbookStream, SheetModel *sheet)
{
    WorkbookReader(workbookStream, sheet).run();
}
