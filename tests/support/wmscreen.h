// A private X screen with a real window manager for tests that must see what a
// learner's desktop does with our windows: Xvfb on a free display and openbox
// on it. A bare X screen puts every new window on top, so only a window
// manager shows whether a window is stacked above its owner and has the focus.
#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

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
// The process that made a window (_NET_WM_PID), 0 when it does not say.
qint64 processOf(WindowId window);
// The managed window of a process with that title, alone or followed by the
// program's name (_NET_CLIENT_LIST, first mapped first), 0 when there is none:
// how a test finds the windows of a program it did not make.
WindowId findWindow(const QString &title, qint64 process);
// The area of a menu a process has open (a popup the window manager does not
// manage), empty when none is open.
QRect openMenu(qint64 process);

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
// Real key presses, in order, to the window that has the focus ("Tab",
// "alt+F4": xdotool's key names).
bool keys(const QStringList &names);

} // namespace wmscreen
