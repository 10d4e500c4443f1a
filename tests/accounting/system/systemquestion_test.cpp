// The shipped account-set, operator and workflow questions worked through
// Dobrelo's real widgets: the right work gives q1Da.txt equal to q1a.txt byte
// for byte, a wrong variant a different one.
#include "questionfixture.h"
#include "tvouchercashierform.h"
#include "tvoucherchargerform.h"
#include "tvouchercheckform.h"
#include "tvouchercheckoutform.h"
#include "tvoucherform.h"
#include "tvouchermanagerform.h"
#include "userforms.h"

namespace {


class OperatorQuestion : public SystemQuestion
{
protected:
    void work(bool modifyLiQiang)
    {
        answerWith<TusermanagementForm>([modifyLiQiang](TusermanagementForm &list) {
            list.NewAct->trigger();
            if (modifyLiQiang) {
                clickRow(list.DBGridEh1, 2);
                list.ModifyAct->trigger();
            }
            list.BtnOut->trigger();
        });
        answerWith<TEditUserForm>([](TEditUserForm &dialog) {
            fillOperator(dialog, "王芳", {u8("应收管理"), u8("应付管理")});
            QTest::mouseClick(dialog.btnOK, Qt::LeftButton);
        });
        if (modifyLiQiang)
            answerWith<TEditUserForm>([](TEditUserForm &dialog) {
                fillOperator(dialog, nullptr, {u8("财务处理"), u8("工资管理")});
                QTest::mouseClick(dialog.btnOK, Qt::LeftButton);
            });
        trigger("actUserManager");
    }
};

TEST_F(OperatorQuestion, RightWorkMatchesAndAMissedChangeDoesNot)
{
    start(QStringLiteral("operator01"));
    work(true);
    finish();
    EXPECT_EQ(file(QStringLiteral("q1Da.txt")), file(QStringLiteral("q1a.txt")));
    EXPECT_TRUE(gbk::decode(file(QStringLiteral("q1a.txt"))).startsWith(u8("操作员及权限=系统管理员：")));
    EXPECT_TRUE(dialogs::testing::messages().isEmpty());

    start(QStringLiteral("operator01"));
    work(false);
    finish();
    EXPECT_NE(file(QStringLiteral("q1Da.txt")), file(QStringLiteral("q1a.txt")));
    EXPECT_TRUE(gbk::decode(file(QStringLiteral("q1Da.txt"))).contains(u8(",李强：财务处理,王芳：应收管理、应付管理")));
}

// workflow01: 记 0003 voided, 0001 and 0002 checked and posted, 0001 signed
// by the cashier, the period closed; a learner who forgets the signature is wrong.
class WorkflowQuestion : public SystemQuestion
{
protected:
    // Picks each row in turn in the list of action and presses its first button.
    template <class Form>
    void stampRows(const char *action, const QList<int> &rows)
    {
        answerWith<Form>([rows](Form &list) {
            for (int row : rows) {
                clickRow(list.DBGridEh1, row);
                list.toolButtons[0]->trigger();
            }
            list.toolButtons[4]->trigger();
        });
        trigger(action);
    }

    void work(bool signCash)
    {
        answerWith<TVoucherManagerForm>([](TVoucherManagerForm &list) {
            clickRow(list.DBGridEh1, 5);
            list.ModifyAct->trigger();
            list.toolButtons[4]->trigger();
        });
        answerWith<TvoucherForm>([](TvoucherForm &editor) {
            QTest::mouseClick(editor.btnZuoFei, Qt::LeftButton);
            QTest::mouseClick(editor.btnOK, Qt::LeftButton);
        });
        trigger("actVoucherManager");
        stampRows<TVoucherCheckForm>("actVoucherCheck", {0, 2});
        if (signCash)
            stampRows<TVoucherCashierForm>("actVoucherCashier", {1});
        stampRows<TVoucherChargerForm>("actVoucherCharger", {0, 2}); // checked lines only are listed
        answerWith<TVoucherCheckoutForm>([](TVoucherCheckoutForm &wizard) {
            QTest::mouseClick(wizard.rzbtbtnNext, Qt::LeftButton);
            QTest::mouseClick(wizard.rzbtbtnNext, Qt::LeftButton);
            QTest::mouseClick(wizard.btnFinish, Qt::LeftButton);
        });
        trigger("actVoucherCheckOut");
    }
};

TEST_F(WorkflowQuestion, RightWorkMatchesAndAMissedSignatureDoesNot)
{
    start(QStringLiteral("workflow01"));
    work(true);
    finish();
    EXPECT_EQ(file(QStringLiteral("q1Da.txt")), file(QStringLiteral("q1a.txt")));
    EXPECT_TRUE(gbk::decode(file(QStringLiteral("q1a.txt"))).startsWith(u8("凭证处理=记-0001：")));
    EXPECT_TRUE(dialogs::testing::messages().isEmpty());

    start(QStringLiteral("workflow01"));
    work(false);
    finish();
    EXPECT_NE(file(QStringLiteral("q1Da.txt")), file(QStringLiteral("q1a.txt")));
    EXPECT_TRUE(gbk::decode(file(QStringLiteral("q1Da.txt"))).contains(u8("记-0001：复核张敏 记账张敏 结账,")));
}

} // namespace
