#pragma once
#include <QStringList>

// The fixed list of accounts the voucher editor offers for an entry line:
// account code, a blank and account name, in chart order with a few
// sub-accounts of the scenario placed after their parents. It is not taken
// from the chart-of-accounts dataset, so accounts added there do not show.
namespace accountlist {

// The voucher editor's 173 accounts.
const QStringList &items();
// The 158 accounts of the bill forms: the editor's list without its 15
// sub-accounts of the scenario.
const QStringList &billItems();
// The 159 accounts of the wage-voucher and fixed-asset forms: the bill list
// with "6602-03 工资" after "6602-02 招待费".
const QStringList &assetItems();

} // namespace accountlist
