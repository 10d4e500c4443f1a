/*
 * Makes one bold, centred label per heading text as a child of the page. place() then lays the
 * labels left to right, each as wide as its width, from just inside the grid's frame.
 */
#include "gridheadings.h"

#include <QLabel>
#include <QTableView>

TGridHeadings::TGridHeadings(QWidget *page, const QStringList &texts)
{
    for (const QString &text : texts) {
        auto *label = new QLabel(text, page);
        label->setAlignment(Qt::AlignCenter);
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
        labels_.append(label);
    }
}

void TGridHeadings::place(const QTableView *grid, const QList<int> &widths, int height)
{
    int left = grid->x() + grid->frameWidth();
    for (int i = 0; i < labels_.size() && i < widths.size(); ++i) {
        const int width = std::max(widths.at(i), 0);
        // Each label stands 2 pixels above the grid's top edge. Labels or widths past the shorter
        // list are left where they are.
        labels_.at(i)->setGeometry(left, grid->y() - height - 2, width, height);
        left += width;
    }
}
