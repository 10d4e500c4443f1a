// The shipped bill questions end to end: Dobrelo's main window, data module
// and forms made as the program makes them, on a copy of a question folder
// from the program folder; the bill typed and checked, or the voucher made,
// through the forms' widgets; the answer files written when the window closes.
#include "../support/learner.h"
#include "../support/ledgertyping.h"
#include "../support/listpick.h"
#include "../support/questionfixture.h"
#include "tbilllistform.h"
#include "tbillvoucherform.h"
#include "tnewbillform.h"
#include "toneamountledgergrid.h"
#include "tvoucherform.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include "utf8text.h"

namespace {

class BillQuestion : public SystemQuestion
{
protected:
    static void typeCell(TNewBillForm &bill, int col, int row, const QString &text)
    {
        typeLedgerCell(&bill, bill.OneAmountLedgerGrid1, col, row, text);
    }

    static void typeLine(TNewBillForm &bill, int row, const char *summary, const char *account, const QString &amount)
    {
        typeCell(bill, TOneAmountLedgerGrid::SummaryCol, row, s(summary));
        clickLedgerCell(bill.OneAmountLedgerGrid1, TOneAmountLedgerGrid::AccountCol, row);
        ASSERT_TRUE(bill.ComboBox1->isVisible());
        pick(bill.ComboBox1, s(account));
        EXPECT_EQ(bill.OneAmountLedgerGrid1->cell(TOneAmountLedgerGrid::AccountCol, row), s(account));
        typeCell(bill, TOneAmountLedgerGrid::AmountCol, row, amount);
    }

    // bill01: the bill entered through its dialog, then checked in the list.
    void enterAndCheckBill(const QString &materialAmount)
    {
        bool typed = false;
        answerWith<TNewBillForm>([&](TNewBillForm &bill) {
            pick(bill.RzComboBox3, s("河北金石建材有限公司"));
            bill.dtpPayDate->setDate(QDate(2025, 1, 12));
            pick(bill.cbbCouse, s("2202 应付账款"));
            pick(bill.cbbPaymentClause, QStringLiteral("30D"));
            QApplication::setActiveWindow(&bill);
            bill.nedtStandardCoinSum->setFocus();
            QTest::keyClicks(bill.nedtStandardCoinSum, QStringLiteral("1521"));
            typeLine(bill, 1, "采购材料", "1403 原材料", materialAmount);
            typeLine(bill, 2, "进项税额", "2221-01 应交增值税", QStringLiteral("221"));
            QTest::mouseClick(bill.btnOK, Qt::LeftButton);
            typed = true;
        });
        trigger("actNewCredit");
        ASSERT_TRUE(typed) << "the bill action did not open the entry dialog";

        bool checked = false;
        answerWith<TBillListForm>([&](TBillListForm &list) {
            QTest::mouseClick(list.btnCheck, Qt::LeftButton);
            QTest::mouseClick(list.BtnOut, Qt::LeftButton);
            checked = true;
        });
        trigger("actCreditCDSList");
        ASSERT_TRUE(checked) << "the list action did not open the bill list";
    }

    // billvoucher01: the wizard's summary, 完成, and the editor's 确定; or 取消.
    void makeVoucher(bool finish)
    {
        int wizardResult = -1;
        answerWith<TBillVoucherForm>([&](TBillVoucherForm &wizard) {
            QTest::mouseClick(wizard.rzbtbtnNext, Qt::LeftButton);
            // One key event carries the whole text, as an input method commits Chinese.
            QTest::sendKeyEvent(QTest::Click, wizard.edtVoucherFEXP, Qt::Key_unknown, s("采购原材料"), Qt::NoModifier);
            QTest::mouseClick(finish ? wizard.btnFinish : wizard.btnCancel, Qt::LeftButton);
            wizardResult = wizard.result();
        });
        bool editorShown = false;
        if (finish) {
            answerWith<TvoucherForm>([&](TvoucherForm &editor) {
                editorShown = true;
                QTest::mouseClick(editor.btnOK, Qt::LeftButton);
            });
        }
        trigger("actCreditCDSVoucher");
        EXPECT_EQ(wizardResult, finish ? 1 : 2);
        EXPECT_EQ(editorShown, finish);
        QStringList modals;
        for (const dialogs::testing::Shown &shown : dialogs::testing::shown()) {
            if (shown.kind == QStringLiteral("modal"))
                modals << shown.text;
        }
        // 取消 closes the wizard and opens no voucher editor.
        EXPECT_EQ(modals.count(QStringLiteral("TvoucherForm")), finish ? 1 : 0) << modals.join('|').toStdString();
    }
};

TEST_F(BillQuestion, Bill01RightAndWrong)
{
    for (const bool right : {true, false}) {
        SCOPED_TRACE(right ? "1300" : "130");
        start(QStringLiteral("bill01"));
        enterAndCheckBill(right ? QStringLiteral("1300") : QStringLiteral("130"));
        finishAndExpectAnswer(right);
        TearDown();
        SetUp();
    }
}

TEST_F(BillQuestion, BillVoucher01RightAndCancelled)
{
    for (const bool finish : {true, false}) {
        SCOPED_TRACE(finish ? "finished" : "cancelled");
        start(QStringLiteral("billvoucher01"));
        makeVoucher(finish);
        finishAndExpectAnswer(finish);
        TearDown();
        SetUp();
    }
}

// bill01 the ways a learner works it, by key and mouse events on the shown
// windows: the bill's date typed as it is written, cells confirmed with Enter,
// 本币金额 typed and 确定 clicked without Enter; an entry opened and cancelled
// first; the bill list left filtered to its header rows.
class BillRoads : public BillQuestion
{
protected:
    void SetUp() override
    {
        BillQuestion::SetUp();
        start(QStringLiteral("bill01"));
    }

    // Presses the button with the mouse, or by Tab and then Space or Enter.
    static void press(QWidget *window, QPushButton *button, bool byKeyboard)
    {
        if (!byKeyboard) {
            learner::click(window, button->text());
            return;
        }
        learner::tabTo(button);
        learner::space();
    }

    // The bill's header as the learner fills it: company, pay date typed, account, clause.
    static void fillHeader(TNewBillForm &bill)
    {
        learner::activate(&bill);
        pick(bill.RzComboBox3, s("河北金石建材有限公司"));
        QLineEdit *date = bill.dtpPayDate->findChild<QLineEdit *>();
        QTest::mouseClick(date, Qt::LeftButton, {}, QPoint(6, date->height() / 2));
        learner::type(QStringLiteral("2025-01-12"));
        learner::tab();
        pick(bill.cbbCouse, s("2202 应付账款"));
        pick(bill.cbbPaymentClause, QStringLiteral("30D"));
    }

    void fillBill(TNewBillForm &bill, const QString &materialAmount, bool byKeyboard)
    {
        fillHeader(bill);
        EXPECT_EQ(bill.dtpPayDate->date(), QDate(2025, 1, 12));
        typeLine(bill, 1, "采购材料", "1403 原材料", materialAmount);
        typeLine(bill, 2, "进项税额", "2221-01 应交增值税", QStringLiteral("221"));
        learner::activate(&bill);
        // A double click selects what the box kept from before, typing replaces it.
        QTest::mouseDClick(bill.nedtStandardCoinSum, Qt::LeftButton, {}, bill.nedtStandardCoinSum->rect().center());
        learner::type(QStringLiteral("1521"));
        press(&bill, bill.btnOK, byKeyboard);
        EXPECT_FALSE(bill.isVisible());
    }

    void enterBill(const QString &materialAmount, bool cancelFirst, bool byKeyboard = false)
    {
        if (cancelFirst) {
            answerWith<TNewBillForm>([](TNewBillForm &bill) {
                learner::activate(&bill);
                QTest::mouseClick(bill.nedtStandardCoinSum, Qt::LeftButton);
                learner::type(QStringLiteral("15"));
                learner::click(&bill, s("放弃"));
            });
            trigger("actNewCredit");
            EXPECT_EQ(dm->CreditCDS->recordCount(), 2) << "放弃 left the shipped bill as it was";
        }
        answerWith<TNewBillForm>([&](TNewBillForm &bill) {
            if (cancelFirst) { // the dialog kept what was typed before 放弃
                EXPECT_EQ(bill.nedtStandardCoinSum->text(), QStringLiteral("15"));
            }
            fillBill(bill, materialAmount, byKeyboard);
        });
        trigger("actNewCredit");
        answerWith<TBillListForm>([byKeyboard](TBillListForm &list) {
            learner::activate(&list);
            press(&list, list.btnCheck, byKeyboard);
            press(&list, list.BtnOut, byKeyboard);
            EXPECT_FALSE(list.isVisible());
        });
        trigger("actCreditCDSList");
        EXPECT_TRUE(dm->CreditCDS->filtered()) << "the list leaves its filter on";
    }
};

TEST_F(BillRoads, TypedDateAndClickedButtonsGiveTheExpectedAnswer)
{
    enterBill(QStringLiteral("1300"), false);
    finishAndExpectAnswer(true);
}

// The bill's 确定 and the list's 凭证复核 and 关闭 reached with Tab and
// pressed with Space.
TEST_F(BillRoads, ButtonsPressedFromTheKeyboardGiveTheExpectedAnswer)
{
    enterBill(QStringLiteral("1300"), false, true);
    finishAndExpectAnswer(true);
}

TEST_F(BillRoads, CancelledEntryFirstGivesTheExpectedAnswer)
{
    enterBill(QStringLiteral("1300"), true);
    finishAndExpectAnswer(true);
}

TEST_F(BillRoads, WrongAmountAndUntouchedQuestionGiveDifferingAnswers)
{
    enterBill(QStringLiteral("130"), false);
    finishAndExpectAnswer(false);
    start(QStringLiteral("bill01"));
    finishAndExpectAnswer(false);
}

// bill01 with its first grid line typed and then emptied again with Delete
// (summary and amount in the grid, the account in the account list) and the
// bill's two lines on rows 2 and 3: the bill keeps its header row, so the
// list shows it and 凭证复核 stamps it, and the answers are the expected ones.
TEST_F(BillRoads, AFirstLineEmptiedWithDeleteKeepsTheBillsHeader)
{
    answerWith<TNewBillForm>([](TNewBillForm &bill) {
        fillHeader(bill);
        TOneAmountLedgerGrid *grid = bill.OneAmountLedgerGrid1;
        typeLine(bill, 1, "采购材料", "1403 原材料", QStringLiteral("1300"));
        for (const int col : {int(TOneAmountLedgerGrid::SummaryCol), int(TOneAmountLedgerGrid::AmountCol),
                              int(TOneAmountLedgerGrid::AccountCol)}) {
            learner::activate(&bill);
            clickLedgerCell(grid, col, 1);
            learner::press(Qt::Key_Delete);
        }
        learner::activate(&bill);
        EXPECT_TRUE(grid->cell(TOneAmountLedgerGrid::SummaryCol, 1).isEmpty());
        EXPECT_TRUE(grid->cell(TOneAmountLedgerGrid::AccountCol, 1).isEmpty());
        EXPECT_EQ(grid->cell(TOneAmountLedgerGrid::AmountCol, 1), QStringLiteral("0"));
        typeLine(bill, 2, "采购材料", "1403 原材料", QStringLiteral("1300"));
        typeLine(bill, 3, "进项税额", "2221-01 应交增值税", QStringLiteral("221"));
        learner::activate(&bill);
        QTest::mouseDClick(bill.nedtStandardCoinSum, Qt::LeftButton, {}, bill.nedtStandardCoinSum->rect().center());
        learner::type(QStringLiteral("1521"));
        learner::click(&bill, s("确定"));
        EXPECT_FALSE(bill.isVisible());
    });
    trigger("actNewCredit");
    ASSERT_EQ(dm->CreditCDS->recordCount(), 2);
    answerWith<TBillListForm>([](TBillListForm &list) {
        learner::activate(&list);
        EXPECT_EQ(list.grid->model()->rowCount(), 1) << "the bill is missing from the list";
        EXPECT_TRUE(list.btnCheck->isEnabled());
        learner::click(&list, list.btnCheck->text());
        learner::click(&list, list.BtnOut->text());
    });
    trigger("actCreditCDSList");
    finishAndExpectAnswer(true);
}

} // namespace
