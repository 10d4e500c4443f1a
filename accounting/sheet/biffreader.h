#pragma once
#include <QByteArray>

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
inline constexpr int maxSharedStrings = 65'536;
inline constexpr int maxFonts = 1'024;
inline constexpr int maxXfs = 4'096;
} // namespace biffbounds

// Reads the active worksheet of a BIFF8 workbook stream ("Workbook") into a
// sheet: texts, numbers, logical and error values, formulas (recalculated),
// fonts, alignment, borders, palette, merged areas, column widths and row
// heights. Raises SheetError when the bytes are no BIFF8 workbook or hold
// more than biffbounds allows.
class BiffReader
{
public:
    static void read(const QByteArray &workbookStream, SheetModel *sheet);
};
