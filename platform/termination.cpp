#include "termination.h"

#include <QCoreApplication>
#include <QTimer>
#include <atomic>

namespace termination {
namespace {
std::atomic<bool> wasRequested{false};
std::atomic<bool> quitOnRequest{true};
} // namespace

void request(int status)
{
    wasRequested = true;
    if (!quitOnRequest || !QCoreApplication::instance())
        return;
    // Queued, so the caller goes on until control returns to a loop. exit() ends
    // every running loop and makes every loop started afterwards return at once,
    // including the main loop when the request came before it started.
    QTimer::singleShot(0, QCoreApplication::instance(), [status] { QCoreApplication::exit(status); });
}

bool requested()
{
    return wasRequested;
}

void reset()
{
    wasRequested = false;
}

void setQuitOnRequest(bool quit)
{
    quitOnRequest = quit;
}

} // namespace termination
