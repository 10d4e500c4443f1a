/*
 * Cashier signing dialog built on the shared voucher list: of its five toolbar entries only 出纳签字
 * gets work, and that work writes the operator's name into FCASHIER on each line of the chosen
 * voucher.
 */
#include "tvouchercashierform.h"

#include "inertcontrol.h"
#include "tdm.h"
#include "voucherstamp.h"

#include <QAction>

TVoucherCashierForm::TVoucherCashierForm(TDM *DM, QWidget *parent)
    : TVoucherListForm(DM, QStringLiteral("出纳签字"),
                       {QStringLiteral("出纳签字"), QStringLiteral("取消签字"), QStringLiteral("删除"), QStringLiteral("刷新"),
                        QStringLiteral("关闭")},
                       parent)
{
    setObjectName(QStringLiteral("VoucherCashierForm"));
    // The captions are passed in order, so entries 0 and 1 are 出纳签字 and 取消签字; 取消签字 gets no handler
    // here and stays as the base constructor left it.
    actCashier = toolButtons[0];
    actCancelCashier = toolButtons[1];
    // Gives 出纳签字 its handler, then ties the action to VoucherCDS's rows.
    inertcontrol::serve(actCashier, this, &TVoucherCashierForm::actCashierExecute);
    inertcontrol::liveWithRows(actCashier, DM->VoucherCDS);
}

// Every line of the chosen voucher gets the current operator's name.
void TVoucherCashierForm::actCashierExecute()
{
    runGuarded([this] { voucherstamp::stamp(vouchers(), QStringLiteral("FCASHIER"), voucherstamp::operatorName(*DM_)); });
}
