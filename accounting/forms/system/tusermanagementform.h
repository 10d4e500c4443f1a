#pragma once
#include <QDialog>

class QAction;
class QLineEdit;
class QTableView;
class TDM;
class TEditUserForm;

// The operator list "用户管理" over UserManagerCDS. 新增 and 修改 go through
// the operator dialog; the rights are only recorded, nothing consults them.
class TusermanagementForm : public QDialog
{
    Q_OBJECT
    Q_PROPERTY(bool canModify READ canModify WRITE setcanModify)
    Q_PROPERTY(bool canNew READ canNew WRITE setcanNew)

public:
    explicit TusermanagementForm(TDM *DM, QWidget *parent = nullptr);

    bool canModify() const { return _canModify; }
    void setcanModify(bool value) { _canModify = value; }
    bool canNew() const { return _canNew; }
    void setcanNew(bool value) { _canNew = value; }

    void ModifyActExecute();
    void NewActExecute();
    void BtnOutClick();

    QAction *ModifyAct = nullptr;
    QAction *NewAct = nullptr;
    QAction *DeleteAct = nullptr;
    QAction *RefreshAct = nullptr;
    QAction *BtnOut = nullptr;
    QLineEdit *edtSearch = nullptr;
    QTableView *DBGridEh1 = nullptr;

private:
    void FormCreate();
    TEditUserForm *editUserForm();
    // authority1 .. authority7 from the dialog's check items.
    void writeRights();

    TDM *DM_;
    TEditUserForm *EditUserForm_ = nullptr;
    bool _canModify = false;
    bool _canNew = false;
};
