#pragma once
#include <QDate>
#include <QString>
#include <QVariant>
#include <functional>

class ClientDataSet;
class TDM;

// The work the voucher workflow does on whole vouchers of VoucherCDS. A
// voucher is every row with the FGROUP and FNUM of the current row (exact
// text comparison); rows hidden by a filter in force are not visited.
namespace voucherstamp {

// Makes every row of the current row's voucher current in turn, in dataset
// order, and runs visit on it; then returns to the row that was current.
// Nothing happens on a closed or empty dataset.
void forEachLine(ClientDataSet &vouchers, const std::function<void()> &visit);

// Sets field to value on every row of the current row's voucher, each row
// edited and posted as a whole.
void stamp(ClientDataSet &vouchers, const QString &field, const QVariant &value);

// The period-end closing: every checked and posted line is marked closed.
// The filter that picks them stays in force, so that every later list and
// the answers see the closed lines only.
void closePeriod(ClientDataSet &vouchers);

// The operator of the current login, or empty text without one.
QString operatorName(TDM &DM);
// The date of the current login, or an invalid date without one.
QDate loginDate(TDM &DM);

} // namespace voucherstamp
