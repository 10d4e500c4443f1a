#include "accountdropdown.h"

#include "ledgergrid.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QKeyEvent>
#include <QPointer>
#include <QStyledItemDelegate>

namespace accountdropdown {

namespace {

constexpr int kItemHeight = 28;

// The list's keyboard: typing searches the accounts and picks the one found;
// Enter or Tab hands the focus back to the grid, which moves on to the next
// cell; Escape closes the list and leaves the cell as it is; Delete or
// Backspace empties the cell, so a line given a wrong account can be left
// blank again. A pick from the dropped-down list hands the focus back at
// once. The focus never goes on from the list to the form's other controls,
// and Escape never closes the form.
class GridHandBack : public QObject
{
public:
    explicit GridHandBack(QComboBox *list) : QObject(list), list_(list)
    {
        list->installEventFilter(this);
        connect(list, &QComboBox::activated, this, [this] {
            if (!typing_)
                handBack();
        });
    }

    void setGrid(LedgerGrid *grid) { grid_ = grid; }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != list_ || event->type() != QEvent::KeyPress || !grid_)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            moveOn(key);
            return true;
        case Qt::Key_Escape:
            handBack();
            return true;
        case Qt::Key_Delete:
        case Qt::Key_Backspace:
            chooseNone();
            return true;
        default:
            break;
        }
        if (key->text().isEmpty() || !key->text().at(0).isPrint())
            return false;
        // A pick made while typing keeps the focus here for the next key.
        typing_ = true;
        static_cast<QObject *>(list_)->event(event);
        typing_ = false;
        return true;
    }

private:
    void handBack()
    {
        if (!grid_)
            return;
        list_->hide();
        grid_->setFocus(Qt::OtherFocusReason);
    }

    // The cell is emptied as a pick of no account would: the form's handler of
    // a pick writes the list's (empty) text into it.
    void chooseNone()
    {
        list_->setCurrentIndex(-1);
        emit list_->activated(-1);
    }

    // Back in the grid, the key moves on as Tab does between cells; Tab
    // backwards goes back.
    void moveOn(const QKeyEvent *key)
    {
        handBack();
        if (grid_)
            grid_->moveToNextCell(key->key() == Qt::Key_Backtab);
    }

    QComboBox *list_;
    QPointer<LedgerGrid> grid_;
    bool typing_ = false;
};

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
    new GridHandBack(list);
    return list;
}

void follow(QComboBox *list, LedgerGrid &grid)
{
    const int col = grid.Col();
    const int row = grid.Row();
    if (col != LedgerGrid::AccountCol || !grid.isEntryRow(row)) {
        list->hide();
        return;
    }
    for (QObject *child : list->children())
        if (auto *handBack = dynamic_cast<GridHandBack *>(child))
            handBack->setGrid(&grid);
    list->setCurrentIndex(list->findText(grid.cell(col, row)));
    // Typing starts a new search over the accounts, whatever was typed into
    // the list for another cell a moment ago.
    list->view()->keyboardSearch(QString());
    const QRect cell = grid.CellRect(col, row);
    list->setGeometry(QRect(grid.mapTo(list->parentWidget(), cell.topLeft()) + QPoint(1, 1), cell.size()));
    list->raise();
    list->show();
    list->setFocus();
}

} // namespace accountdropdown
