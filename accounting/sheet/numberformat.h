#pragma once
#include "cellvalue.h"

#include <QString>

// Number formats as spreadsheet programs write and show them: "0.00",
// "#,##0.00", "0%", "yyyy-mm-dd", "yyyy\"年\"m\"月\"d\"日\"" and the like. Only
// what a cell shows depends on its format; its value and text stay as entered.
namespace numberformat {

// The format code of a built-in format index of a workbook, as a Chinese
// installation of a spreadsheet program shows it; empty for General and for
// indices that are not built in.
QString builtIn(int index);

// True for an empty code and for "General".
bool isGeneral(const QString &code);

// The value as a cell with this format shows it. Numbers under General show
// all their digits (up to fifteen), for the cell to shorten to its width;
// texts, logical values and errors show as they are unless a text section
// ("@") says otherwise. A section with a condition ("[<0]", "[>=10000]") is
// chosen when its condition holds; "[DBNum2]" writes the digits as Chinese
// capital figures.
QString format(const CellValue &value, const QString &code);

// The text as format gives it and the colour the chosen section names in
// brackets ("[Red]", "[蓝色]", "[Color10]"): an index into the sheet's
// palette, or noColour when the section names none.
struct Shown
{
    QString text;
    int colour = -1;
};
constexpr int noColour = -1;
Shown shown(const CellValue &value, const QString &code);

} // namespace numberformat
