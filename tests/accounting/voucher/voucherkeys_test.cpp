// The editor worked with the keyboard and the mouse as a learner does: the
// grid tabbed into and through, accounts picked from the list by typing and
// by clicking, Escape and Tab in the list, Enter on 确定.
#include "voucherfixture.h"

#include "../support/learner.h"
#include "ledgergrid.h"
#include "../support/listpick.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include "utf8text.h"

namespace {

class VoucherKeys : public VoucherFixture
{
protected:
    void SetUp() override
    {
        VoucherFixture::SetUp();
        // An account's digits typed into the list count as one search however
        // busy the machine is between two keys.
        QApplication::setKeyboardInputInterval(10000);
        learner::activate(form.get());
    }

    LedgerGrid *grid() const { return form->LedgerGrid1; }

    // Clicks the cell as the learner does.
    void clickCell(int col, int row)
    {
        const QRect cell = grid()->visualRect(grid()->model()->index(row, col));
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, cell.center());
    }
};

// The whole first line typed: Tab from the header into the grid, the summary,
// Tab to the account list, the account typed, Tab to the debit cell.
TEST_F(VoucherKeys, FirstLineTypedWithTabsKeepsEveryCell)
{
    form->nedtFSERIALNO->setFocus();
    learner::tab(); // the read-only source box
    learner::tab();
    ASSERT_EQ(QApplication::focusWidget(), grid());
    learner::type(s("提现"));
    learner::tab();
    ASSERT_EQ(QApplication::focusWidget(), form->ComboBox1) << "the account list drops over the account cell";
    learner::type(QStringLiteral("1001"));
    learner::tab();
    EXPECT_EQ(QApplication::focusWidget(), grid());
    EXPECT_FALSE(form->ComboBox1->isVisible());
    EXPECT_EQ(grid()->Col(), LedgerGrid::DebitCol);
    learner::type(QStringLiteral("5000"));
    learner::enter();
    EXPECT_EQ(grid()->cell(LedgerGrid::SummaryCol, 1), s("提现"));
    EXPECT_EQ(grid()->cell(LedgerGrid::AccountCol, 1), s("1001 库存现金"));
    EXPECT_EQ(grid()->cell(LedgerGrid::DebitCol, 1), QStringLiteral("5000"));
}

// A pick from the dropped-down list gives the focus back to the grid, so the
// next digits typed no longer pick another account.
TEST_F(VoucherKeys, PickedAccountHandsTheFocusBackToTheGrid)
{
    clickCell(LedgerGrid::AccountCol, 1);
    ASSERT_TRUE(form->ComboBox1->isVisible());
    pick(form->ComboBox1, s("1001 库存现金"));
    learner::activate(form.get());
    EXPECT_EQ(QApplication::focusWidget(), grid());
    learner::type(QStringLiteral("5000"));
    EXPECT_EQ(grid()->cell(LedgerGrid::AccountCol, 1), s("1001 库存现金"));
}

TEST_F(VoucherKeys, EscapeInTheAccountListClosesTheListOnly)
{
    clickCell(LedgerGrid::AccountCol, 2);
    ASSERT_EQ(QApplication::focusWidget(), form->ComboBox1);
    learner::escape();
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(form->ComboBox1->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), grid());
}

TEST_F(VoucherKeys, TabFromTheAccountListStaysInTheGrid)
{
    clickCell(LedgerGrid::AccountCol, 1);
    learner::tab();
    EXPECT_NE(QApplication::focusWidget(), form->btnOK);
    EXPECT_EQ(QApplication::focusWidget(), grid());
    EXPECT_EQ(grid()->Col(), LedgerGrid::DebitCol);
    EXPECT_EQ(grid()->Row(), 1);
}

// Past the last cell Tab goes on to the buttons instead of round again.
TEST_F(VoucherKeys, TabLeavesTheGridAfterItsLastCell)
{
    clickCell(LedgerGrid::CreditCol, 9);
    learner::tab();
    EXPECT_NE(QApplication::focusWidget(), grid());
    EXPECT_EQ(grid()->Row(), 9);
}

TEST_F(VoucherKeys, EnterOnTheFocusedOkButtonStoresTheVoucher)
{
    fillLine(1, s("提现"), s("1001 库存现金"), QStringLiteral("5000"), QStringLiteral("0"));
    fillLine(2, s("提现"), s("1002 银行存款"), QStringLiteral("0"), QStringLiteral("5000"));
    form->btnOK->setFocus();
    learner::enter();
    EXPECT_FALSE(form->isVisible());
    ASSERT_EQ(dataSetRows().size(), 2u);
}

} // namespace
