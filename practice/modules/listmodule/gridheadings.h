#pragma once
#include <QList>
#include <QStringList>

class QLabel;
class QTableView;
class QWidget;

// The column headings of a module grid, drawn as bold labels just above it
// (the grid itself shows no title row). The labels belong to the page.
class TGridHeadings
{
public:
    TGridHeadings(QWidget *page, const QStringList &texts);

    // Sets the labels side by side over the grid, one per width from the
    // grid's left edge, as high as `height`.
    void place(const QTableView *grid, const QList<int> &widths, int height = 22);

    QLabel *label(int index) const { return labels_.at(index); }

private:
    QList<QLabel *> labels_;
};
