// The wage-voucher wizard over the data module's wage sheets: its four pages
// and their navigation, the formula built from the item list and the
// operator buttons, the preview and the voucher it puts into the editor; and
// the shipped wage-voucher question worked through the real widgets.
#include "accountlist.h"
#include "clientdataset.h"
#include "dialogs.h"
#include "ledgergrid.h"
#include "listpick.h"
#include "questionfixture.h"
#include "tdm.h"
#include "tvoucherform.h"
#include "twagesheetvoucherform.h"
#include "wagesheetwork.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>
#include <memory>
#include "utf8text.h"

namespace {

// Clicks the row of the sheet grid that shows the sheet.
void chooseSheet(TWageSheetVoucherForm &wizard, const QString &sheet)
{
    // When no row shows the sheet, rowShowing gives -1, whose index is invalid, so chooseRow
    // records a failure and does not click.
    chooseRow(wizard.sheetGrid, rowShowing(wizard.sheetGrid, sheet));
}

void next(TWageSheetVoucherForm &wizard)
{
    QTest::mouseClick(wizard.rzbtbtnNext, Qt::LeftButton);
}

// Each test builds its own data module and its own wizard over it. SetUp shows the wizard and
// makes it the active window so the simulated clicks and key presses reach its widgets.
class WageVoucherWizard : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Enabled and emptied before each wizard is built, so the later checks of
        // dialogs::testing::messages() see only what this test brought about.
        dialogs::testing::enable();
        dialogs::testing::clear();
        wizard = std::make_unique<TWageSheetVoucherForm>(&dm);
        wizard->show();
        QApplication::setActiveWindow(wizard.get());
    }

    // Chooses the sheet and builds the formula: one double-click on the
    // item, then the operator captions.
    void buildFormula(const char *sheet, const char *item, const QStringList &operators = {})
    {
        // Shown again because a test may have hidden the wizard; every showing starts on the first
        // page, so the sheet is always chosen from page 0.
        wizard->show();
        chooseSheet(*wizard, s(sheet));
        next(*wizard);
        // RzBitBtn3 empties the formula box, as a later test checks, so the formula holds only the
        // entry and operators added below.
        QTest::mouseClick(wizard->RzBitBtn3, Qt::LeftButton);
        // List entries read "sheet:item", for example "全员工资表:实发合计".
        doubleClickEntry(wizard->lstWitem, s(sheet) + QLatin1Char(':') + s(item));
        for (const QString &caption : operators)
            QTest::mouseClick(buttonCaptioned(wizard->operatorButtons, caption), Qt::LeftButton);
    }

    // Expects the wizard on the item page (1): the first next goes to the account page (2), the
    // second to the preview page (3).
    void chooseAccounts()
    {
        next(*wizard);
        pick(wizard->cbbCredit, s("2211 应付职工薪酬"));
        pick(wizard->cbbDebit, s("6602-03 工资"));
        next(*wizard);
    }

    // dm is declared before wizard, so the wizard is destroyed first while the data module it was
    // built over still exists.
    TDM dm;
    std::unique_ptr<TWageSheetVoucherForm> wizard;
};

// Each step clicks a button, then checks the page reached and which of previous and next are
// enabled. From page 0, next goes to 1, 2, then 3, where next turns off, so a fourth click stays
// on 3. Previous then goes back to 2, 1, then 0, where previous turns off.
TEST_F(WageVoucherWizard, NextAndPreviousWalkTheFourPagesAndEveryShowingStartsOnTheFirst)
{
    struct Step {
        // A pointer to member lets one table drive both the next and the previous button.
        QPushButton *TWageSheetVoucherForm::*button;
        int page;
        bool previous, next;
    } const steps[] = {
        {&TWageSheetVoucherForm::rzbtbtnNext, 1, true, true}, {&TWageSheetVoucherForm::rzbtbtnNext, 2, true, true},
        {&TWageSheetVoucherForm::rzbtbtnNext, 3, true, false}, {&TWageSheetVoucherForm::rzbtbtnNext, 3, true, false},
        {&TWageSheetVoucherForm::rzbtbtnPre, 2, true, true},   {&TWageSheetVoucherForm::rzbtbtnPre, 1, true, true},
        {&TWageSheetVoucherForm::rzbtbtnPre, 0, false, true},  {&TWageSheetVoucherForm::rzbtbtnPre, 0, false, true},
    };
    EXPECT_EQ(wizard->RzPageControl1->currentIndex(), 0);
    EXPECT_FALSE(wizard->rzbtbtnPre->isEnabled());
    EXPECT_TRUE(wizard->rzbtbtnNext->isEnabled());
    for (const Step &step : steps) {
        // A disabled button takes no click: the last page stays the last.
        (wizard.get()->*step.button)->click();
        SCOPED_TRACE(step.page);
        EXPECT_EQ(wizard->RzPageControl1->currentIndex(), step.page);
        EXPECT_EQ(wizard->rzbtbtnPre->isEnabled(), step.previous);
        EXPECT_EQ(wizard->rzbtbtnNext->isEnabled(), step.next);
        // Finish and cancel stay enabled on every page, not only on the last.
        EXPECT_TRUE(wizard->btnFinish->isEnabled());
        EXPECT_TRUE(wizard->btnCancel->isEnabled());
    }

    // buildFormula leaves the wizard on page 1, so the later hide and show must bring it back to
    // page 0 while the formula text survives.
    buildFormula("全员工资表", "实发合计");
    wizard->hide();
    wizard->show();
    EXPECT_EQ(wizard->RzPageControl1->currentIndex(), 0);
    EXPECT_FALSE(wizard->rzbtbtnPre->isEnabled());
    EXPECT_EQ(wizard->mmo1->toPlainText(), s("全员工资表:实发合计")) << "the formula is kept between showings";
}

TEST_F(WageVoucherWizard, TheItemListNamesTheSheetChosenOnThePreviousPage)
{
    const char *items[] = {"应发合计", "实发合计", "基本工资", "物价补贴", "岗位津贴", "交通费"};
    for (const char *sheet : {"管理人员", "全员工资表"}) {
        SCOPED_TRACE(sheet);
        wizard->show();
        chooseSheet(*wizard, s(sheet));
        next(*wizard);
        // Exactly six entries for the second sheet as well, so the list is rebuilt for each sheet,
        // not appended to.
        ASSERT_EQ(wizard->lstWitem->count(), 6);
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(wizard->lstWitem->item(i)->text(), s(sheet) + QLatin1Char(':') + s(items[i]));
        wizard->hide();
    }
}

TEST_F(WageVoucherWizard, DoubleClicksAndOperatorsAppendWithNothingBetweenAndClearEmpties)
{
    buildFormula("全员工资表", "基本工资", {"+", "-", "*", "/", "(", ")"});
    doubleClickEntry(wizard->lstWitem, s("全员工资表:交通费"));
    // Every operator and entry is appended straight after the previous text, with no spaces.
    EXPECT_EQ(wizard->mmo1->toPlainText(), s("全员工资表:基本工资+-*/()全员工资表:交通费"));
    // Read-only, so only the item list and the buttons can change the formula.
    EXPECT_TRUE(wizard->mmo1->isReadOnly());

    // A double-click below the last entry chooses none and adds nothing.
    wizard->lstWitem->clearSelection();
    wizard->lstWitem->setCurrentItem(nullptr);
    // Three pixels above the bottom of the viewport, assumed to lie below the six entries.
    const QPoint belowEntries(10, wizard->lstWitem->viewport()->height() - 3);
    QTest::mouseDClick(wizard->lstWitem->viewport(), Qt::LeftButton, {}, belowEntries);
    // The handler is also called directly: with no current item it must add nothing, even when the
    // double-click signal never fires.
    wizard->lstWitemDblClick();
    EXPECT_EQ(wizard->mmo1->toPlainText(), s("全员工资表:基本工资+-*/()全员工资表:交通费"));

    // Checking the formula leaves its text as it is, and, as the end of the test checks, shows no
    // message.
    QTest::mouseClick(wizard->btnCheckFormula, Qt::LeftButton);
    EXPECT_EQ(wizard->mmo1->toPlainText(), s("全员工资表:基本工资+-*/()全员工资表:交通费"));
    QTest::mouseClick(wizard->RzBitBtn3, Qt::LeftButton);
    EXPECT_EQ(wizard->mmo1->toPlainText(), QString());
    EXPECT_TRUE(dialogs::testing::messages().isEmpty());
}

// Enter on an entry of the item list takes it, as a double-click does: the
// entry reached with the arrow keys.
TEST_F(WageVoucherWizard, EnterOnAnItemAppendsItAsADoubleClickDoes)
{
    buildFormula("全员工资表", "基本工资", {"+"});
    wizard->lstWitem->setFocus(Qt::TabFocusReason);
    // Home reaches the first entry, 应发合计, and Down reaches the second, 实发合计, which the assertion
    // below confirms.
    QTest::keyClick(wizard->lstWitem, Qt::Key_Home);
    QTest::keyClick(wizard->lstWitem, Qt::Key_Down);
    ASSERT_EQ(wizard->lstWitem->currentItem()->text(), s("全员工资表:实发合计"));
    QTest::keyClick(wizard->lstWitem, Qt::Key_Return);
    EXPECT_EQ(wizard->mmo1->toPlainText(), s("全员工资表:基本工资+全员工资表:实发合计"));
    // Return is taken by the list and does not close the wizard.
    EXPECT_TRUE(wizard->isVisible());
}

TEST_F(WageVoucherWizard, TheAccountPageOffersTheFixedListAndOneStaffKindRow)
{
    next(*wizard);
    next(*wizard);
    for (QComboBox *box : {wizard->cbbCredit, wizard->cbbDebit}) {
        // Both boxes hold the 159 entries of accountlist::assetItems, in that order.
        ASSERT_EQ(box->count(), 159);
        for (int i = 0; i < box->count(); ++i)
            ASSERT_EQ(box->itemText(i), accountlist::assetItems().at(i));
        EXPECT_EQ(box->currentText(), QString()) << "nothing is preselected";
    }
    ASSERT_EQ(wizard->ListView1->topLevelItemCount(), 1);
    const QTreeWidgetItem *row = wizard->ListView1->topLevelItem(0);
    EXPECT_EQ(row->text(0), QStringLiteral("001"));
    EXPECT_EQ(row->text(1), s("无类型"));
    EXPECT_EQ(row->text(2), QString());

    // A typed account is used as typed and does not join the list.
    wizard->cbbCredit->setFocus();
    // A single key event carries the whole typed account.
    QTest::sendKeyEvent(QTest::Click, wizard->cbbCredit->lineEdit(), Qt::Key_unknown, s("2211 工资"), Qt::NoModifier);
    QTest::keyClick(wizard->cbbCredit->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(wizard->cbbCredit->currentText(), s("2211 工资"));
    // Still 159: the typed account was not inserted into the list.
    EXPECT_EQ(wizard->cbbCredit->count(), 159);

    // Shown again, the page still has its one row.
    QTest::mouseClick(wizard->rzbtbtnPre, Qt::LeftButton);
    next(*wizard);
    EXPECT_EQ(wizard->ListView1->topLevelItemCount(), 1);
}

// Only the formula that is exactly the chosen sheet's 实发合计 books the
// amount; any other leaves the preview empty and both amount cells at 0.
struct FormulaCase {
    const char *sheet;
    const char *item;
    QStringList operators;
    const char *current; // the sheet current when the voucher is made
    // Whether 6000 is booked, or the preview is empty and the amounts are 0.
    bool books;
};

// Lets gtest name a failing case, for example "全员工资表:实发合计+ with 全员工资表 current".
void PrintTo(const FormulaCase &c, std::ostream *out)
{
    *out << c.sheet << ':' << c.item << c.operators.join(QString()).toStdString() << " with " << c.current
         << " current";
}

class WageVoucherByFormula : public WageVoucherWizard, public ::testing::WithParamInterface<FormulaCase>
{
};

// The formula is built on c.sheet. The wizard then goes back to page 0 to choose c.current, which
// may differ, so the booking depends on both the formula and the sheet current at the end.
TEST_P(WageVoucherByFormula, PreviewAndVoucher)
{
    const FormulaCase &c = GetParam();
    buildFormula(c.sheet, c.item, c.operators);
    // From the item page back to the sheet page; the formula is kept.
    QTest::mouseClick(wizard->rzbtbtnPre, Qt::LeftButton);
    chooseSheet(*wizard, s(c.current));
    next(*wizard);
    // What was typed as summary before is replaced by the sheet's name.
    wizard->edtEXP->setText(s("旧摘要"));
    chooseAccounts();
    ASSERT_EQ(wizard->RzPageControl1->currentIndex(), 3);
    EXPECT_EQ(wizard->edtEXP->text(), s(c.current));
    // Expected preview: a credit line and a debit line, each showing 6000.00.
    const QString preview = c.books ? s("   贷  2211 应付职工薪酬       6000.00\n"
                                        "       借  6602-03 工资        6000.00")
                                    : QString();
    EXPECT_EQ(wizard->mmopreview->toPlainText(), preview);

    // The single editor still holds an earlier voucher: none of it may stay.
    TvoucherForm editor(&dm);
    LedgerGrid *grid = editor.LedgerGrid1;
    // Rows 1 to 3 are filled with stale values, so the test shows that filling the voucher
    // overwrites or clears every one of them.
    for (int row = 1; row <= 3; ++row) {
        grid->setCell(LedgerGrid::SummaryCol, row, s("上一张"));
        grid->setCell(LedgerGrid::AccountCol, row, s("1001 库存现金"));
        grid->setCell(LedgerGrid::DebitCol, row, QStringLiteral("12.5"));
        grid->setCell(LedgerGrid::CreditCol, row, QStringLiteral("7"));
    }
    // Set on the preview page after the wizard filled in the sheet name; this text is the summary
    // the voucher must carry.
    wizard->edtEXP->setText(s("计提工资"));
    QTest::mouseClick(wizard->btnFinish, Qt::LeftButton);
    // Finish ends the wizard with result 1 before fillVoucher writes the voucher into the editor.
    EXPECT_EQ(wizard->result(), 1);
    wizard->fillVoucher(editor);

    EXPECT_EQ(editor.RzEdit2->text(), s("工资结转"));
    EXPECT_EQ(editor.cbbFGROUP->currentText(), s("记"));
    EXPECT_EQ(editor.edtFNUM->text(), QStringLiteral("0001"));
    EXPECT_EQ(editor.dtpFDATE->date(), QDate(2014, 1, 1));
    EXPECT_EQ(editor.nedtFSERIALNO->value(), 1);
    // Amount cells hold plain numbers, "6000" or "0", without the two decimals of the preview.
    const QString amount = c.books ? QStringLiteral("6000") : QStringLiteral("0");
    // Row 1 credits the payable account, row 2 debits the wage expense, and row 3 is emptied to
    // blank text and zero amounts.
    const struct {
        int row;
        QString summary, account, debit, credit;
    } lines[] = {
        {1, s("计提工资"), s("2211 应付职工薪酬"), QStringLiteral("0"), amount},
        {2, s("计提工资"), s("6602-03 工资"), amount, QStringLiteral("0")},
        {3, QString(), QString(), QStringLiteral("0"), QStringLiteral("0")},
    };
    for (const auto &line : lines) {
        SCOPED_TRACE(line.row);
        EXPECT_EQ(grid->cell(LedgerGrid::SummaryCol, line.row), line.summary);
        EXPECT_EQ(grid->cell(LedgerGrid::AccountCol, line.row), line.account);
        EXPECT_EQ(grid->cell(LedgerGrid::DebitCol, line.row), line.debit);
        EXPECT_EQ(grid->cell(LedgerGrid::CreditCol, line.row), line.credit);
    }
    EXPECT_TRUE(dialogs::testing::messages().isEmpty());
}

// Both exact 实发合计 formulas book. A trailing "+", the 应发合计 item, or a 管理人员 formula with 全员工资表
// current each book nothing.
INSTANTIATE_TEST_SUITE_P(
    Formulas, WageVoucherByFormula,
    ::testing::Values(FormulaCase{"全员工资表", "实发合计", {}, "全员工资表", true},
                      FormulaCase{"管理人员", "实发合计", {}, "管理人员", true},
                      FormulaCase{"全员工资表", "实发合计", {QStringLiteral("+")}, "全员工资表", false},
                      FormulaCase{"全员工资表", "应发合计", {}, "全员工资表", false},
                      FormulaCase{"管理人员", "实发合计", {}, "全员工资表", false}));

// wage02: the voucher made with the wizard and confirmed in the editor.
class WageVoucherQuestion : public SystemQuestion
{
protected:
    // Registers a handler for each form before the action runs; each handler runs when that form
    // opens. The flags prove that both handlers ran.
    void makeVoucher(const QStringList &operators)
    {
        bool wizardShown = false;
        bool editorShown = false;
        answerWith<TWageSheetVoucherForm>([&](TWageSheetVoucherForm &wizard) {
            wizardShown = true;
            chooseSheet(wizard, s("全员工资表"));
            next(wizard);
            doubleClickEntry(wizard.lstWitem, s("全员工资表:实发合计"));
            for (const QString &caption : operators)
                QTest::mouseClick(buttonCaptioned(wizard.operatorButtons, caption), Qt::LeftButton);
            next(wizard);
            pick(wizard.cbbCredit, s("2211 应付职工薪酬"));
            pick(wizard.cbbDebit, s("6602-03 工资"));
            next(wizard);
            // Selected first so the typed summary replaces the sheet name the wizard put there.
            wizard.edtEXP->selectAll();
            // One key event carries the whole text, as an input method commits Chinese.
            QTest::sendKeyEvent(QTest::Click, wizard.edtEXP, Qt::Key_unknown, s("计提本月工资"), Qt::NoModifier);
            QTest::mouseClick(wizard.btnFinish, Qt::LeftButton);
        });
        answerWith<TvoucherForm>([&](TvoucherForm &editor) {
            editorShown = true;
            // OK in the editor confirms the voucher so the question can be graded.
            QTest::mouseClick(editor.btnOK, Qt::LeftButton);
        });
        trigger("actWageSheetVoucher");
        EXPECT_TRUE(wizardShown);
        EXPECT_TRUE(editorShown);
    }
};

// Both answers run in one test. TearDown and SetUp between them give the second run a fresh
// question; the trailing SetUp pairs with the TearDown gtest runs after the body.
TEST_F(WageVoucherQuestion, RightFormulaAndOneMorePlus)
{
    for (const QStringList &operators : {QStringList{}, QStringList{QStringLiteral("+")}}) {
        const bool right = operators.isEmpty();
        SCOPED_TRACE(right ? "exact formula" : "one more +");
        start(QStringLiteral("wage02"));
        makeVoucher(operators);
        // Only the exact formula is expected to be graded right; the extra "+" is expected to be
        // graded wrong.
        finishAndExpectAnswer(right);
        TearDown();
        SetUp();
    }
}

} // namespace
