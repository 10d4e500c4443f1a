#pragma once
// Working the operator list and the operator dialog through their widgets.
#include "../support/questionfixture.h"
#include "tedituserform.h"
#include "tusermanagementform.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

// Clicks a row of a grid, as the learner picks it.
inline void clickRow(QTableView *grid, int row)
{
    const QRect cell = grid->visualRect(grid->model()->index(row, 0));
    ASSERT_TRUE(cell.isValid());
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
}

// Fills the operator dialog: the name (unless null) and exactly the given rights.
inline void fillOperator(TEditUserForm &dialog, const char *name, const QStringList &allowed)
{
    if (name) {
        dialog.UserNameEdt->setFocus();
        dialog.UserNameEdt->selectAll();
        // One key event carries the whole text, as an input method commits Chinese.
        QTest::sendKeyEvent(QTest::Click, dialog.UserNameEdt, Qt::Key_unknown, QString::fromUtf8(name), Qt::NoModifier);
    }
    for (QCheckBox *item : dialog.authorityItems) {
        if (item->isChecked() != allowed.contains(item->text()))
            QTest::mouseClick(item, Qt::LeftButton, {}, QPoint(6, item->height() / 2));
    }
}

// The rights of the operator in row of UserManagerCDS, "允许"/"禁止" by position.
inline QStringList rightsAt(ClientDataSet &users, int row)
{
    QStringList rights;
    for (int k = 1; k <= 7; ++k)
        rights << users.valueAt(row, users.findField(QStringLiteral("authority%1").arg(k))).toString();
    return rights;
}
