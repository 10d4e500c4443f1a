/*
 * The event counts as a click only when it is a left-button release on a widget, with the pointer
 * inside that widget's rectangle.
 */
#include "leftclick.h"

#include <QMouseEvent>
#include <QWidget>

bool isLeftClickRelease(const QObject *watched, const QEvent *event)
{
    if (event->type() != QEvent::MouseButtonRelease || !watched->isWidgetType())
        return false;
    const auto *mouse = static_cast<const QMouseEvent *>(event);
    return mouse->button() == Qt::LeftButton
           && static_cast<const QWidget *>(watched)->rect().contains(mouse->position().toPoint());
}
