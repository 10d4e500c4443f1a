#pragma once
#include <QString>

// The programs name their files with backslash paths relative to the program
// folder ("css\test.htm", "Data\TesvoraDB.db"). Every such path goes through here.
namespace winpath {

// Turns every backslash into the native separator; nothing else changes.
QString toNative(const QString &systemPath);

// The folder of the running executable, ending with '/'.
QString programFolder();

// Whether a relative system path (a folder name read from data) names a place
// inside the folder it is joined to: not absolute, no drive, no ".." piece.
bool staysInside(const QString &systemPath);

// programFolder() + toNative(relative).
QString inProgramFolder(const QString &relative);

// Appends a trailing '/' when the folder text lacks one.
QString withTrailingSeparator(const QString &folder);

namespace testing {
// Makes programFolder() answer the given folder (with or without its trailing
// separator), so tests run the programs' code against a temporary program
// folder; an empty text returns to the executable's folder.
void setProgramFolder(const QString &folder);
} // namespace testing

} // namespace winpath
