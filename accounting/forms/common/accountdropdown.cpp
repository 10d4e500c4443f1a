#include "accountdropdown.h"

#include "ledgergrid.h"

#include <QComboBox>
#include <QStyledItemDelegate>

namespace accountdropdown {

namespace {

constexpr int kItemHeight = 28;

} // namespace

QComboBox *create(QWidget *form, const QStringList &accounts)
{
    auto *list = new QComboBox(form);
    list->setItemDelegate(new QStyledItemDelegate(list));
    list->setMaxVisibleItems(16);
    list->addItems(accounts);
    for (int i = 0; i < accounts.size(); ++i)
        list->setItemData(i, QSize(0, kItemHeight), Qt::SizeHintRole);
    list->setCurrentIndex(-1);
    list->hide();
    return list;
}

void follow(QComboBox *list, const LedgerGrid &grid)
{
    const int col = grid.Col();
    const int row = grid.Row();
    if (col != LedgerGrid::AccountCol || !grid.isEntryRow(row)) {
        list->hide();
        return;
    }
    list->setCurrentIndex(list->findText(grid.cell(col, row)));
    const QRect cell = grid.CellRect(col, row);
    list->setGeometry(QRect(grid.mapTo(list->parentWidget(), cell.topLeft()) + QPoint(1, 1), cell.size()));
    list->raise();
    list->show();
    list->setFocus();
}

} // namespace accountdropdown
