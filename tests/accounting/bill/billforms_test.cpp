// The bill forms over a data module with its initial data: storing a bill,
// the receivable bill's file, the list's check and the voucher built from a bill.
#include "billkind.h"
#include "clientdataset.h"
#include "dialogs.h"
#include "ledgergrid.h"
#include "tbilllistform.h"
#include "tbillvoucherform.h"
#include "tdm.h"
#include "../support/sharedfolder.h"
#include "paths.h"
#include "testenv.h"
#include "tnewbillform.h"
#include "toneamountledgergrid.h"
#include "tvoucherform.h"
#include "xmlpacket.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include "utf8text.h"

namespace {

// Each test gets its own TDM with its initial data, a temporary program folder that bill files are
// written to, and one login row whose date and operator the forms read back.
class BillForms : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Dialogs go to the seam before any form exists, so a message box is recorded in
        // messages() and answered from queueAnswer instead of waiting for a click.
        dialogs::testing::enable();
        dialogs::testing::clear();
        program = testenv::makeTempFolder(QStringLiteral("bill")) + QLatin1Char('/');
        winpath::testing::setProgramFolder(program);
        // Started from a shared folder that holds links under the names it writes.
        shared.enter();
        // The login dataset is given its structure, then one row: the date 2025-01-15 is the date
        // the voucher editor later shows, and the name is what the list's check stamps into
        // FCHECKER.
        dm.LoginAccountCDS->createDataSet();
        dm.LoginAccountCDS->appendRecord({s("北京恒远商贸有限公司"), QDate(2025, 1, 15), s("张敏")});
    }

    void TearDown() override
    {
        // Checked before restore, so that writing through one of the shared folder's links fails
        // the test that did it.
        shared.expectUntouched();
        shared.restore();
        winpath::testing::setProgramFolder(QString());
    }

    // Sets the three cells directly, without typing; lines count from 1, and an amount of "0" with
    // empty text makes a blank line.
    static void line(TNewBillForm &form, int row, const QString &summary, const QString &account,
                     const QString &amount)
    {
        form.OneAmountLedgerGrid1->setCell(TOneAmountLedgerGrid::SummaryCol, row, summary);
        form.OneAmountLedgerGrid1->setCell(TOneAmountLedgerGrid::AccountCol, row, account);
        form.OneAmountLedgerGrid1->setCell(TOneAmountLedgerGrid::AmountCol, row, amount);
    }

    // 确定 as the learner presses it, then the storing the main window does.
    static bool confirm(TNewBillForm &form, ClientDataSet &bills)
    {
        // Cleared first, so that a result of 1 can only come from this click; the tests confirm
        // the same form more than once.
        form.setResult(0);
        form.btnOKClick();
        if (form.result() != 1)
            return false;
        // btnOKClick only checks and accepts; storing the rows into the dataset is a separate
        // call, as the main window makes it.
        form.storeBill(bills);
        return true;
    }

    static QVariant field(ClientDataSet &ds, const char *name) { return ds.fieldByName(QLatin1String(name)).value(); }

    TDM dm;
    QString program; // ends with '/'
    SharedFolder shared;
};

TEST_F(BillForms, ConfirmStoresOneRowPerFilledLineWithTheHeaderOnEach)
{
    TNewBillForm form(BillKind::payableKind());
    form.RzComboBox3->setCurrentIndex(1);
    // setCurrentIndex does not emit activated, so it is emitted by hand; that signal is what fills
    // the company name.
    emit form.RzComboBox3->activated(1);
    EXPECT_EQ(form.edtTName->text(), s("河北金石建材有限公司"));
    form.cbbCouse->setCurrentText(s("2202 应付账款"));
    form.cbbPaymentClause->setCurrentText(QStringLiteral("30D"));
    form.nedtStandardCoinSum->setText(QStringLiteral("1521"));
    line(form, 1, s("采购材料"), s("1403 原材料"), QStringLiteral("1300"));
    line(form, 3, QString(), QString(), QStringLiteral("0.5")); // only an amount: still a line
    line(form, 4, QString(), QString(), QStringLiteral("0"));   // blank

    ASSERT_TRUE(confirm(form, *dm.CreditCDS));
    ClientDataSet &bills = *dm.CreditCDS;
    ASSERT_EQ(bills.recordCount(), 2);
    bills.first();
    // Only the first stored row is flagged FMain; the second has FMain false and an empty FEXP but
    // the same TName.
    EXPECT_TRUE(field(bills, "FMain").toBool());
    EXPECT_EQ(field(bills, "TName").toString(), s("河北金石建材有限公司"));
    EXPECT_EQ(field(bills, "BillType").toString(), s("应付贷项"));
    EXPECT_EQ(field(bills, "PayDate").toDate(), QDate(2015, 3, 16));
    EXPECT_EQ(field(bills, "No").toString(), QStringLiteral("0001"));
    EXPECT_EQ(field(bills, "Couse").toString(), s("2202 应付账款"));
    EXPECT_EQ(field(bills, "PaymentClause").toString(), QStringLiteral("30D"));
    EXPECT_EQ(field(bills, "StandardCoinSum").toDouble(), 1521.0);
    EXPECT_EQ(field(bills, "Sum").toDouble(), 1300.0);
    bills.next();
    EXPECT_FALSE(field(bills, "FMain").toBool());
    EXPECT_EQ(field(bills, "FEXP").toString(), QString());
    EXPECT_EQ(field(bills, "Sum").toDouble(), 0.5);
    EXPECT_EQ(field(bills, "TName").toString(), s("河北金石建材有限公司"));
    // Payable bills are kept in memory only.
    EXPECT_FALSE(QFile::exists(program + QStringLiteral("DebitCDS.xml")));
    EXPECT_FALSE(QFile::exists(program + QStringLiteral("CreditCDS.xml")));

    // The dialog keeps its inputs: the next bill replaces this one.
    line(form, 1, s("采购材料"), s("1403 原材料"), QStringLiteral("99"));
    line(form, 3, QString(), QString(), QStringLiteral("0"));
    ASSERT_TRUE(confirm(form, bills));
    ASSERT_EQ(bills.recordCount(), 1);
    bills.first();
    EXPECT_EQ(field(bills, "Sum").toDouble(), 99.0);
    EXPECT_EQ(field(bills, "PaymentClause").toString(), QStringLiteral("30D"));
}

TEST_F(BillForms, BadAmountNamesItsLineAndStoresNothing)
{
    TNewBillForm form(BillKind::payableKind());
    line(form, 1, s("a"), s("1403 原材料"), QStringLiteral("100"));
    line(form, 2, s("b"), s("1403 原材料"), QStringLiteral("12x"));
    // The queued IDOK answers the error box; without it the box would have no answer to take.
    dialogs::testing::queueAnswer(dialogs::IDOK);
    EXPECT_FALSE(confirm(form, *dm.CreditCDS));
    EXPECT_EQ(dialogs::testing::messages(), QStringList{s("第2行的金额“12x”不是有效的数字，单据未保存。")});
    // A refused bill leaves the dataset as it was, so the two rows come from the initial data, not
    // from this form.
    EXPECT_EQ(dm.CreditCDS->recordCount(), 2); // the shipped bill is still there
    dm.CreditCDS->first();
    EXPECT_EQ(field(*dm.CreditCDS, "TName").toString(), s("天津宏达物资有限公司"));
}

// 本币金额 typed beyond what the program's money holds (its cent sums would
// overflow) is refused with the reason; within the range it is stored.
TEST_F(BillForms, TypedTotalBeyondTheMoneyRangeIsRefused)
{
    TNewBillForm form(BillKind::payableKind());
    // Shown and typed by key clicks, so the text goes through the line edit's own input handling
    // as a learner's would.
    form.show();
    line(form, 1, s("a"), s("1403 原材料"), QStringLiteral("100"));
    form.nedtStandardCoinSum->setFocus();
    // Seventeen digits is above the stated maximum of 9,999,999,999,999.99, so 确定 refuses it and
    // the result stays other than 1.
    QTest::keyClicks(form.nedtStandardCoinSum, QStringLiteral("92233720368547758"));
    form.setResult(0);
    dialogs::testing::queueAnswer(dialogs::IDOK);
    QTest::mouseClick(form.btnOK, Qt::LeftButton);
    EXPECT_NE(form.result(), 1);
    EXPECT_EQ(dialogs::testing::messages(),
              QStringList{s("本币金额“92233720368547758”不能作为金额：超出范围，最大为9,999,999,999,999.99。单据未保存。")});
    // selectAll makes the next typing replace the refused text; the maximum itself, thousands
    // separators included, is accepted.
    form.nedtStandardCoinSum->selectAll();
    QTest::keyClicks(form.nedtStandardCoinSum, QStringLiteral("9,999,999,999,999.99"));
    ASSERT_TRUE(confirm(form, *dm.CreditCDS));
    dm.CreditCDS->first();
    EXPECT_EQ(field(*dm.CreditCDS, "StandardCoinSum").toDouble(), 9999999999999.99);
}

TEST_F(BillForms, ReceivableBillIsWrittenAsTheRowsOnScreen)
{
    // Unlike payable bills, receivable ones are written to DebitCDS.xml in the program folder when
    // stored.
    TNewBillForm form(BillKind::receivableKind());
    EXPECT_EQ(form.windowTitle(), s("应收借项"));
    form.RzComboBox3->setCurrentIndex(0);
    emit form.RzComboBox3->activated(0);
    line(form, 1, s("销售商品"), s("6001 主营业务收入"), QStringLiteral("10000"));
    line(form, 2, s("销项税额"), s("2221-01 应交增值税"), QStringLiteral("1300.25"));
    ASSERT_TRUE(confirm(form, *dm.DebitCDS));

    QFile file(program + QStringLiteral("DebitCDS.xml"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const DataPacket packet = xmlpacket::read(file.readAll());
    ClientDataSet &bills = *dm.DebitCDS;
    ASSERT_EQ(packet.rows.size(), 2u);
    bills.first();
    // Each packet row is compared, field by field, with the dataset row in the same position, so
    // order and values both match.
    for (const QVariantList &row : packet.rows) {
        for (int i = 0; i < packet.fields.size(); ++i) {
            SCOPED_TRACE(packet.fields[i].name.toStdString());
            EXPECT_EQ(row.value(i), bills.fieldByName(packet.fields[i].name).value());
        }
        bills.next();
    }

    // All lines blank: nothing stored, and an empty packet written.
    for (int row = 1; row <= 5; ++row)
        line(form, row, QString(), QString(), QStringLiteral("0"));
    ASSERT_TRUE(confirm(form, bills));
    EXPECT_TRUE(bills.isEmpty());
    // Reopened so that the read starts at the beginning of the rewritten file.
    file.close();
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(xmlpacket::read(file.readAll()).rows.empty());
}

TEST_F(BillForms, CheckStampsTheHeaderRowOnlyAndIgnoresAnEmptyList)
{
    // The list filters the payable bills to their header rows: the initial data has two rows, the
    // list shows one.
    TBillListForm list(&dm, BillKind::payableKind());
    list.show();
    ASSERT_NE(list.findChild<QLineEdit *>(), nullptr);
    // With its filter on, the list disables its find box.
    EXPECT_FALSE(list.findChild<QLineEdit *>()->isEnabled()) << "the find box finds nothing and is not offered";
    ClientDataSet &bills = *dm.CreditCDS;
    EXPECT_TRUE(bills.filtered());
    EXPECT_EQ(bills.recordCount(), 1);
    list.btnCheck->click();
    list.hide();
    EXPECT_TRUE(bills.filtered()); // the list's filter stays in force
    // The filter is lifted by hand to see both rows: the check stamped only the header row with
    // the login name.
    bills.setFiltered(false);
    bills.first();
    EXPECT_EQ(field(bills, "FCHECKER").toString(), s("张敏"));
    bills.next();
    EXPECT_EQ(field(bills, "FCHECKER").toString(), QString());

    // On an empty dataset the check adds no row and shows no message.
    bills.emptyDataSet();
    list.show();
    list.btnCheck->click();
    EXPECT_TRUE(bills.isEmpty());
    EXPECT_TRUE(dialogs::testing::messages().isEmpty());
}

// The editor is made after the base SetUp, so it is built on the data module that already has its
// login row.
class BillVoucher : public BillForms
{
protected:
    void SetUp() override
    {
        BillForms::SetUp();
        editor = std::make_unique<TvoucherForm>(&dm);
    }

    QString cell(int col, int row) const { return editor->LedgerGrid1->cell(col, row); }

    std::unique_ptr<TvoucherForm> editor;
};

// The shipped payable bill, then the shipped receivable one in the same run,
// each stored through the editor's 确定.
TEST_F(BillVoucher, PayableThenReceivableEachBookTheirSides)
{
    TBillVoucherForm payable(&dm, BillKind::payableKind());
    payable.show();
    payable.edtVoucherFEXP->setText(s("采购原材料"));
    // The wizard's summary and the 完成 click are both needed before fillVoucher copies the bill
    // into the editor.
    payable.btnFinish->click();
    payable.fillVoucher(*editor);
    EXPECT_EQ(cell(LedgerGrid::AccountCol, 1), s("1403 原材料"));
    EXPECT_EQ(cell(LedgerGrid::DebitCol, 1), QStringLiteral("20000"));
    EXPECT_EQ(cell(LedgerGrid::DebitCol, 2), QStringLiteral("3400"));
    EXPECT_EQ(cell(LedgerGrid::AccountCol, 3), s("2202 应付账款"));
    // The bill lines become debits on rows 1 and 2, and row 3 credits 2202 with their sum: 20000 +
    // 3400 = 23400.
    EXPECT_EQ(cell(LedgerGrid::CreditCol, 3), QStringLiteral("23400"));
    for (int row = 1; row <= 3; ++row)
        EXPECT_EQ(cell(LedgerGrid::SummaryCol, row), s("采购原材料"));
    EXPECT_EQ(editor->RzEdit2->text(), s("应付单"));
    EXPECT_EQ(editor->cbbFGROUP->currentText(), s("记"));
    EXPECT_EQ(editor->edtFNUM->text(), QStringLiteral("0001"));
    EXPECT_EQ(editor->dtpFDATE->date(), QDate(2025, 1, 15));
    // 确定 stores the voucher, and the same editor is then filled again from the receivable bill.
    editor->btnOKClick();

    TBillVoucherForm receivable(&dm, BillKind::receivableKind());
    receivable.show();
    receivable.edtVoucherFEXP->setText(s("销售商品"));
    receivable.btnFinish->click();
    receivable.fillVoucher(*editor);
    EXPECT_EQ(editor->RzEdit2->text(), s("应收单"));
    editor->btnOKClick();
    ClientDataSet &vouchers = *dm.VoucherCDS;
    ASSERT_EQ(vouchers.recordCount(), 3);
    QStringList stored;
    // Each stored row is written as side, account and debit plus credit, so one string checks all
    // three.
    for (vouchers.first(); !vouchers.eof(); vouchers.next())
        stored << field(vouchers, "FDC").toString() + QLatin1Char(' ') + field(vouchers, "FACCTSUB").toString() +
                      QLatin1Char(' ') + QString::number(field(vouchers, "FDEBIT").toDouble() +
                                                         field(vouchers, "FCREDIT").toDouble());
    EXPECT_EQ(stored, (QStringList{s("C 1403 原材料 20000"), s("C 2221-01 应交增值税 3400"),
                                   s("D 1122 应收账款 23400")}));
    EXPECT_EQ(editor->dtpFDATE->date(), QDate(2025, 1, 15));
}

TEST_F(BillVoucher, WizardPagesFilterAndCancel)
{
    TBillVoucherForm wizard(&dm, BillKind::payableKind());
    ClientDataSet &bills = *dm.CreditCDS;
    // The wizard is shown twice, so a second showing must start again on page 0 with the filter
    // back on.
    for (int showing = 0; showing < 2; ++showing) {
        wizard.show();
        EXPECT_EQ(wizard.pages->currentIndex(), 0);
        EXPECT_FALSE(wizard.rzbtbtnPre->isEnabled());
        EXPECT_TRUE(wizard.rzbtbtnNext->isEnabled());
        EXPECT_TRUE(bills.filtered());
        EXPECT_EQ(bills.recordCount(), 1);
        wizard.rzbtbtnNext->click();
        wizard.rzbtbtnNext->click();
        EXPECT_EQ(wizard.pages->currentIndex(), 2);
        EXPECT_FALSE(wizard.rzbtbtnNext->isEnabled());
        // 取消 gives result 2 and lifts the filter the wizard put on the bills.
        wizard.btnCancel->click();
        EXPECT_EQ(wizard.result(), 2);
        EXPECT_FALSE(bills.filtered());
    }
}

// Nothing to book: only the balancing line, with 0. No login date: the
// editor keeps its own date.
TEST_F(BillVoucher, EmptyBillAndNoLoginDate)
{
    // Emptying the login data leaves fillVoucher no date to copy, so the editor's own date must
    // survive.
    dm.CreditCDS->emptyDataSet();
    dm.LoginAccountCDS->emptyDataSet();
    const QDate before = editor->dtpFDATE->date();
    TBillVoucherForm wizard(&dm, BillKind::payableKind());
    wizard.fillVoucher(*editor);
    EXPECT_EQ(cell(LedgerGrid::AccountCol, 1), s("2202 应付账款"));
    // With no bill lines the balancing line is the first row, with 0, and row 2 stays empty.
    EXPECT_EQ(cell(LedgerGrid::CreditCol, 1), QStringLiteral("0"));
    EXPECT_EQ(cell(LedgerGrid::AccountCol, 2), QString());
    EXPECT_EQ(editor->dtpFDATE->date(), before);
}

// A bill of more lines than the editor holds: eight are booked, and the
// balancing line on line 9 balances exactly them, summed in cents.
TEST_F(BillVoucher, LongBillStopsAtTheLastLine)
{
    ClientDataSet &bills = *dm.CreditCDS;
    bills.emptyDataSet();
    // Twelve lines of 0.1 each, more than the editor can hold.
    for (int i = 0; i < 12; ++i) {
        bills.append();
        bills.fieldByName(QStringLiteral("FACCTSUB")).setValue(s("1403 原材料"));
        bills.fieldByName(QStringLiteral("Sum")).setValue(0.1);
        bills.post();
    }
    TBillVoucherForm wizard(&dm, BillKind::payableKind());
    wizard.fillVoucher(*editor);
    EXPECT_EQ(cell(LedgerGrid::DebitCol, 8), QStringLiteral("0.1"));
    EXPECT_EQ(cell(LedgerGrid::AccountCol, 9), s("2202 应付账款"));
    // Eight lines of 10 cents give 80 cents, shown as 0.8; adding eight doubles could give a value
    // just short of 0.8.
    EXPECT_EQ(cell(LedgerGrid::CreditCol, 9), QStringLiteral("0.8"));
}

} // namespace
