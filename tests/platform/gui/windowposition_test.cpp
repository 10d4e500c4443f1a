// Where Qt believes a new window of ours stands, against where the X server has
// it, on a screen with a real window manager (openbox).
#include "testenv.h"
#include "windowposition.h"
#include "wmscreen.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

// The program is busy (a page loading, a query) for a moment after it asked
// for the window: the window manager takes the window meanwhile.
void busyFor(int microseconds)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.nsecsElapsed() < qint64(microseconds) * 1000) {
    }
}

} // namespace

TEST(WindowPosition, QtKnowsWhereTheWindowManagerPutEveryNewWindow)
{
    windowposition::keepTrue();
    QWidget owner(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    owner.setGeometry(138, 185, 1004, 654);
    owner.show();
    ASSERT_TRUE(testenv::waitFor([&] { return owner.windowHandle()->isExposed(); }, 15000));

    QStringList wrong;
    for (int step = 0; step < 40; ++step) {
        // Frameless and made before it is placed and shown, as the program's dialogs are.
        QDialog dialog(&owner, Qt::FramelessWindowHint | Qt::Dialog);
        dialog.setFixedSize(426, 233);
        dialog.winId();
        dialog.move(427, 395);
        dialog.show();
        busyFor(step * 250);
        const auto agree = [&] {
            return dialog.windowHandle()->isExposed()
                   && dialog.mapToGlobal(QPoint()) == wmscreen::placed(wmscreen::windowOf(&dialog));
        };
        if (!testenv::waitFor(agree, 3000)) {
            const QPoint qt = dialog.mapToGlobal(QPoint());
            const QPoint x = wmscreen::placed(wmscreen::windowOf(&dialog));
            wrong << QStringLiteral("after %1 us busy: Qt %2,%3, X server %4,%5")
                         .arg(step * 250).arg(qt.x()).arg(qt.y()).arg(x.x()).arg(x.y());
        }
        dialog.hide();
    }
    EXPECT_EQ(wrong, QStringList());
}
