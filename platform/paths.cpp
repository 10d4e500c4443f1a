#include "paths.h"

#include <QCoreApplication>

namespace winpath {

QString toNative(const QString &systemPath)
{
    QString result = systemPath;
    result.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return result;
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
