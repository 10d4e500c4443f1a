#pragma once
#include "tvoucherlistform.h"

// The cashier's signature: 出纳签字 stamps the chosen voucher with the cashier.
class TVoucherCashierForm : public TVoucherListForm
{
    Q_OBJECT
public:
    explicit TVoucherCashierForm(TDM *DM, QWidget *parent = nullptr);

    void actCashierExecute();

    QAction *actCashier = nullptr;
    QAction *actCancelCashier = nullptr;
};
