#pragma once

class QEvent;
class QObject;

// Whether `event`, seen by a filter on the widget `watched`, ends a left click
// on it: a left-button release with the pointer still inside the widget. A
// release after the pointer was dragged out is no click, as on any button.
bool isLeftClickRelease(const QObject *watched, const QEvent *event);
