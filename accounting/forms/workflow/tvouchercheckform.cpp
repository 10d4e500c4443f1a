/*
 * Check dialog on the shared voucher list: only 凭证复核 gets work, and it writes the operator's name
 * into FCHECKER on each line of the chosen voucher.
 */
#include "tvouchercheckform.h"

#include "inertcontrol.h"
#include "tdm.h"
#include "voucherstamp.h"

#include <QAction>

TVoucherCheckForm::TVoucherCheckForm(TDM *DM, QWidget *parent)
    : TVoucherListForm(DM, QStringLiteral("凭证管理"),
                       {QStringLiteral("凭证复核"), QStringLiteral("取消复核"), QStringLiteral("删除"), QStringLiteral("刷新"),
                        QStringLiteral("关闭")},
                       parent)
{
    setObjectName(QStringLiteral("VoucherCheckForm"));
    actCheck = toolButtons[0];
    actCancelCheck = toolButtons[1];
    // Entries 0 and 1 are 凭证复核 and 取消复核 by caption order; only 凭证复核 gets a handler, and it is tied
    // to VoucherCDS's rows.
    inertcontrol::serve(actCheck, this, &TVoucherCheckForm::actCheckExecute);
    inertcontrol::liveWithRows(actCheck, DM->VoucherCDS);
}

// Every line of the chosen voucher gets the current operator's name.
void TVoucherCheckForm::actCheckExecute()
{
    runGuarded([this] { voucherstamp::stamp(vouchers(), QStringLiteral("FCHECKER"), voucherstamp::operatorName(*DM_)); });
}
