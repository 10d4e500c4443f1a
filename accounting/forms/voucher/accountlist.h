#pragma once
#include <QStringList>

// The fixed list of accounts the voucher editor offers for an entry line:
// account code, a blank and account name, in chart order with a few
// sub-accounts of the scenario placed after their parents. It is not taken
// from the chart-of-accounts dataset, so accounts added there do not show.
namespace accountlist {

const QStringList &items();

} // namespace accountlist
