#include "windowowner.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace windowowner {
namespace {

QPointer<QWidget> &mainWindow()
{
    static QPointer<QWidget> window;
    return window;
}

bool canOwn(const QWidget *window, const QWidget *shown)
{
    return window && window->isVisible() && window != shown && !(shown && shown->isAncestorOf(window));
}

} // namespace

void setMainWindow(QWidget *window)
{
    mainWindow() = window;
}

QWidget *ownerFor(QWidget *requested, const QWidget *shown)
{
    // While a modal window is open every other window of ours is blocked: a
    // window beneath it could not be answered.
    if (QWidget *modal = QApplication::activeModalWidget(); canOwn(modal, shown))
        return modal;
    if (requested && canOwn(requested->window(), shown))
        return requested->window();
    if (QWidget *active = QApplication::activeWindow(); canOwn(active, shown))
        return active;
    if (QWidget *main = mainWindow(); main && main != shown)
        return main;
    return requested ? requested->window() : nullptr;
}

void placeAboveOwner(QWidget *shown)
{
    QWidget *owner = ownerFor(shown->parentWidget(), shown);
    if (!owner)
        return;
    // The native window must exist to take a transient parent; the window
    // system reads it when the window is mapped.
    shown->winId();
    QWindow *handle = shown->windowHandle();
    QWindow *ownerHandle = owner->window()->windowHandle();
    if (handle && ownerHandle && handle != ownerHandle)
        handle->setTransientParent(ownerHandle);
}

} // namespace windowowner
