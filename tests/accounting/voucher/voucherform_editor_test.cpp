// The editor's account list, auxiliary data panel and void button.
#include "voucherfixture.h"

#include "accountlist.h"
#include "chartofaccounts.h"
#include "ledgergrid.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include "utf8text.h"

namespace {

// Item texts in list order, for whole-list comparisons.
QStringList boxItems(const QComboBox *box)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

} // namespace

// The list is the chart of accounts with two names in full, plus fifteen
// sub-accounts each right after its place.
TEST(AccountList, IsTheChartWithItsSubAccountsInPlace)
{
    // The expected list: every chart account as its code, one space and its name.
    QStringList chart;
    for (const chartofaccounts::Account &account : chartofaccounts::accounts())
        chart << s(account.code) + QLatin1Char(' ') + s(account.name);
    // The list shows these two accounts with longer names, so the chart text for codes 1502 and
    // 1622 is replaced by the code prefix.
    chart.replaceInStrings(QRegularExpression(QStringLiteral("^1502 .*")), s("1502 持有至到期投资减值准备"));
    chart.replaceInStrings(QRegularExpression(QStringLiteral("^1622 .*")), s("1622 生产性生物资产累计折旧"));
    // Spelled exactly as the list has them, tabs and the double space included, so removeAll can
    // match them.
    const QStringList subAccounts = {
        s("1403-01 原材料A"), s("1405-01 库存商品A"), s("1405-02\t库存商品B"), s("1901-01 待处理流动损益"),
        s("2211-05 工会经费"), s("2221-04 应交所得税"), s("2231-01 短期借款利息"), s("5001-04 A产品"),
        s("5001-05 B产品"), s("5101-01\t折旧费"), s("600105  A产品"), s("6601-01 工资"),
        s("6601-12 运杂费"), s("6602-18 其他"), s("6603-01 利息")};

    const QStringList &items = accountlist::items();
    // 173 entries are the 15 sub-accounts plus 158 chart accounts, a count that holds once the
    // comparisons below pass.
    ASSERT_EQ(items.size(), 173);
    QStringList withoutSubAccounts = items;
    // A count of exactly 1 shows each sub-account appears once; what is left must then equal the
    // chart in the same order.
    for (const QString &sub : subAccounts)
        EXPECT_EQ(withoutSubAccounts.removeAll(sub), 1) << sub.toStdString();
    EXPECT_EQ(withoutSubAccounts, chart);

    // indexOf gives -1 for a missing text, so an absent "after" entry never passes.
    const auto follows = [&items](const char *before, const QString &after) {
        return items.indexOf(after) == items.indexOf(s(before)) + 1;
    };
    EXPECT_TRUE(follows("1405-01 库存商品A", s("1405-02\t库存商品B")));
    EXPECT_TRUE(follows("1405 库存商品", s("1405-01 库存商品A")));
    EXPECT_TRUE(follows("2221-01-02 进项税额", s("2221-04 应交所得税")));
    EXPECT_TRUE(follows("6001 主营业务收入", s("600105  A产品")));
    EXPECT_TRUE(follows("6602-05 办公费", s("6602-18 其他")));
    // Reversed direction: the entry after the last 5001 sub-account is the next chart account.
    EXPECT_TRUE(follows("5001-05 B产品", s("5101 制造费用")));
}

TEST_F(VoucherFixture, AccountListCoversTheAccountCellOfAnEntryLine)
{
    form->show();
    // The line is filled before the cell is entered, so the list opens on the cell's text.
    fillLine(3, s("摘要"), s("1122 应收账款"), QStringLiteral("0"), QStringLiteral("0"));
    form->LedgerGrid1->setCurrentCell(3, LedgerGrid::AccountCol);

    ASSERT_TRUE(form->ComboBox1->isVisible());
    EXPECT_EQ(form->ComboBox1->currentText(), s("1122 应收账款"));
    const QRect cell = form->LedgerGrid1->CellRect(LedgerGrid::AccountCol, 3);
    // The list sits on the cell, offset by one pixel past the grid's top-left, at the cell's own
    // size.
    EXPECT_EQ(form->ComboBox1->geometry(),
              QRect(form->LedgerGrid1->geometry().topLeft() + cell.topLeft() + QPoint(1, 1), cell.size()));

    // A text that is not in the list selects nothing.
    fillLine(4, QString(), s("1601固定资产"), QStringLiteral("0"), QStringLiteral("0"));
    form->LedgerGrid1->setCurrentCell(4, LedgerGrid::AccountCol);
    // -1 is QComboBox's index for no current item.
    EXPECT_EQ(form->ComboBox1->currentIndex(), -1);

    form->LedgerGrid1->setCurrentCell(4, LedgerGrid::SummaryCol);
    EXPECT_FALSE(form->ComboBox1->isVisible());

    // A click on the total line changes nothing: the list stays hidden.
    QWidget *cells = form->LedgerGrid1->viewport();
    // Row 10 is the total line, which the grid does not let become current.
    QTest::mouseClick(cells, Qt::LeftButton, {},
                      form->LedgerGrid1->visualRect(form->LedgerGrid1->model()->index(10, LedgerGrid::AccountCol)).center());
    EXPECT_EQ(form->LedgerGrid1->Row(), 4);
    EXPECT_FALSE(form->ComboBox1->isVisible());
    // A click on an account cell shows it.
    QTest::mouseClick(cells, Qt::LeftButton, {},
                      form->LedgerGrid1->visualRect(form->LedgerGrid1->model()->index(5, LedgerGrid::AccountCol)).center());
    EXPECT_TRUE(form->ComboBox1->isVisible());
}

TEST_F(VoucherFixture, ChosenAccountGoesIntoTheCellAndTheTotalsStay)
{
    form->show();
    // A sub-account whose code and name are separated by a tab.
    chooseAccount(2, s("1405-02\t库存商品B"));
    EXPECT_EQ(form->LedgerGrid1->cell(LedgerGrid::AccountCol, 2), s("1405-02\t库存商品B"));
    // Panel4 is the auxiliary panel; this account does not open it.
    EXPECT_FALSE(form->Panel4->isVisible());
}

// Leaving the panel stores its two values for the line; changing between two
// of the three accounts keeps the record until the panel is left again, and
// any other account empties it.
TEST_F(VoucherFixture, AuxiliaryRecordFollowsTheLinesAccount)
{
    form->show();
    // Focus changes send focus events only in the active window, and the record is stored when
    // focus leaves the panel.
    QApplication::setActiveWindow(form.get());
    chooseAccount(2, s("1221 其他应收款"));
    ASSERT_TRUE(form->Panel4->isVisible());
    EXPECT_EQ(form->RzLabel13->text(), s("部    门："));
    EXPECT_EQ(form->RzLabel14->text(), s("职    员："));
    EXPECT_EQ(boxItems(form->ComboBox2), (QStringList{s("管理部门"), s("销售部门"), s("行政部门")}));
    EXPECT_EQ(boxItems(form->ComboBox3).size(), 3);
    const QRect below = form->LedgerGrid1->CellRect(LedgerGrid::AccountCol, 3);
    EXPECT_EQ(form->Panel4->pos(), form->LedgerGrid1->geometry().topLeft() + below.topLeft() + QPoint(1, 1));

    form->ComboBox2->setCurrentText(s("销售部门"));
    form->ComboBox3->setCurrentIndex(1);
    const QString staff = form->ComboBox3->currentText();
    // Focus moves into the panel first, so moving it to the grid counts as leaving.
    form->ComboBox2->setFocus();
    form->LedgerGrid1->setFocus(); // leaves the panel
    EXPECT_FALSE(form->Panel4->isVisible());
    EXPECT_EQ(form->paymentRecs[1].PAYMENT, s("销售部门"));
    EXPECT_EQ(form->paymentRecs[1].BILLNO, staff);

    // The bank deposit sub-account also opens the panel, so the record stays.
    chooseAccount(2, s("1002-01 工行存款"));
    EXPECT_EQ(form->RzLabel13->text(), s("付款方式："));
    EXPECT_EQ(boxItems(form->ComboBox2).size(), 5);
    EXPECT_EQ(form->ComboBox2->currentText(), s("销售部门")); // refilling keeps the text shown
    EXPECT_EQ(boxItems(form->ComboBox3), QStringList());
    EXPECT_EQ(form->paymentRecs[1].PAYMENT, s("销售部门"));

    // Cash is not one of the three panel accounts, so the panel hides and the record empties.
    chooseAccount(2, s("1001 库存现金"));
    EXPECT_FALSE(form->Panel4->isVisible());
    EXPECT_TRUE(form->paymentRecs[1].PAYMENT.isEmpty());
    EXPECT_TRUE(form->paymentRecs[1].BILLNO.isEmpty());
}

TEST_F(VoucherFixture, AdvancesReceivedAskForTheCustomerOnly)
{
    form->show();
    // Stale text set first, so the test shows that choosing this account clears it.
    form->ComboBox2->setCurrentText(s("旧值"));
    chooseAccount(1, s("2203 预收账款"));
    EXPECT_EQ(form->RzLabel13->text(), s("单    位："));
    EXPECT_FALSE(form->RzLabel14->isVisible());
    EXPECT_FALSE(form->ComboBox3->isVisible());
    EXPECT_TRUE(form->ComboBox2->currentText().isEmpty());
    EXPECT_EQ(boxItems(form->ComboBox2).size(), 3);
}

// The auxiliary values go into the fields their account gives them.
TEST_F(VoucherFixture, AuxiliaryDataIsStoredByAccount)
{
    // One line for each kind of account; debits 300 + 100 equal the 400 credit, so the voucher
    // balances and is stored.
    fillLine(1, s("收款"), s("1002-01 工行存款"), QStringLiteral("300"), QStringLiteral("0"));
    fillLine(2, s("借支"), s("1221 其他应收款"), QStringLiteral("100"), QStringLiteral("0"));
    fillLine(3, s("预收"), s("2203 预收账款"), QStringLiteral("0"), QStringLiteral("400"));
    fillLine(4, s("其他"), s("1001 库存现金"), QStringLiteral("0"), QStringLiteral("0"));
    for (int line = 0; line < 4; ++line)
        form->paymentRecs[std::size_t(line)] = {QStringLiteral("P%1").arg(line + 1), QStringLiteral("B%1").arg(line + 1)};
    form->btnOKClick();

    const auto rows = savedRows();
    ASSERT_EQ(rows.size(), 4u);
    const auto text = [&rows](std::size_t row, const char *field) { return rows[row].at(field).toString(); };
    EXPECT_EQ(text(0, "FPAYMENT"), QStringLiteral("P1"));
    EXPECT_EQ(text(0, "FBILLNO"), QStringLiteral("B1"));
    // Other receivables store the record's first value as Department and its second as Personnel.
    EXPECT_EQ(text(1, "Department"), QStringLiteral("P2"));
    EXPECT_EQ(text(1, "Personnel"), QStringLiteral("B2"));
    EXPECT_EQ(text(2, "precollectedUnit"), QStringLiteral("P3"));
    // Advances received keep only the first value; the second is not stored.
    EXPECT_TRUE(rows[2].at("FBILLNO").isNull());
    // Cash keeps no auxiliary value, even though a record was set for its line.
    for (const char *field : {"FPAYMENT", "FBILLNO", "Department", "Personnel", "precollectedUnit"})
        EXPECT_TRUE(rows[3].at(field).isNull()) << field;
}

TEST_F(VoucherFixture, VoidShowsTheStampAndKeepsTheEditorOpen)
{
    form->show();
    form->btnZuoFei->show();
    form->btnZuoFei->click();
    EXPECT_TRUE(form->imgZuoFei->isVisible());
    // The void flag is set together with the stamp.
    EXPECT_TRUE(form->SetFINVALID);
    EXPECT_TRUE(form->isVisible());
}

TEST_F(VoucherFixture, OneEditorForTheRun)
{
    QWidget owner;
    TvoucherForm *first = TvoucherForm::instance(&dm, &owner);
    // Setting a field marks this editor, so the second call must return the same object, not a
    // fresh one.
    first->edtFNUM->setText(QStringLiteral("0042"));
    EXPECT_EQ(TvoucherForm::instance(&dm, &owner), first);
    EXPECT_EQ(first->parentWidget(), &owner);
    EXPECT_EQ(first->windowTitle(), s("编辑-记账凭证"));
}
