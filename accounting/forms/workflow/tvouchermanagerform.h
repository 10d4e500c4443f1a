#pragma once
#include "tvoucherlistform.h"

// The voucher manager: 修改 shows the chosen voucher in the voucher editor,
// where 作废 marks it void.
class TVoucherManagerForm : public TVoucherListForm
{
    Q_OBJECT
public:
    explicit TVoucherManagerForm(TDM *DM, QWidget *parent = nullptr);

    void ModifyActExecute();

    QAction *ModifyAct = nullptr;
    QAction *NewAct = nullptr;

private:
    void showInEditor();
};
