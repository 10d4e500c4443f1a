/*
 * Process-wide setup and small helpers for tests. prepare() writes a screen description shared by
 * parallel test processes and sets environment variables that must exist before the application
 * object is made. The other helpers create temporary folders that last until the process exits,
 * copy folder trees, run the event loop until a condition holds, and check through /proc whether a
 * process is still alive.
 */
#include "testenv.h"
#include "runtimedir.h"

#include <QDir>
#include <QDirIterator>
#include <QEventLoop>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdlib>
#include <memory>
#include <unistd.h>
#include <vector>

namespace testenv {

void prepare()
{
    const QString config = QDir::tempPath() + QStringLiteral("/tesvora-offscreen-screen.json");
    // Test processes run side by side and all read this file: it is replaced
    // whole, never seen half written.
    QSaveFile file(config);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(R"({"screens":[{"name":"s","x":0,"y":0,"width":1280,"height":1024,)"
                   R"("logicalDpiX":96,"logicalDpiY":96,"dpr":1}]})");
        file.commit();
    }
    // A real display is used instead of the offscreen platform when TESVORA_TEST_DISPLAY is set.
    if (!qEnvironmentVariableIsSet("TESVORA_TEST_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).toLocal8Bit());
    if (geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-ipc-flooding-protection --disable-gpu");
    qputenv("TESVORA_UNDER_TEST", "1");
    platform::provideSessionRuntimeFolder();
}

QString makeTempFolder(const QString &name)
{
    // The static list owns every QTemporaryDir, so no folder is removed before the process exits;
    // the static destructors then remove them all.
    static std::vector<std::unique_ptr<QTemporaryDir>> folders;
    auto dir = std::make_unique<QTemporaryDir>(QDir::tempPath() + QLatin1Char('/') + name + QStringLiteral("-XXXXXX"));
    const QString path = dir->path();
    folders.push_back(std::move(dir));
    return path;
}

bool copyTree(const QString &from, const QString &to)
{
    if (!QDir().mkpath(to))
        return false;
    QDirIterator it(from, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    const QDir source(from);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info = it.fileInfo();
        // Each entry keeps its place relative to from: from/a/b.txt is copied to to/a/b.txt.
        const QString target = to + QLatin1Char('/') + source.relativeFilePath(path);
        if (info.isDir()) {
            if (!QDir().mkpath(target))
                return false;
        } else if (!QFile::copy(path, target)) {
            return false;
        } else {
            // Copies keep the source permissions plus owner write, so a read-only source file can
            // still be changed or removed in the copy.
            QFile::setPermissions(target, info.permissions() | QFileDevice::WriteOwner);
        }
    }
    return true;
}

bool waitFor(const std::function<bool()> &done, int milliseconds, int pollMs)
{
    QEventLoop loop;
    QTimer poll;
    poll.setInterval(pollMs);
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    poll.start();
    // A condition that already holds returns at once; otherwise the poll timer or the timeout ends
    // the loop, and done() is asked once more for the result.
    if (!done())
        loop.exec();
    return done();
}

bool processRuns(qint64 processId)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(processId));
    if (processId <= 0 || !stat.open(QIODevice::ReadOnly))
        return false;
    // "pid (name) state ...": the name may hold blanks and parentheses.
    const QByteArray line = stat.readAll();
    // The state follows the last ')' and one blank: in "123 (a b) S 1", ')' is at index 8, so the
    // state is read at index 10, 'S'.
    const qsizetype state = line.lastIndexOf(')') + 2;
    return state < line.size() && line.at(state) != 'Z';
}

} // namespace testenv
