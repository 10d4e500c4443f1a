/*
 * Maps the programs' backslash paths, which are relative to the program folder, onto native paths.
 * Each join passes the relative part through toNative. programFolder answers a test override, kept
 * in a function-local static, and falls back to the executable's folder only when that override is
 * empty.
 */
#include "paths.h"

#include <QCoreApplication>

namespace winpath {

QString toNative(const QString &systemPath)
{
    QString result = systemPath;
    result.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return result;
}

bool staysInside(const QString &systemPath)
{
    const QString path = toNative(systemPath);
    // Backslashes are already slashes here, so a system path such as "\Data" is caught as absolute
    // too.
    if (path.startsWith(QLatin1Char('/')))
        return false;
    // "C:x" names a drive on the system the data comes from.
    if (path.size() >= 2 && path.at(1) == QLatin1Char(':') && path.at(0).isLetter())
        return false;
    // Only whole pieces count: "a..b" stays inside, while "a\..\b" does not.
    for (const QString &piece : path.split(QLatin1Char('/')))
        if (piece == QLatin1String(".."))
            return false;
    return true;
}

QString withTrailingSeparator(const QString &folder)
{
    if (folder.isEmpty() || folder.endsWith(QLatin1Char('/')))
        return folder;
    return folder + QLatin1Char('/');
}

namespace {
QString &programFolderOverride()
{
    static QString folder;
    return folder;
}
} // namespace

QString programFolder()
{
    if (!programFolderOverride().isEmpty())
        return programFolderOverride();
    return withTrailingSeparator(QCoreApplication::applicationDirPath());
}

namespace testing {
void setProgramFolder(const QString &folder)
{
    programFolderOverride() = withTrailingSeparator(folder);
}
} // namespace testing

QString inProgramFolder(const QString &relative)
{
    return programFolder() + toNative(relative);
}

} // namespace winpath
