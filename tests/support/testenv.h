#pragma once
#include <QString>
#include <QtGlobal>
#include <functional>
#include <ostream>

namespace testenv {

// Environment every test process needs, set before the application object:
// an offscreen 1280x1024 screen and Chromium without its sandbox when run as root.
void prepare();

// A fresh temporary folder for one test, removed at exit of the process.
QString makeTempFolder(const QString &name);

// Copies a folder tree; false on any failure.
bool copyTree(const QString &from, const QString &to);

// Runs the event loop until `done` holds or `milliseconds` pass, asking every
// `pollMs`; the result is `done()` at the end. It never sleeps, so work that
// runs on this thread (a web page's) goes on meanwhile.
bool waitFor(const std::function<bool()> &done, int milliseconds, int pollMs = 5);

// Whether a process of this machine still runs; one that has ended but is not
// yet reaped by its parent counts as ended.
bool processRuns(qint64 processId);

} // namespace testenv

// Readable QString values in test failure messages.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}
