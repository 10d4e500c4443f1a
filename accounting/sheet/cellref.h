#pragma once
#include <QString>

// The sheet's size, as a BIFF8 workbook holds it.
inline constexpr int sheetColumnCount = 256;
inline constexpr int sheetRowCount = 65536;

// A cell address counted from 0, with the "$" marks of an A1 reference.
struct CellRef
{
    int col = 0;
    int row = 0;
    bool absCol = false;
    bool absRow = false;

    bool isValid() const { return col >= 0 && col < sheetColumnCount && row >= 0 && row < sheetRowCount; }
    // "A1", "$B$3" ...
    QString toA1() const;
};

// A rectangle of cells, inclusive on every side.
struct CellRange
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    static CellRange single(int col, int row) { return {col, row, col, row}; }
    bool contains(int col, int row) const { return col >= left && col <= right && row >= top && row <= bottom; }
    bool intersects(const CellRange &other) const
    {
        return left <= other.right && other.left <= right && top <= other.bottom && other.top <= bottom;
    }
    bool isSingleCell() const { return left == right && top == bottom; }
    bool operator==(const CellRange &) const = default;
};

// "A" for 0, "Z" for 25, "AA" for 26 ...
QString columnName(int col);
// The column of letters such as "AB" (case-insensitive); -1 when they name none.
int columnIndex(const QString &letters);
// Parses "A1", "$a$1", "B$3"; false when the text is not one reference inside the sheet.
bool parseCellRef(const QString &text, CellRef *ref);
