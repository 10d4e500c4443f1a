#pragma once
#include <functional>

class QEvent;
class QObject;

// The application's one message hook: it sees every event the application
// delivers and returns true for those it has handled, which are then dropped.
// Setting a hook replaces the one before.
namespace messagehook {

using Hook = std::function<bool(QObject *receiver, QEvent *event)>;

void setApplicationHook(Hook hook);

} // namespace messagehook
