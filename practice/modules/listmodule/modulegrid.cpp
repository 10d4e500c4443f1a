/*
 * Sets up a read-only table view that selects one row at a time, hides both headers and uses fixed
 * rows two font lines plus 8 pixels high. Alternate and highlighted rows take fixed colours.
 * currentRow and setCurrentRow convert between row numbers and the current index, and
 * practiseKeepingRow uses them to put the grid back on its row after a relist.
 */
#include "modulegrid.h"

#include <QHeaderView>
#include <QScrollBar>

namespace {

const QColor moduleColour(32, 178, 170);
const QColor alternateRow(240, 251, 255);

} // namespace

TModuleGrid::TModuleGrid(QWidget *parent)
    : QTableView(parent)
{
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(2 * fontMetrics().height() + 8);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAlternatingRowColors(true);
    QPalette colours = palette();
    colours.setColor(QPalette::AlternateBase, alternateRow);
    // Colouring both groups keeps the module colour on the selected row after the grid loses
    // focus.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        colours.setColor(group, QPalette::Highlight, moduleColour);
        colours.setColor(group, QPalette::HighlightedText, Qt::white);
    }
    setPalette(colours);
}

int TModuleGrid::currentRow() const
{
    const QModelIndex current = currentIndex();
    // With no current index this gives 0, the same value as the first row.
    return current.isValid() ? current.row() : 0;
}

void TModuleGrid::setCurrentRow(int row)
{
    if (model() && row >= 0 && row < model()->rowCount())
        setCurrentIndex(model()->index(row, std::min(1, model()->columnCount() - 1)));
}

int TModuleGrid::practiseKeepingRow(const std::function<int()> &practise, const std::function<void()> &relist)
{
    // The row is read before practise, because relist resets the model and the current index.
    const int row = currentRow();
    const int result = practise();
    if (result == 8) {
        relist();
        setCurrentRow(row);
    }
    // Focus comes back to the grid whatever the result.
    setFocus();
    return result;
}

void TModuleGrid::updateGeometries()
{
    QTableView::updateGeometries();
    // Keys such as Ctrl+End scroll to the last column; with no sideways range
    // the rows stay under the headings.
    horizontalScrollBar()->setRange(0, 0);
}
