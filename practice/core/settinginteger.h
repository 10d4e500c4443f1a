#pragma once
#include <QList>
#include <climits>
#include <optional>
#include <QString>

// Whole numbers that the settings files keep as text. A value that is not a
// whole number (a typo, a blank, a fraction, a number beyond int) reads as the
// caller's default, so a hand-edited settings file never stops the program or
// reaches a statement as text.
namespace settinginteger {

// The decimal number of `text` as a person wrote it: surrounding blanks are
// ignored and full-width digits and blanks, which a Chinese input method
// types, count as the plain ones. nullopt when it is no whole number.
std::optional<int> read(const QString &text);

// The decimal number of `text` as read() reads it, or defaultValue when it is
// none or is below `minimum`.
int fromText(const QString &text, int defaultValue, int minimum = INT_MIN);

// A comma-separated list of whole numbers. Entries that are not whole numbers
// are left out; when none is left, the defaults stand.
QList<int> listFromText(const QString &text, const QList<int> &defaultValues);

} // namespace settinginteger
