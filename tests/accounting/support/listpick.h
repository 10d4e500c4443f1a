#pragma once
// Choosing an entry of a combo box as the learner does: the list dropped down
// and the entry clicked in it.
#include <QAbstractItemView>
#include <QComboBox>
#include <QTest>
#include <gtest/gtest.h>

inline void pick(QComboBox *list, const QString &item)
{
    list->showPopup();
    QAbstractItemView *view = list->view();
    const QModelIndex index = view->model()->index(list->findText(item), 0);
    ASSERT_TRUE(index.isValid()) << item.toStdString();
    view->scrollTo(index);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
    ASSERT_EQ(list->currentText(), item);
}
