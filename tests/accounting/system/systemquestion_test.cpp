// The shipped account-set, operator and workflow questions worked through
// Dobrelo's real widgets: the right work gives q1Da.txt equal to q1a.txt byte
// for byte, a wrong variant a different one.
#include "accountbook.h"
#include "../support/questionfixture.h"
#include "tvouchercashierform.h"
#include "tvoucherchargerform.h"
#include "tvouchercheckform.h"
#include "tvouchercheckoutform.h"
#include "tvoucherform.h"
#include "tvouchermanagerform.h"
#include "userforms.h"

#include <QComboBox>
#include <QLabel>

namespace {


// Works the operator01 question through the user list and the operator dialog. `work` queues an
// answer for the list and for each operator dialog it opens, in the order they open. The
// `actUserManager` trigger then shows them.
class OperatorQuestion : public SystemQuestion
{
protected:
    // All answers are queued ahead of `trigger`. The first `TEditUserForm` answer goes to the
    // dialog 新增 opens, and the second, queued only when `modifyLiQiang` is true, goes to the one
    // 修改 opens.
    void work(bool modifyLiQiang)
    {
        answerWith<TusermanagementForm>([modifyLiQiang](TusermanagementForm &list) {
            list.NewAct->trigger();
            if (modifyLiQiang) {
                // Row 2 of the operator grid is 李强, the operator 修改 then edits.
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
                // No name is given, since 修改 keeps an existing operator's name read-only; only the
                // rights are changed.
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
    // The answer file is GBK text, so it is decoded before being compared with the Unicode prefix.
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
        // The answer picks each listed row in turn and stamps it, then presses the list's fifth
        // tool button. Row indices refer to the list as that form shows it.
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
        // The checkout wizard is walked with two 下一步 presses before 完成.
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

// account01: the set made with the wizard, then opened under 张敏; a set
// left in the default year is wrong.
class AccountQuestion : public SystemQuestion
{
protected:
    void chooseAndLogIn(int setRow, const char *operatorName)
    {
        answerWith<TopenAccountingForm>([setRow](TopenAccountingForm &chooser) {
            // A negative `setRow` picks the chooser's last row. With three sets, for example, it
            // clicks row 2, where the newly made set is expected.
            clickRow(chooser.DBGridEh1, setRow < 0 ? chooser.DBGridEh1->model()->rowCount() - 1 : setRow);
            QTest::mouseClick(chooser.Button1, Qt::LeftButton);
        });
        answerWith<TloginForm>([operatorName](TloginForm &login) {
            login.RzDBLookupComboBox1->setCurrentIndex(login.RzDBLookupComboBox1->findText(u8(operatorName)));
            QTest::mouseClick(login.btnOK, Qt::LeftButton);
        });
    }

    void work(int year)
    {
        // These answers are queued before `start` because account01 logs in as the question
        // starts: the first set, 系统管理员.
        chooseAndLogIn(0, "系统管理员");
        start(QStringLiteral("account01"));
        answerWith<TNewAccountBookForm>([year](TNewAccountBookForm &wizard) {
            fillWizard(wizard, {"华兴贸易有限公司", 0, "RMB", "人民币", year, QDate(2025, 1, 1)});
            QTest::mouseClick(wizard.btnFinish, Qt::LeftButton);
        });
        // `actNewAccountBook` shows the wizard, then the chooser and the login. This second pair
        // of answers therefore serves the login that follows the wizard and opens the new set as
        // 张敏.
        chooseAndLogIn(-1, "张敏");
        trigger("actNewAccountBook");
        EXPECT_EQ(form->RzStatusPane1->text(), u8("操作员：张敏"));
        EXPECT_EQ(form->RzStatusPane4->text(), u8("账套名称：华兴贸易有限公司"));
    }
};

TEST_F(AccountQuestion, RightWorkMatchesAndTheDefaultYearDoesNot)
{
    work(2025);
    finish();
    EXPECT_EQ(file(QStringLiteral("q1Da.txt")), file(QStringLiteral("q1a.txt")));
    EXPECT_TRUE(gbk::decode(file(QStringLiteral("q1a.txt"))).contains(u8("登录帐套=华兴贸易有限公司,张敏")));
    EXPECT_TRUE(dialogs::testing::messages().isEmpty());

    // The set store is removed before the second run, so that run starts without the set the first
    // one added.
    QFile::remove(program + QStringLiteral("SOBCDS.cds"));
    // 2014 is the wizard's default year, which the grading treats as wrong.
    work(2014);
    finish();
    EXPECT_NE(file(QStringLiteral("q1Da.txt")), file(QStringLiteral("q1a.txt")));
}

} // namespace
