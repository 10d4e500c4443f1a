// start: runs the practice program that sits beside it and ends at once,
// whatever the current folder is. A program of that name in the current folder
// is never run: it could be anyone's. Nothing is read, nothing is reported, and
// the exit code is always 0.
#include "process.h"

#include <QCoreApplication>

int main(int argc, char **argv)
{
    // Knows the folder the launcher itself was started from.
    QCoreApplication app(argc, argv);
    process::start(QCoreApplication::applicationDirPath() + QStringLiteral("/Tesvora"));
    return 0;
}
