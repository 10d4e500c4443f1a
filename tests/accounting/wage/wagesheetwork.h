#pragma once
// Working the wage wizards as the learner does: rows chosen with the mouse,
// an item picked in the formula grid, list entries double-clicked, buttons
// found by their captions.
#include "teditwagesheetform.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

// Clicks the grid row.
inline void chooseRow(QTableView *grid, int row)
{
    const QRect cell = grid->visualRect(grid->model()->index(row, 0));
    ASSERT_TRUE(cell.isValid()) << "no row " << row;
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
}

// The grid row whose first column shows the text, -1 when none does.
inline int rowShowing(QTableView *grid, const QString &text)
{
    for (int row = 0; row < grid->model()->rowCount(); ++row)
        if (grid->model()->index(row, 0).data().toString() == text)
            return row;
    return -1;
}

// Opens the cell's pick list editor, types the text into it and confirms.
// Returns the texts the pick list offered.
inline QStringList pickCell(QTableView *grid, int row, int col, const QString &text)
{
    const QRect cell = grid->visualRect(grid->model()->index(row, col));
    if (!cell.isValid()) {
        ADD_FAILURE() << "no cell " << row << "," << col;
        return {};
    }
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_F2);
    QWidget *focus = QApplication::focusWidget();
    auto *box = qobject_cast<QComboBox *>(focus);
    if (!box && focus)
        box = qobject_cast<QComboBox *>(focus->parentWidget());
    if (!box) {
        ADD_FAILURE() << "the cell did not open a pick list";
        return {};
    }
    QStringList offered;
    for (int i = 0; i < box->count(); ++i)
        offered << box->itemText(i);
    box->lineEdit()->selectAll();
    // One key event carries the whole text, as an input method commits Chinese.
    QTest::sendKeyEvent(QTest::Click, box->lineEdit(), Qt::Key_unknown, text, Qt::NoModifier);
    QTest::keyClick(box, Qt::Key_Return);
    QCoreApplication::processEvents();
    return offered;
}

// Double-clicks the entry of the item list.
inline void doubleClickEntry(QListWidget *list, const QString &entry)
{
    const QList<QListWidgetItem *> found = list->findItems(entry, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << entry.toStdString();
    const QPoint at = list->visualItemRect(found.first()).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}

inline QPushButton *buttonCaptioned(const QList<QPushButton *> &buttons, const QString &caption)
{
    for (QPushButton *button : buttons)
        if (button->text() == caption)
            return button;
    ADD_FAILURE() << "no button " << caption.toStdString();
    return nullptr;
}

// 新增公式, the item picked, then the pieces in order: a list entry is
// double-clicked, an operator clicked; 保存公式 when save is set.
inline void buildFormula(TEditWageSheetForm &wizard, const QString &item, const QStringList &pieces, bool save)
{
    QTest::mouseClick(wizard.RzButton15, Qt::LeftButton);
    const int row = wizard.formulaGrid->model()->rowCount() - 1;
    pickCell(wizard.formulaGrid, row, 0, item);
    for (const QString &piece : pieces) {
        if (piece.size() == 1) {
            if (QPushButton *button = buttonCaptioned(wizard.operatorButtons, piece))
                QTest::mouseClick(button, Qt::LeftButton);
        } else {
            doubleClickEntry(wizard.ListBox1, piece);
        }
    }
    if (save)
        QTest::mouseClick(wizard.RzButton17, Qt::LeftButton);
}
