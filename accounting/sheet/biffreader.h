#pragma once
#include <QByteArray>

class SheetModel;

// Reads the active worksheet of a BIFF8 workbook stream ("Workbook") into a
// sheet: texts, numbers, logical and error values, formulas (recalculated),
// fonts, alignment, borders, palette, merged areas, column widths and row
// heights. Raises SheetError when the bytes are no BIFF8 workbook.
class BiffReader
{
public:
    static void read(const QByteArray &workbookStream, SheetModel *sheet);
};
