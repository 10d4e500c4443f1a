#pragma once
#include <QRect>

namespace desktop {
// The work area of the primary screen: the screen less the panels.
QRect workArea();
} // namespace desktop
