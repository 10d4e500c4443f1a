#pragma once
#include <QRect>

class QWidget;

namespace desktop {
// The work area of the primary screen: the screen less the panels.
QRect workArea();

// Moves a top-level window so that it sits in the middle of the primary screen.
void centreOnScreen(QWidget *window);

// Centres the window each time it is shown, before it appears; in between the
// learner may drag it anywhere.
void centreOnEveryShow(QWidget *window);
} // namespace desktop
