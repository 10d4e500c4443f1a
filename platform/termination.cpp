#include "termination.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QTimer>
#include <atomic>

namespace termination {
namespace {
std::atomic<bool> wasRequested{false};
std::atomic<bool> quitOnRequest{true};
QMetaObject::Connection aboutToBlock;
} // namespace

void request()
{
    wasRequested = true;
    if (!quitOnRequest || !QCoreApplication::instance())
        return;
    // exit() ends every loop that is running when it is called; a loop started
    // later (a modal dialog after the request) is ended by the dispatcher hook.
    QTimer::singleShot(0, QCoreApplication::instance(), [] { QCoreApplication::exit(0); });
    if (!aboutToBlock) {
        if (auto *dispatcher = QAbstractEventDispatcher::instance()) {
            aboutToBlock = QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, [] {
                if (wasRequested && quitOnRequest)
                    QCoreApplication::exit(0);
            });
        }
    }
}

bool requested()
{
    return wasRequested;
}

void reset()
{
    wasRequested = false;
    if (aboutToBlock)
        QObject::disconnect(aboutToBlock);
    aboutToBlock = {};
}

void setQuitOnRequest(bool quit)
{
    quitOnRequest = quit;
}

} // namespace termination
