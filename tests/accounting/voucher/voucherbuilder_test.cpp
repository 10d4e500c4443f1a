// Vouchers that wizards build in the editor one after another.
#include "voucherbuilder.h"
#include "voucherfixture.h"

#include "ledgergrid.h"
#include "utf8text.h"

namespace {

// A receivable voucher built after a payable one: without the clearing, line
// 1 and 2 would keep the payable's debit amounts and be stored as debits.
TEST_F(VoucherFixture, BuilderEmptiesWhatTheLastVoucherLeft)
{
    {
        // The block ends the payable builder's life before the receivable builder is made on the
        // same form.
        VoucherBuilder payable(*form);
        payable.setDebit(1, s("采购原材料"), s("1403 原材料"), QStringLiteral("20000"));
        payable.setDebit(2, s("采购原材料"), s("2221-01 应交增值税"), QStringLiteral("3400"));
        payable.setCredit(3, s("采购原材料"), s("2202 应付账款"), QStringLiteral("23400"));
    }
    form->paymentRecs[0] = {s("02 支票"), QStringLiteral("0004")};
    form->LedgerGrid1->setCell(LedgerGrid::SummaryCol, 5, s("learner's note"));

    VoucherBuilder receivable(*form);
    receivable.setCredit(1, s("销售商品"), s("6001 主营业务收入"), QStringLiteral("10000"));
    receivable.setDebit(2, s("销售商品"), s("1122 应收账款"), QStringLiteral("10000"));
    receivable.setDebit(10, s("beyond the lines"), s("1001 库存现金"), QStringLiteral("1")); // ignored

    EXPECT_EQ(form->paymentRecs[0].PAYMENT, QString());
    EXPECT_EQ(form->LedgerGrid1->cell(LedgerGrid::SummaryCol, 5), QString());
    EXPECT_EQ(form->LedgerGrid1->cell(LedgerGrid::AccountCol, 3), QString());
    EXPECT_EQ(form->LedgerGrid1->cell(LedgerGrid::CreditCol, 3), QStringLiteral("0"));
    EXPECT_EQ(form->LedgerGrid1->cell(LedgerGrid::DebitCol, 10), QStringLiteral("10000"));
    EXPECT_EQ(form->LedgerGrid1->cell(LedgerGrid::CreditCol, 10), QStringLiteral("10000"));

    form->btnOKClick();
    const auto rows = dataSetRows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].at(QStringLiteral("FACCTSUB")).toString(), s("6001 主营业务收入"));
    // The side follows the builder call: setCredit gives C with FCREDIT, setDebit gives D with
    // FDEBIT.
    EXPECT_EQ(rows[0].at(QStringLiteral("FDC")).toString(), QStringLiteral("C"));
    EXPECT_EQ(rows[0].at(QStringLiteral("FCREDIT")).toDouble(), 10000.0);
    EXPECT_EQ(rows[1].at(QStringLiteral("FDC")).toString(), QStringLiteral("D"));
    EXPECT_EQ(rows[1].at(QStringLiteral("FDEBIT")).toDouble(), 10000.0);
}

} // namespace
