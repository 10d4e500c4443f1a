#include "process.h"

#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace process {

bool start(const QString &program, const QStringList &arguments, const QString &workingFolder)
{
    QProcess child;
    child.setProgram(program);
    child.setArguments(arguments);
    if (!workingFolder.isEmpty())
        child.setWorkingDirectory(workingFolder);
    return child.startDetached();
}

bool openDocument(const QString &target)
{
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty())
        return false;
    QProcess child;
    child.setProgram(opener);
    child.setArguments({target});
    child.setStandardOutputFile(QProcess::nullDevice());
    child.setStandardErrorFile(QProcess::nullDevice());
    return child.startDetached();
}

} // namespace process
