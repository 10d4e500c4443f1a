/*
 * Builds the shared list-window frame onto a dialog: a text tool bar whose five entries start
 * greyed, a greyed 查找 box, and a read-only table over one dataset. These are stacked vertically,
 * with an optional caller layout between the 查找 row and the grid. The returned model is the
 * caller's handle to the grid's data.
 */
#include "listwindowchrome.h"

#include "datasettablemodel.h"
#include "inertcontrol.h"

#include <QAction>
#include <QDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

DataSetTableModel *ListWindowChrome::buildListChrome(QDialog *window, ClientDataSet *dataSet,
                                                     const QStringList &columns, QLayout *body)
{
    toolBar = new QToolBar(window);
    toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    ModifyAct = toolBar->addAction(QStringLiteral("修改"));
    NewAct = toolBar->addAction(QStringLiteral("新增"));
    DeleteAct = toolBar->addAction(QStringLiteral("删除"));
    RefreshAct = toolBar->addAction(QStringLiteral("刷新"));
    BtnOut = toolBar->addAction(QStringLiteral("关闭"));
    // Greyed until the window gives an entry its work.
    for (QAction *entry : {ModifyAct, NewAct, DeleteAct, RefreshAct, BtnOut})
        inertcontrol::inert(entry);

    auto *search = new QHBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("查找："), window));
    edtFind = new QLineEdit(window);
    // The lists find nothing: the box is shown greyed rather than taking text
    // that changes nothing.
    inertcontrol::inert(edtFind);
    search->addWidget(edtFind, 1);

    DBGridEh1 = new QTableView(window);
    // The model is parented to the window, so it lives as long as the window does.
    auto *model = new DataSetTableModel(dataSet, window);
    model->setColumns(columns);
    model->setReadOnly(true);
    DBGridEh1->setModel(model);
    DBGridEh1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGridEh1->horizontalHeader()->setStretchLastSection(true);
    // Called after setModel, because setting a model gives the view a new selection model, and
    // this is the one to follow.
    model->followCurrentRow(DBGridEh1->selectionModel());

    auto *layout = new QVBoxLayout(window);
    layout->addWidget(toolBar);
    layout->addLayout(search);
    if (body)
        layout->addLayout(body);
    // The grid alone gets stretch 1, so it takes the height the bar and the 查找 row leave over.
    layout->addWidget(DBGridEh1, 1);
    return model;
}
