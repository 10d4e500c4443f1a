/*
 * Installs an event filter that turns a left-button press on a handle widget into a system move of
 * its top-level window, but only while that window is in its normal state.
 */
#include "windowdrag.h"

#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

void WindowDrag::attach(QWidget *handle)
{
    // The filter is parented to the handle, so it is deleted together with it.
    handle->installEventFilter(new WindowDrag(handle));
}

bool WindowDrag::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::MouseButtonPress)
        return false;
    auto *mouse = static_cast<QMouseEvent *>(event);
    QWidget *window = static_cast<QWidget *>(watched)->window();
    if (mouse->button() != Qt::LeftButton || window->windowState() != Qt::WindowNoState)
        return false;
    if (QWindow *handle = window->windowHandle())
        handle->startSystemMove();
    // The press is consumed even when the window has no native handle yet and no move starts.
    return true;
}
