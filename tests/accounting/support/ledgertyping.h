#pragma once
// Working a ledger grid (the voucher editor's, the bill's) as the learner
// does: clicking a cell, and typing into it through its editor.
#include "ledgergrid.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

// Clicks the cell, which must then be the grid's current one.
inline void clickLedgerCell(LedgerGrid *grid, int col, int row)
{
    const QRect cell = grid->visualRect(grid->model()->index(row, col));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    ASSERT_EQ(grid->Row(), row);
    ASSERT_EQ(grid->Col(), col);
}

// Makes form active again (back from the account list's popup), clicks the
// cell, edits it with F2, replaces its text and confirms with Return.
inline void typeLedgerCell(QWidget *form, LedgerGrid *grid, int col, int row, const QString &text)
{
    QApplication::setActiveWindow(form);
    clickLedgerCell(grid, col, row);
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_F2); // edit the cell
    auto *cellEditor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    ASSERT_NE(cellEditor, nullptr);
    cellEditor->selectAll();
    // One key event carries the whole text, as an input method commits Chinese.
    QTest::sendKeyEvent(QTest::Click, cellEditor, Qt::Key_unknown, text, Qt::NoModifier);
    QTest::keyClick(cellEditor, Qt::Key_Return);
    QCoreApplication::processEvents(); // the grid commits on a queued call
}
