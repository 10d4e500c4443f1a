// A private X screen with a real window manager for tests that must see what a
// learner's desktop does with our windows: Xvfb on a free display and openbox
// on it. A bare X screen puts every new window on top, so only a window
// manager shows whether a window is stacked above its owner and has the focus.
#pragma once

#include <QList>
#include <QPoint>
#include <QString>

class QWidget;

namespace wmscreen {

using WindowId = unsigned long;

// Starts the screen and the window manager and points this process (Qt's xcb
// platform) and the processes it starts at it. Call before the application
// object. Returns what failed, or an empty text. Both are ended when the test
// process ends, however it ends.
QString start();

// The managed windows, bottom to top, as the window manager stacks them
// (_NET_CLIENT_LIST_STACKING of the root window).
QList<WindowId> stacking();
// The window that has the focus (_NET_ACTIVE_WINDOW), 0 when none.
WindowId activeWindow();
// A managed window's title (_NET_WM_NAME).
QString title(WindowId window);

// The X window of a widget's top-level window.
WindowId windowOf(const QWidget *widget);

// Why window is not the top window with the focus; empty when it is.
QString notOnTopAndFocused(WindowId window);
// Waits, running the event loop, until window is on top with the focus or
// milliseconds pass; returns why not (empty on success).
QString waitOnTopAndFocused(WindowId window, int milliseconds);

// Where the X server has a window's top-left corner on the screen.
QPoint placed(WindowId window);

// Real input through the X server (XTest, by xdotool): a left click at a
// point of the screen, or at the centre of a widget.
bool click(const QPoint &global);
bool clickWidget(const QWidget *widget);

} // namespace wmscreen
