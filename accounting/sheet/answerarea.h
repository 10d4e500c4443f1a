#pragma once
#include "cellref.h"

#include <QPoint>
#include <QString>

class SheetModel;

// The answer a statement gives: the description of the filled cells of its
// answer area, which the answer scripts read from one field.
namespace answerarea {

// Bytes the answer field holds (the Content field of the answer dataset).
inline constexpr int fieldBytes = 65535;

// The description of the answer area's filled cells (columns 0 .. X + 1 and
// rows 0 .. Y + 1, rows outer; cells in hidden columns and rows are no part
// of it), with one cell's text replaced when asked: that is what the answer
// would be if the text were put in. Each filled cell: reference, ":", its
// text (a formula's text), its font name and size, and a comma.
QString describe(const SheetModel &sheet, QPoint setpoint, const CellRef *changed = nullptr,
                 const QString &changedText = QString());

// The description's length in the answer field's code page.
qsizetype codePageBytes(const QString &text);

// The refusal of a statement whose own content passes the field.
QString tooLargeMessage(qsizetype bytes, int fieldBytes);

} // namespace answerarea
