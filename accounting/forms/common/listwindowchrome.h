#pragma once
#include <QStringList>

class ClientDataSet;
class DataSetTableModel;
class QAction;
class QDialog;
class QLayout;
class QLineEdit;
class QTableView;
class QToolBar;

// The frame the list windows share: the text tool bar 修改 新增 删除 刷新 关闭,
// the 查找 row and a read-only grid over one dataset. A list window derives
// from it next to QDialog, so its controls keep the names its handlers and
// callers use. The entries start greyed; the window gives those it serves
// their work with inertcontrol::serve, and the rest stay greyed.
class ListWindowChrome
{
public:
    QToolBar *toolBar = nullptr;
    QAction *ModifyAct = nullptr;
    QAction *NewAct = nullptr;
    QAction *DeleteAct = nullptr;
    QAction *RefreshAct = nullptr;
    QAction *BtnOut = nullptr;
    QLineEdit *edtFind = nullptr;
    QTableView *DBGridEh1 = nullptr;

protected:
    // Makes the tool bar, the 查找 row and the grid (the dataset's columns,
    // no editing, the dataset's current row following the grid's) and lays
    // them out top to bottom, body (when given) between the 查找 row and the
    // grid. Returns the grid's model.
    DataSetTableModel *buildListChrome(QDialog *window, ClientDataSet *dataSet, const QStringList &columns,
                                       QLayout *body = nullptr);
};
