#pragma once
#include <QString>
#include <QStringList>

#include <sys/types.h>

// The web engine will not run its sandbox as root: started so, every page
// process is refused and the program ends without a word. The start-up
// checks first and tells the learner what to do instead.
namespace rootsandbox {

// True for the superuser with the sandbox on: neither QTWEBENGINE_DISABLE_SANDBOX
// set nor "--no-sandbox" among the engine's flags (QTWEBENGINE_CHROMIUM_FLAGS)
// or the program's arguments.
bool refused(uid_t user, const QStringList &arguments);

// What to do, in the learner's language.
QString message();

// Says so on standard error and in a box; returns the status to end with.
int tell();

} // namespace rootsandbox
