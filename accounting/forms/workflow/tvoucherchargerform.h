#pragma once
#include "tvoucherlistform.h"

// The posting dialog: 凭证记账 stamps the chosen voucher with the poster. While it is open only checked lines are listed (and walked).
class TVoucherChargerForm : public TVoucherListForm
{
    Q_OBJECT
public:
    explicit TVoucherChargerForm(TDM *DM, QWidget *parent = nullptr);

    void actChargerExecute();

    QAction *actCharger = nullptr;
    QAction *actCancelCharger = nullptr;

    void FormShow();
    void FormClose();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    // The filter found on showing, put back on closing: what other steps left
    // in force is theirs, and the answers must not depend on the order in
    // which the learner opened the dialogs.
    QString foundFilter_;
    bool foundFiltered_ = false;
    bool filterSet_ = false;
};
