#pragma once
// Typing into a wage grid as the learner does.
#include <QAbstractItemModel>
#include <QApplication>
#include <QLineEdit>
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

// Clicks the cell, starts editing with F2, types the text and confirms.
inline void typeCell(QTableView *grid, int row, int col, const QString &text)
{
    const QRect cell = grid->visualRect(grid->model()->index(row, col));
    ASSERT_TRUE(cell.isValid());
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_F2);
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr) << "the cell did not open for editing";
    editor->selectAll();
    // One key event carries the whole text, as an input method commits Chinese.
    QTest::sendKeyEvent(QTest::Click, editor, Qt::Key_unknown, text, Qt::NoModifier);
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
}

// The cell's shown text.
inline QString cellText(QTableView *grid, int row, int col)
{
    return grid->model()->index(row, col).data().toString();
}
