#pragma once
#include "tmasterlistform.h"

class QButtonGroup;
class QToolButton;

// The chart of accounts "会计科目": the master-data list with seven category
// buttons that filter AccountSUBCDS, and its own rules for a new account's
// balance direction and auxiliary accounting.
class TAccountSUBForm : public TMasterListForm
{
    Q_OBJECT

public:
    TAccountSUBForm(TDM *DM, const MasterEntity &entity, QWidget *parent);

    // The category filter of the button with this tag: 1 全部 switches the
    // filter off, 2..7 show one category. The filter stays on the shared
    // dataset after the list closes, for every other user of it.
    void RzButton1Click(int tag);

    // The auxiliary-accounting text: the checked items 单位, 部门, 职员 in
    // this order, separated by single blanks.
    static QString composeAC(bool unit, bool department, bool staff);

    // 全部, 资产, 负债, 共同, 权益, 成本, 损益 (tags 1 to 7).
    QList<QToolButton *> categoryButtons;

protected:
    void writeRow(const TMasterEditForm &edit) override;

private:
    QButtonGroup *categoryGroup_ = nullptr;
};
