/*
 * Maps each bill kind to its dataset and fixed texts. dataSet picks DebitCDS for receivable bills
 * and CreditCDS for payable ones. showHeaderRowsOnly filters that dataset down to its FMain rows.
 * Each static accessor builds its kind once and returns the same instance on every call, so the
 * forms can keep a reference to it.
 */
#include "billkind.h"

#include "tdm.h"

ClientDataSet *BillKind::dataSet(TDM &DM) const
{
    return receivable ? DM.DebitCDS : DM.CreditCDS;
}

void BillKind::showHeaderRowsOnly(TDM &DM) const
{
    ClientDataSet *bills = dataSet(DM);
    // This replaces any earlier filter, and it stays in force until something calls
    // setFiltered(false).
    bills->setFilter(QStringLiteral("FMain=true"));
    bills->setFiltered(true);
}

const BillKind &BillKind::payableKind()
{
    // The empty saveFile makes storeBill write no file for payable bills.
    static const BillKind kind{false,
                               QStringLiteral("应付贷项"),
                               QStringLiteral("应付科目"),
                               {QStringLiteral("天津宏达物资有限公司"), QStringLiteral("河北金石建材有限公司")},
                               QStringLiteral("应付单据列表"),
                               QStringLiteral("应付凭证"),
                               QStringLiteral("2202 应付账款"),
                               QStringLiteral("应付单"),
                               QString()};
    return kind;
}

// Only receivable bills are kept in a file.
const BillKind &BillKind::receivableKind()
{
    static const BillKind kind{true,
                               QStringLiteral("应收借项"),
                               QStringLiteral("应收科目"),
                               {QStringLiteral("广州联丰贸易有限公司"), QStringLiteral("南京瑞和电子有限公司")},
                               QStringLiteral("应收单据列表"),
                               QStringLiteral("应收凭证"),
                               QStringLiteral("1122 应收账款"),
                               QStringLiteral("应收单"),
                               QStringLiteral("DebitCDS.xml")};
    return kind;
}
