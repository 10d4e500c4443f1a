#pragma once
// Typing into a wage grid as the learner does.
#include "inputdriver.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

// The grid column that shows the field, by its title.
inline int columnTitled(QTableView *grid, const QString &title)
{
    for (int col = 0; col < grid->model()->columnCount(); ++col)
        if (grid->model()->headerData(col, Qt::Horizontal).toString() == title)
            return col;
    ADD_FAILURE() << "no column " << title.toStdString();
    return -1;
}

// The cell's shown text.
inline QString cellText(QTableView *grid, int row, int col)
{
    return grid->model()->index(row, col).data().toString();
}
