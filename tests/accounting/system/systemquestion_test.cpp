// The shipped account-set, operator and workflow questions worked through
// Dobrelo's real widgets: the right work gives q1Da.txt equal to q1a.txt byte
// for byte, a wrong variant a different one.
#include "questionfixture.h"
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

} // namespace
