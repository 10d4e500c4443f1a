// The shipped bill-voucher question worked the way learners work it, on the
// keyboard road and on the mouse road (roads.h): the right work gives
// q1Da.txt equal to q1a.txt whichever road, the untouched and the wrong work a
// different one. The wizard's last page previews the voucher it builds, in a
// box the learner cannot change.
#include "../support/questionfixture.h"
#include "../support/roads.h"
#include "tbillvoucherform.h"
#include "tloginform.h"
#include "topenaccountingform.h"
#include "tvoucherform.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>

namespace {

class BillVoucherRoads : public SystemQuestion
{
};

// The bill ticked: keyboard, Tab into the grid and Space on its 选择 cell,
// then Tab on; mouse, a click on its check box.
void tickBill(Road road, QTableView *grid)
{
    if (road == Road::Keyboard) {
        ASSERT_TRUE(learner::tabTo(grid));
        learner::press(Qt::Key_Home, Qt::ControlModifier);
        learner::space();
        learner::tab();
        EXPECT_FALSE(grid->hasFocus()) << "Tab stayed in the grid";
    } else {
        clickCheckBox(grid, grid->model()->index(0, 0));
    }
    EXPECT_EQ(grid->model()->index(0, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
}

// billvoucher01: the payable bill's voucher with the summary 采购原材料; the
// wrong work types 采购材料.
TEST_F(BillVoucherRoads, BillVoucher01)
{
    for (const RoadCase &c : kRoadCases) {
        SCOPED_TRACE(traceOf(c));
        start(QStringLiteral("billvoucher01"));
        if (c.road == Road::Mouse) {
            workShown<TBillVoucherForm>([](TBillVoucherForm &wizard) { learner::click(&wizard, u8("取消")); });
            trigger("actCreditCDSVoucher");
        }
        QString preview;
        bool previewReadOnly = false;
        workShown<TBillVoucherForm>([&](TBillVoucherForm &wizard) {
            if (c.work == Work::Untouched) {
                pressButton(c.road, wizard.btnCancel);
                return;
            }
            tickBill(c.road, wizard.billGrid);
            pressButton(c.road, wizard.rzbtbtnNext, Qt::Key_Return);
            fillBox(c.road, wizard.edtVoucherFEXP, c.work == Work::Right ? u8("采购原材料") : u8("采购材料"));
            ASSERT_TRUE(wizard.isVisible()) << "Enter in the summary finished the wizard";
            pressButton(c.road, wizard.rzbtbtnNext, Qt::Key_Space);
            // The preview takes no typing.
            learner::clickInto(wizard.mmopreview, false);
            learner::type(QStringLiteral("x"));
            preview = wizard.mmopreview->toPlainText();
            previewReadOnly = wizard.mmopreview->isReadOnly();
            pressButton(c.road, wizard.btnFinish, Qt::Key_Return);
        });
        if (c.work != Work::Untouched)
            workShown<TvoucherForm>([](TvoucherForm &editor) { learner::click(&editor, QStringLiteral("确定")); });
        trigger("actCreditCDSVoucher");
        if (c.work == Work::Right) {
            EXPECT_EQ(preview.toStdString(), std::string("摘要  采购原材料\n"
                                                         "   借  1403 原材料  20000\n"
                                                         "   借  2221-01 应交增值税  3400\n"
                                                         "       贷  2202 应付账款  23400"));
            EXPECT_TRUE(previewReadOnly);
        }
        finishAndExpectAnswer(c.work == Work::Right);
        TearDown();
        SetUp();
    }
}

// billvoucher01 with the account set closed and opened again first (系统 →
// 关闭帐套, 系统 → 打开帐套): the login proposes the question's own login
// date, the learner takes it, and the voucher is dated on it as the
// question expects.
TEST_F(BillVoucherRoads, BillVoucher01AfterTheAccountSetIsOpenedAgain)
{
    start(QStringLiteral("billvoucher01"));
    learner::activate(form.get());
    learner::clickMenu(form.get(), u8("系统"), u8("关闭帐套"));
    workShown<TopenAccountingForm>([](TopenAccountingForm &chooser) { learner::click(&chooser, u8("确定")); });
    workShown<TloginForm>([](TloginForm &login) {
        EXPECT_EQ(login.DBDateTimeEditEh1->date(), QDate(2025, 1, 15));
        pick(login.RzDBLookupComboBox1, u8("张敏"));
        learner::click(&login, u8("确定"));
    });
    learner::activate(form.get());
    learner::clickMenu(form.get(), u8("系统"), u8("打开帐套"));
    EXPECT_EQ(form->RzStatusPane3->text(), u8("注册日期：2025-01-15"));

    workShown<TBillVoucherForm>([](TBillVoucherForm &wizard) {
        tickBill(Road::Mouse, wizard.billGrid);
        pressButton(Road::Mouse, wizard.rzbtbtnNext);
        fillBox(Road::Mouse, wizard.edtVoucherFEXP, u8("采购原材料"));
        pressButton(Road::Mouse, wizard.btnFinish);
    });
    workShown<TvoucherForm>([](TvoucherForm &editor) { learner::click(&editor, QStringLiteral("确定")); });
    trigger("actCreditCDSVoucher");
    finishAndExpectAnswer(true);
}

} // namespace
