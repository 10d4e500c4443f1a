#pragma once
#include <QDialog>

class QAction;
class QLineEdit;
class QTableView;
class QToolBar;
class TDM;
class TEditWageTypeForm;

// The wage item list "工资项目": the sheet's items in a read-only grid; 新增
// adds an item through the item dialog.
class TWageTypeForm : public QDialog
{
    Q_OBJECT

public:
    TWageTypeForm(TDM *DM, QWidget *parent);

    // 新增: the item dialog (it opens showing the current optional item); on
    // 确认 its four texts become a new item, posted whole or not at all.
    void NewActExecute();
    void BtnOutClick();

    TEditWageTypeForm *editForm() const { return editForm_; }

    QToolBar *toolBar = nullptr;
    QAction *ModifyAct = nullptr;
    QAction *NewAct = nullptr;
    QAction *DeleteAct = nullptr;
    QAction *RefreshAct = nullptr;
    QAction *BtnOut = nullptr;
    QLineEdit *edtFind = nullptr;
    QTableView *DBGridEh1 = nullptr;

private:
    TDM *DM_;
    TEditWageTypeForm *editForm_ = nullptr;
};
