// A program with one of the suite's application objects whose first handler
// lets an exception through; it prints the message boxes shown and returns
// what its main loop returned, so a test can watch how the program ends.
//   applicationpeer other     a runtime error with a text of ours in Chinese
//   applicationpeer english   a runtime error with an English text naming a file
//   applicationpeer memory    memory that cannot be had
//   applicationpeer unknown   an exception of no known kind
//   applicationpeer dataset   a dataset error (Dobrelo's application only)
#include "dialogs.h"
#include "termination.h"

#ifdef DOBRELO_APPLICATION
#include "datasetexception.h"
#include "dobreloapplication.h"
using Application = DobreloApplication;
#else
#include "guardedapplication.h"
using Application = GuardedApplication;
#endif

#include <QTimer>
#include <cstdio>
#include <new>
#include <stdexcept>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    Application app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("peer"));
    QApplication::setApplicationDisplayName(QStringLiteral("peer"));
    dialogs::testing::enable();
    const QString fault = app.arguments().value(1);
    QTimer::singleShot(0, &app, [fault] {
#ifdef DOBRELO_APPLICATION
        if (fault == QLatin1String("dataset"))
            throw DataSetError(QStringLiteral("凭证表没有这一行"));
#endif
        if (fault == QLatin1String("other"))
            throw std::runtime_error("/tmp/q1a.txt: 磁盘已满");
        if (fault == QLatin1String("english"))
            throw std::runtime_error("Cannot open /tmp/题库/TesvoraDB.db: disk I/O error, and/or not a database.");
        if (fault == QLatin1String("memory"))
            throw std::bad_alloc();
        throw 42;
    });
    // Queued behind the fault: a program that goes on reaches it and ends itself.
    QTimer::singleShot(0, &app, [&app] {
        if (termination::requested())
            return;
        std::puts("went on");
        app.quit();
    });
    const int status = app.exec();
    for (const dialogs::testing::Shown &box : dialogs::testing::shown())
        std::printf("%s: %s\n", qPrintable(box.caption), qPrintable(QString(box.text).replace(u'\n', u'|')));
    std::puts("main loop ended");
    return status;
}
