#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class SheetModel;

// What one statement may hold. A question's statement is a page or two of
// cells; these bounds lie far above that and keep a damaged or crafted file
// from taking the machine's memory or minutes of its time. A workbook beyond
// them is refused.
namespace biffbounds {
inline constexpr int maxRecords = 200'000;
inline constexpr int maxCells = 65'536;
inline constexpr int maxMergedAreas = 4'096;
// Cells named by the areas of all formulas together: bounds the work of
// finding what each formula reads.
inline constexpr qint64 maxReferencedCells = qint64(1) << 22;
// Bytes of shared formula tokens decoded, counted once for every cell that
// uses them: bounds the work one shared formula can cause.
inline constexpr qint64 maxSharedTokenBytes = qint64(1) << 24;
inline constexpr int maxSharedStrings = 65'536;
inline constexpr int maxFonts = 1'024;
// Parts of texts in fonts of their own, all cells together: one shared text
// with many of them may stand in every cell.
inline constexpr qint64 maxTextRuns = qint64(1) << 20;
inline constexpr int maxXfs = 4'096;
} // namespace biffbounds

// What reading a workbook met that its author should hear of: its sheets,
// the cell records it could not read, and the formulas the sheet cannot
// compute, which show an error instead.
struct BiffReport
{
    struct Sheet
    {
        QString name;
        int cells = 0; // cells that hold a value
        bool shown = false;
    };
    QList<Sheet> sheets;
    QStringList skippedCells; // "B3 (0x0002)"
    QStringList keptFormulas; // "C4 =VLOOKUP(A1,B1:C9,2)（显示 #NAME?）", "C4（显示 #NAME?）" when unreadable
};

// Reads the active worksheet of a BIFF8 workbook stream ("Workbook") into a
// sheet: texts, numbers, logical and error values, formulas (recalculated),
// fonts, alignment, number formats, fills, borders, palette, merged areas,
// column widths and row heights (hidden ones as 0), and the other worksheets
// its formulas read. Raises SheetError when the bytes are no BIFF8 workbook
// or hold more than biffbounds allows.
class BiffReader
{
public:
    // The width in pixels of the digit "0" in a font (family, size in points)
    // as the screen draws it. A workbook counts its column widths in this
    // digit of its default font, so the columns come out as wide as in the
    // program that wrote it. Without one the digit is 7 pixels wide, as in
    // the 10-point fonts most workbooks are written with.
    using DigitWidth = std::function<double(const QString &family, double points)>;

    static void read(const QByteArray &workbookStream, SheetModel *sheet, BiffReport *report = nullptr,
                     const DigitWidth &digitWidth = {});
};
