#pragma once
#include "tvoucherlistform.h"

// The check dialog: 凭证复核 stamps the chosen voucher with the checker.
class TVoucherCheckForm : public TVoucherListForm
{
    Q_OBJECT
public:
    explicit TVoucherCheckForm(TDM *DM, QWidget *parent = nullptr);

    void actCheckExecute();

    QAction *actCheck = nullptr;
    QAction *actCancelCheck = nullptr;
};
