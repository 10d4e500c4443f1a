#pragma once
#include "billkind.h"

#include <QDialog>

class DataSetTableModel;
class QPushButton;
class QTableView;
class TDM;

// The bill list, "应付单据列表" (TCreditListForm) or "应收单据列表"
// (TDebitListForm): one row per bill, its header row. Showing it filters the
// bill dataset to the header rows, and the filter stays in force after the
// list closes. 凭证复核 stamps the current bill with the operator logged in.
class TBillListForm : public QDialog
{
    Q_OBJECT

public:
    TBillListForm(TDM *DM, const BillKind &kind, QWidget *parent = nullptr);

    void actCheckExecute();

    QTableView *grid = nullptr;
    QPushButton *btnCheck = nullptr;
    QPushButton *BtnOut = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildToolbar();
    void buildGrid();

    TDM *DM_;
    const BillKind &kind_;
    DataSetTableModel *model_ = nullptr;
};
