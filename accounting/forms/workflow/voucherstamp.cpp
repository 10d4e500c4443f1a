/*
 * Voucher-level operations on VoucherCDS. forEachLine walks the whole dataset, calls the visitor
 * on each row whose FGROUP and FNUM match the row that was current, then goes back to that row.
 * stamp builds on it to write one field per line. closePeriod filters and marks lines directly,
 * and the two login helpers read the current row of LoginAccountCDS.
 */
#include "voucherstamp.h"

#include "rowwrite.h"
#include "tdm.h"

#include <algorithm>

namespace {

// The row of the current login, or null when nobody is logged in.
ClientDataSet *currentLogin(TDM &DM)
{
    ClientDataSet *login = DM.LoginAccountCDS;
    return login->active() && !login->isEmpty() ? login : nullptr;
}

} // namespace

namespace voucherstamp {

void forEachLine(ClientDataSet &vouchers, const std::function<void()> &visit)
{
    if (!vouchers.active() || vouchers.isEmpty())
        return;
    // The key is read from the row that is current on entry, before the walk moves the cursor.
    const QString group = vouchers.fieldByName(QStringLiteral("FGROUP")).asString();
    const QString number = vouchers.fieldByName(QStringLiteral("FNUM")).asString();
    // Saved so the learner's chosen line is current again after the walk.
    const int current = vouchers.recNo();
    vouchers.first();
    while (!vouchers.eof()) {
        if (vouchers.fieldByName(QStringLiteral("FGROUP")).asString() == group
            && vouchers.fieldByName(QStringLiteral("FNUM")).asString() == number)
            visit();
        vouchers.next();
    }
    // The visitor may change which rows pass the filter; clamping keeps the position valid, so a
    // saved row 5 with 3 rows left becomes row 3.
    if (!vouchers.isEmpty())
        vouchers.setRecNo(std::min(current, vouchers.recordCount()));
}

void stamp(ClientDataSet &vouchers, const QString &field, const QVariant &value)
{
    forEachLine(vouchers, [&] { rowwrite::editRow(vouchers, [&] { vouchers.fieldByName(field).setValue(value); }); });
}

void closePeriod(ClientDataSet &vouchers)
{
    if (!vouchers.active())
        return;
    // Replaces any filter in force, the posting dialog's included, and is not restored afterwards;
    // the cursor ends past the last line.
    vouchers.setFilter(QStringLiteral("FCHECKER<>'' and FCHARGER<>''"));
    vouchers.setFiltered(true);
    vouchers.first();
    // Rows in the filter stay in it after FCheckouted is set, so next() walks each of them once.
    while (!vouchers.eof()) {
        rowwrite::editRow(vouchers, [&] { vouchers.fieldByName(QStringLiteral("FCheckouted")).setValue(true); });
        vouchers.next();
    }
}

QString operatorName(TDM &DM)
{
    ClientDataSet *login = currentLogin(DM);
    return login ? login->fieldByName(QStringLiteral("loginname")).asString() : QString();
}

QDate loginDate(TDM &DM)
{
    ClientDataSet *login = currentLogin(DM);
    return login ? login->fieldByName(QStringLiteral("userloginDate")).asDate() : QDate();
}

} // namespace voucherstamp
