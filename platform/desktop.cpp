/*
 * Centres top-level windows on the primary screen, either once or before every show through a
 * filter object owned by the window. Without a primary screen nothing moves and workArea is empty.
 */
#include "desktop.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace desktop {
namespace {

// Lives as a child of its window and centres it on every show.
class CentreOnShow : public QObject
{
public:
    explicit CentreOnShow(QWidget *window)
        : QObject(window)
    {
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Spontaneous shows, sent by the window system, keep wherever the learner put the window.
        if (event->type() == QEvent::Show && watched == parent() && !event->spontaneous())
            centreOnScreen(static_cast<QWidget *>(watched));
        return false;
    }
};

} // namespace

QRect workArea()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

void centreOnScreen(QWidget *window)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect frame = window->frameGeometry();
    // Shifts the window by the gap between the centres, so the whole frame, title bar included, is
    // centred.
    window->move(window->pos() + screen->geometry().center() - frame.center());
}

void centreOnEveryShow(QWidget *window)
{
    window->installEventFilter(new CentreOnShow(window));
}

} // namespace desktop
