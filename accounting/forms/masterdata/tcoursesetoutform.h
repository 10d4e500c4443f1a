#pragma once
#include <QDialog>

class ClientDataSet;
class QAction;
class QTableView;
class QToolBar;
class TCourseSetOutdetailForm;
class TDM;

// "科目期初": the opening balance of every account, typed into an editable
// grid. A double-click on account 1122 opens its detail by customer, whose
// total becomes the account's balance in original currency; typing into
// that account's balance opens the detail too.
class TCourseSetOutForm : public QDialog
{
    Q_OBJECT

public:
    TCourseSetOutForm(TDM *DM, QWidget *parent);

    void DBGridEh1DblClick();
    void BtnOutClick();

    // The detail dialog, once a double-click has made it.
    TCourseSetOutdetailForm *detailForm() const { return detailForm_; }

    QTableView *DBGridEh1 = nullptr;
    QToolBar *toolBar = nullptr;
    QAction *RefreshAct = nullptr;
    QAction *BtnOut = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showDetail();
    void postTotal();

    TDM *DM_;
    ClientDataSet *balances_;
    TCourseSetOutdetailForm *detailForm_ = nullptr;
    // Whether the detail held lines when it was opened.
    bool heldLines_ = false;
};
