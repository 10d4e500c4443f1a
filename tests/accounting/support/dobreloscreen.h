#pragma once
// Dobrelo on the test's own screen with a window manager (WM tests): its
// windows are found by their titles, as the learner sees them.
#include "questionprocess.h"
#include "wmscreen.h"

#include <qtestsupport_core.h>

// Waits, handling events, until the running Dobrelo shows a window titled
// `title`; false when it ends first or the time is up.
inline bool waitForDobreloWindow(const QuestionProcess &run, const QString &title, int milliseconds = 30000)
{
    const auto shown = [&] { return wmscreen::findWindow(title, run.dobrelo.processId()) != 0; };
    QTest::qWaitFor([&] { return shown() || run.dobrelo.state() == QProcess::NotRunning; }, milliseconds);
    return shown();
}
