#include "desktop.h"

#include <QGuiApplication>
#include <QScreen>

namespace desktop {

QRect workArea()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

} // namespace desktop
