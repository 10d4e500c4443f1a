#pragma once
#include <QStringList>

class LedgerGrid;
class QComboBox;
class QWidget;

// The account list that drops over a ledger grid's account cell, in the
// voucher editor and the bill entry dialog. It is a child of the form, not of
// the grid, so it can lie over the cell without being clipped by the grid.
namespace accountdropdown {

// The hidden list of accounts, none chosen; its rows are tall enough to be
// picked with the mouse.
QComboBox *create(QWidget *form, const QStringList &accounts);

// After a click on grid: over the account cell of an entry line the list shows
// the cell's account, lies over the cell and takes the focus; any other cell
// hides it. A pick hands the focus back to the grid; Enter or Tab in the list
// also moves the grid on to the next cell; Escape only closes the list; Delete
// or Backspace picks no account, which empties the cell.
void follow(QComboBox *list, LedgerGrid &grid);

} // namespace accountdropdown
