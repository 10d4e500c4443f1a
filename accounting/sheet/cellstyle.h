#pragma once
#include <QString>

// Line styles of a cell edge: the BIFF8 styles 1 .. 13, with 0 for the sheet's
// default grid line and 14 for no line at all.
enum EdgeStyle : int {
    lsDefault = 0,
    lsThin = 1,
    lsThick = 5,
    lsDouble = 6,
    lsNone = 14,
};

// Horizontal alignment as the form sets it.
enum HorzAlign : int { haGENERAL = 0, haLEFT = 1, haCENTER = 2, haRIGHT = 3 };

// Where a cell's text sits from top to bottom.
enum VertAlign : int { vaTOP = 0, vaCENTER = 1, vaBOTTOM = 2 };

struct CellEdge
{
    int style = lsDefault;
    int colour = 0; // palette index 0 .. 55
    bool operator==(const CellEdge &) const = default;
};

// A part of a cell's text drawn in a font of its own, from its first
// character to the next run's first, or to the text's end.
struct TextRun
{
    int start = 0;
    QString fontName;
    int fontSize = 10;
    int fontColor = 0; // palette index 0 .. 55
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    bool operator==(const TextRun &) const = default;
};

// How one cell looks. A cell keeps only its left and top edges: its right edge
// is the left edge of the cell to its right, its bottom the top of the cell below.
struct CellStyle
{
    QString fontName = QStringLiteral("Tahoma");
    int fontSize = 10;
    int fontColor = 0; // palette index 0 .. 55
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    int hAlign = haGENERAL;
    int vAlign = vaCENTER;
    // A text that does not fit goes on over more lines instead of on
    // into the cells beside it.
    bool wrap = false;
    // Degrees the text is turned counter-clockwise (-90 .. 90), or
    // stackedText: its characters one under another.
    int rotation = 0;
    static constexpr int stackedText = 255;
    CellEdge left;
    CellEdge top;
    // The background: a palette index 0 .. 55, or noFill. A patterned
    // background (the workbook patterns 2 .. 18: shades, stripes, hatches)
    // draws its pattern in fillColor over patternBack (an index, or noFill
    // for white); pattern 1 is solid.
    int fillColor = noFill;
    int fillPattern = solidPattern;
    int patternBack = noFill;
    static constexpr int solidPattern = 1;
    // How a number shows ("0.00", "yyyy-mm-dd" ...); empty is General.
    QString numberFormat;
    static constexpr int noFill = -1;
    bool operator==(const CellStyle &) const = default;
    bool sameFont(const CellStyle &other) const
    {
        return fontName == other.fontName && fontSize == other.fontSize && fontColor == other.fontColor
               && bold == other.bold && italic == other.italic && underline == other.underline
               && strikeOut == other.strikeOut;
    }
};
