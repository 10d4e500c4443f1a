/*
 * Starts programs and opens documents for the suite. findProgram narrows PATH to absolute folders
 * before asking QStandardPaths, and openDocument uses it to locate xdg-open. start launches its
 * program detached. openDocument keeps its opener attached to the application object, so that the
 * opener's exit code can call back through `failed` when it ends.
 */
#include "process.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace process {

QString findProgram(const QString &name)
{
    QStringList folders;
    for (const QString &folder : qEnvironmentVariable("PATH").split(QLatin1Char(':')))
        if (QDir::isAbsolutePath(folder))
            folders.append(folder);
    // findExecutable searches the whole PATH when given no folder.
    return folders.isEmpty() ? QString() : QStandardPaths::findExecutable(name, folders);
}

bool start(const QString &program, const QStringList &arguments, const QString &workingFolder, qint64 *processId,
           const QHash<QString, QString> &environment)
{
    QProcess child;
    child.setProgram(program);
    child.setArguments(arguments);
    if (!workingFolder.isEmpty())
        child.setWorkingDirectory(workingFolder);
    if (!environment.isEmpty()) {
        // The given variables go on top of the full system environment; when none are given, the
        // child simply inherits the caller's.
        QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
        for (auto it = environment.cbegin(); it != environment.cend(); ++it)
            variables.insert(it.key(), it.value());
        child.setProcessEnvironment(variables);
    }
    return child.startDetached(processId);
}

bool openDocument(const QString &target, std::function<void()> failed)
{
    const QString opener = findProgram(QStringLiteral("xdg-open"));
    auto *app = QCoreApplication::instance();
    if (opener.isEmpty() || !app)
        return false;
    // Not detached, so that its exit code tells whether the target opened; it
    // belongs to the application, which ends it at the latest when it quits.
    auto *child = new QProcess(app);
    child->setProgram(opener);
    child->setArguments({target});
    child->setStandardOutputFile(QProcess::nullDevice());
    child->setStandardErrorFile(QProcess::nullDevice());
    QObject::connect(child, &QProcess::finished, child,
                     [child, failed = std::move(failed)](int exitCode, QProcess::ExitStatus status) {
                         // The process object is released once it ends, whatever the outcome, and
                         // only then is a failure reported.
                         child->deleteLater();
                         if ((status != QProcess::NormalExit || exitCode != 0) && failed)
                             failed();
                     });
    child->start();
    // A child that fails to start emits no finished signal, so it is deleted here and `failed` is
    // never called for it.
    if (!child->waitForStarted()) {
        delete child;
        return false;
    }
    return true;
}

} // namespace process
