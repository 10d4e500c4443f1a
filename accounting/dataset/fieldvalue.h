#pragma once
#include "fielddef.h"

#include <QVariant>

// Conversions between the values a caller hands a field and the form in which
// a dataset stores them. A null QVariant is an empty (absent) value.
namespace fieldvalue {

// The stored form of a value for the field: QString (cut to the width; the
// empty text is stored as empty), int, double, bool, QDate or QDateTime (UTC
// spec, so no daylight-saving shift ever changes a wall-clock value).
// Throws DataSetError when the value cannot be converted.
QVariant coerce(const FieldDef &def, const QVariant &value);

// The field's own text of a stored value: numbers in general format, dates
// "yyyy-MM-dd", Booleans "True"/"False", empty for an empty value.
QString toText(const FieldDef &def, const QVariant &stored);

// The text a grid shows: like toText, money with two decimals.
QString displayText(const FieldDef &def, const QVariant &stored);

// Orders two stored values of one field; empty values come first.
int compare(const FieldDef &def, const QVariant &a, const QVariant &b);

// The longest leading part of text whose code-page form fits in width bytes;
// a double-byte character is never split.
QString cutToWidth(const QString &text, int width);

// Text of a date in the program's format, and its reverse (one-digit month and
// day accepted); an invalid QDate when the text is not a date.
QString dateText(const QDate &date);
QDate parseDate(const QString &text);

} // namespace fieldvalue
