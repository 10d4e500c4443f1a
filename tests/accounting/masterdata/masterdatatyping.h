#pragma once
#include <QString>

class QAction;
class QTableView;
class QToolBar;
class QWidget;

// Driving the master-data forms as the learner does: typing, clicking tool
// buttons and grid cells.
namespace masterdatatyping {

// Types character by character; one key event carries each character, as an
// input method commits Chinese.
void type(QWidget *widget, const QString &text);
void clickToolButton(QToolBar *bar, QAction *action);
void doubleClickRow(QTableView *grid, int row);

} // namespace masterdatatyping
