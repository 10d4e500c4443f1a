#pragma once
#include <QString>

// Checks on the files an update brings.
namespace updatefiles {

// The MD5 of a file's bytes as 32 upper-case hexadecimal digits; empty when
// the file cannot be read.
QString GetFileMD5(const QString &fileName);

// True when expected is 32 hexadecimal digits (in either case) equal to actual.
bool digestMatches(const QString &expected, const QString &actual);

// True when a target path from an update description stays inside the
// download folder: relative, "/" as its only separator, no "..".
bool isSafeTargetPath(const QString &name);

} // namespace updatefiles
