#pragma once
#include <QFlags>

// Which values TReportForm::SetCellsStyle applies to the selected cells.
enum TStyleValue {
    svAlign = 0x01,
    svColor = 0x02,
    svFontName = 0x04,
    svSize = 0x08,
    svBold = 0x10,
    svItalic = 0x20,
    svUnderline = 0x40,
    svStrikeOut = 0x80,
};
Q_DECLARE_FLAGS(TStyleValueSet, TStyleValue)
Q_DECLARE_OPERATORS_FOR_FLAGS(TStyleValueSet)

// The font styles a cell may have, as SetCellsStyle sets them.
enum TFontStyle { fsBold = 0x01, fsItalic = 0x02, fsUnderline = 0x04, fsStrikeOut = 0x08 };
Q_DECLARE_FLAGS(TFontStyles, TFontStyle)
Q_DECLARE_OPERATORS_FOR_FLAGS(TFontStyles)
