#pragma once
#include <QString>

// The width in pixels of the digit "0" in a font of the given family and size
// in points, as this screen draws it: the unit of a workbook's column widths.
double screenDigitWidth(const QString &family, double points);
