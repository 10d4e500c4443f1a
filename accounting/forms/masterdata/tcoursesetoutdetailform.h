#pragma once
#include <QDialog>

class ClientDataSet;
class QAction;
class QLineEdit;
class QTableView;
class QToolBar;
class TDM;

// "科目期初明细": the opening balance of one account by customer. The grid over
// CourseSetOutItmeCDS takes the customer and the amount; 新增 appends an
// empty row to type into, 删除 removes the current one.
class TCourseSetOutdetailForm : public QDialog
{
    Q_OBJECT

public:
    TCourseSetOutdetailForm(TDM *DM, QWidget *parent);

    void NewActExecute();
    void DeleteActExecute();
    void BtnOutClick();

    QLineEdit *edtCourseCode = nullptr;
    QLineEdit *edtCurrency = nullptr;
    QLineEdit *edtOrientation = nullptr;
    QTableView *DBGridEh1 = nullptr;
    QToolBar *toolBar = nullptr;
    QAction *NewAct = nullptr;
    QAction *DeleteAct = nullptr;
    QAction *RefreshAct = nullptr;
    QAction *BtnOut = nullptr;

private:
    ClientDataSet *items_;
};
