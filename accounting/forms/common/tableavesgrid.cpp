/*
 * Before Tab or Backtab reaches a table whose edit triggers are NoEditTriggers, turns its tab-key
 * navigation off; the key event itself always passes on.
 */
#include "tableavesgrid.h"

#include <QKeyEvent>
#include <QTableView>

bool TabLeavesGrid::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent *>(event)->key();
    auto *grid = qobject_cast<QTableView *>(watched);
    if ((key == Qt::Key_Tab || key == Qt::Key_Backtab) && grid &&
        grid->editTriggers() == QAbstractItemView::NoEditTriggers)
        grid->setTabKeyNavigation(false);
    return false;
}
