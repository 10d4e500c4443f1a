#pragma once
#include <QString>

// The programs name their files with backslash paths relative to the program
// folder ("css\test.htm", "Data\TesvoraDB.db"). Every such path goes through here.
namespace winpath {

// Turns every backslash into the native separator; nothing else changes.
QString toNative(const QString &systemPath);

// The folder of the running executable, ending with '/'.
QString programFolder();

// programFolder() + toNative(relative).
QString inProgramFolder(const QString &relative);

// Appends a trailing '/' when the folder text lacks one.
QString withTrailingSeparator(const QString &folder);

} // namespace winpath
