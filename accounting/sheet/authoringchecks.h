#pragma once
#include <QPoint>
#include <QStringList>

struct BiffReport;
class SheetModel;

// What the author of a statement should hear before it ships: content the
// statement will not show (other sheets, cells outside the answer area) and
// whatever the reader could not read as the workbook holds it.
QStringList authoringWarnings(const BiffReport &report, const SheetModel &sheet, QPoint setpoint);
