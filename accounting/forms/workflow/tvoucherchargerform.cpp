/*
 * Posting dialog on the shared voucher list: 凭证记账 writes the operator's name into FCHARGER on each
 * line of the chosen voucher. Showing it saves the dataset's filter and narrows the list to
 * checked lines; hiding it puts the saved filter back, so FormShow and FormClose must come in
 * pairs.
 */
#include "tvoucherchargerform.h"

#include "inertcontrol.h"
#include "tdm.h"
#include "voucherstamp.h"

#include <QAction>
#include <QHideEvent>
#include <QShowEvent>

TVoucherChargerForm::TVoucherChargerForm(TDM *DM, QWidget *parent)
    : TVoucherListForm(DM, QStringLiteral("凭证管理"),
                       {QStringLiteral("凭证记账"), QStringLiteral("取消记账"), QStringLiteral("删除"), QStringLiteral("刷新"),
                        QStringLiteral("关闭")},
                       parent)
{
    setObjectName(QStringLiteral("VoucherChargerForm"));
    actCharger = toolButtons[0];
    actCancelCharger = toolButtons[1];
    inertcontrol::serve(actCharger, this, &TVoucherChargerForm::actChargerExecute);
    inertcontrol::liveWithRows(actCharger, DM->VoucherCDS);
}

// Every line of the chosen voucher gets the current operator's name.
void TVoucherChargerForm::actChargerExecute()
{
    runGuarded([this] { voucherstamp::stamp(vouchers(), QStringLiteral("FCHARGER"), voucherstamp::operatorName(*DM_)); });
}

void TVoucherChargerForm::showEvent(QShowEvent *event)
{
    TVoucherListForm::showEvent(event);
    // Spontaneous show events come from the window system, such as restoring a minimised window;
    // only the program's own show() applies the filter, so the saved filter is not overwritten by
    // the dialog's own one.
    if (!event->spontaneous())
        FormShow();
}

void TVoucherChargerForm::hideEvent(QHideEvent *event)
{
    TVoucherListForm::hideEvent(event);
    if (!event->spontaneous())
        FormClose();
}

// Only checked lines can be posted.
void TVoucherChargerForm::FormShow()
{
    runGuarded([this] {
        ClientDataSet &lines = vouchers();
        foundFilter_ = lines.filter();
        foundFiltered_ = lines.filtered();
        // Replaces whatever filter was in force; lines with an empty FCHECKER drop out of the grid
        // and out of what forEachLine visits.
        lines.setFilter(QStringLiteral("FCHECKER<>''"));
        lines.setFiltered(true);
        // Set only after the filter is in place, so if the work fails before this point FormClose
        // leaves the dataset alone.
        filterSet_ = true;
    });
}

void TVoucherChargerForm::FormClose()
{
    if (!filterSet_)
        return;
    // Cleared before restoring, so a restore that fails is not tried again on the next hide.
    filterSet_ = false;
    runGuarded([this] {
        ClientDataSet &lines = vouchers();
        lines.setFilter(foundFilter_);
        lines.setFiltered(foundFiltered_);
    });
}
