// The chooser, the login dialog, the operator list and the operator dialog
// through Dobrelo's main window and their own widgets.
#include "../support/questionfixture.h"
#include "rightscolourdelegate.h"
#include "userforms.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QTableView>

namespace {

const char *const kLoginConfig = "Step=1\r\nNeedLogin=1\r\nactUserManager=1\r\nUserManagerCDS=UserManagerCDS.cds\r\n";

class SystemForms : public SystemQuestion
{
protected:
    void startWithLogin() { start(QStringLiteral("operator01"), QString::fromLatin1(kLoginConfig)); }

    void chooseAccountSet(int row)
    {
        answerWith<TopenAccountingForm>([row](TopenAccountingForm &chooser) {
            clickRow(chooser.DBGridEh1, row);
            QTest::mouseClick(chooser.Button1, Qt::LeftButton);
        });
    }

    // The login dialog: today's date is offered; the operator is picked and a
    // password typed; ok presses 确定, otherwise 放弃.
    void logIn(const char *operatorName, bool ok)
    {
        answerWith<TloginForm>([operatorName, ok](TloginForm &dialog) {
            EXPECT_EQ(dialog.DBDateTimeEditEh1->date(), QDate::currentDate());
            EXPECT_EQ(dialog.DBDateTimeEditEh1->displayFormat(), QStringLiteral("yyyy-MM-dd"));
            EXPECT_EQ(dialog.RzDBLookupComboBox1->count(), 3); // the data module's operator list
            dialog.RzDBLookupComboBox1->setCurrentIndex(dialog.RzDBLookupComboBox1->findText(u8(operatorName)));
            QTest::keyClicks(dialog.edtPassword, QStringLiteral("anything"));
            QTest::mouseClick(ok ? dialog.btnOK : dialog.btnCancel, Qt::LeftButton);
        });
    }

    int loginRows() const { return dm->LoginCDS->recordCount(); }
};

TEST_F(SystemForms, LoginFillsTheStatusBarFromTheChosenSetAndOperator)
{
    chooseAccountSet(1);
    logIn("张敏", true);
    startWithLogin();
    EXPECT_EQ(form->RzStatusPane1->text(), u8("操作员：张敏"));
    EXPECT_EQ(form->RzStatusPane4->text(), u8("账套名称：上海明达科技有限公司"));
    EXPECT_EQ(form->RzStatusPane3->text(), u8("注册日期：") + QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    EXPECT_EQ(loginRows(), 1);
    EXPECT_EQ(dm->LoginCDS->state(), ClientDataSet::State::Browse);
    EXPECT_TRUE(dialogs::testing::messages().isEmpty());
}

// 放弃 takes the showing's row back, so that repeated logins leave one row
// per completed login; the chooser's 放弃 ends the sequence with 2.
TEST_F(SystemForms, CancelledLoginsLeaveNoRowsAndCompletedOnesOneEach)
{
    chooseAccountSet(0);
    logIn("李强", false);
    startWithLogin();
    EXPECT_EQ(loginRows(), 0);
    EXPECT_EQ(dm->LoginCDS->state(), ClientDataSet::State::Browse);
    EXPECT_EQ(form->RzStatusPane1->text(), u8("操作员："));

    // The chooser cancelled through its close box: no login dialog.
    answerWith<TopenAccountingForm>([](TopenAccountingForm &chooser) { chooser.reject(); });
    form->N10Click();
    EXPECT_EQ(dialogs::testing::shown().size(), 3);

    chooseAccountSet(0);
    logIn("李强", true);
    form->N10Click();
    chooseAccountSet(1);
    logIn("系统管理员", true);
    form->N10Click();
    EXPECT_EQ(loginRows(), 2);
    EXPECT_EQ(form->RzStatusPane1->text(), u8("操作员：系统管理员"));
    EXPECT_EQ(form->RzStatusPane4->text(), u8("账套名称：上海明达科技有限公司"));
}

TEST(RightsColours, ForbiddenRedAllowedGreenOthersUnchanged)
{
    EXPECT_EQ(RightsColourDelegate::cellColour(u8("禁止")), QColor(255, 0, 0));
    EXPECT_EQ(RightsColourDelegate::cellColour(u8("允许")), QColor(0, 0x80, 0));
    for (const char *other : {"张敏", "", "允许 ", "禁"})
        EXPECT_FALSE(RightsColourDelegate::cellColour(u8(other)).isValid()) << other;
}

// 新增 shows an empty operator; 确认 stores the name and a right per item,
// 放弃 stores nothing. 修改 shows the operator and writes back only the rights.
TEST_F(SystemForms, NewAndModifiedOperatorsThroughTheirDialog)
{
    start(QStringLiteral("operator01"));
    ClientDataSet &users = *dm->UserManagerCDS;
    answerWith<TusermanagementForm>([](TusermanagementForm &list) {
        list.NewAct->trigger();
        list.NewAct->trigger();
        clickRow(list.DBGridEh1, 1);
        list.ModifyAct->trigger();
        list.BtnOut->trigger();
    });
    answerWith<TEditUserForm>([](TEditUserForm &dialog) {
        EXPECT_EQ(dialog.UserNameEdt->text(), QString());
        for (QCheckBox *item : dialog.authorityItems)
            EXPECT_FALSE(item->isChecked()) << item->text().toStdString();
        fillOperator(dialog, "赵六", {});
        QTest::mouseClick(dialog.btnOK, Qt::LeftButton);
    });
    answerWith<TEditUserForm>([](TEditUserForm &dialog) {
        fillOperator(dialog, "钱七", {u8("系统管理")});
        QTest::mouseClick(dialog.btnCancel, Qt::LeftButton);
    });
    answerWith<TEditUserForm>([](TEditUserForm &dialog) {
        EXPECT_EQ(dialog.UserNameEdt->text(), u8("张敏"));
        EXPECT_EQ(dialog.UserPsEdt->echoMode(), QLineEdit::Password);
        QStringList checked;
        for (QCheckBox *item : dialog.authorityItems)
            if (item->isChecked())
                checked << item->text();
        EXPECT_EQ(checked, (QStringList{u8("基础编码"), u8("财务处理")}));
        fillOperator(dialog, "改名", {u8("财务处理"), u8("固定资产")});
        QTest::mouseClick(dialog.btnOK, Qt::LeftButton);
    });
    form->actUserManagerExecute();

    const QString no = u8("禁止"), yes = u8("允许");
    ASSERT_EQ(users.recordCount(), 4);
    EXPECT_EQ(users.valueAt(3, users.findField(QStringLiteral("UserName"))).toString(), u8("赵六"));
    EXPECT_EQ(rightsAt(users, 3), QStringList(7, no));
    EXPECT_EQ(users.valueAt(1, users.findField(QStringLiteral("UserName"))).toString(), u8("张敏"));
    EXPECT_EQ(rightsAt(users, 1), (QStringList{no, no, yes, no, no, no, yes}));
    EXPECT_EQ(users.state(), ClientDataSet::State::Browse);
    EXPECT_TRUE(dialogs::testing::messages().isEmpty());
}

// A new operator's name is required, unique and no longer than its field
// (in GBK bytes); a refused name keeps the dialog open and says why. An
// operator's name cannot be changed, so 修改 shows it read-only. The 查找 box
// finds nothing and is not offered.
TEST_F(SystemForms, OperatorNamesAreRequiredUniqueAndFitTheirField)
{
    start(QStringLiteral("operator01"));
    ClientDataSet &users = *dm->UserManagerCDS;
    const int before = users.recordCount();
    answerWith<TusermanagementForm>([](TusermanagementForm &list) {
        EXPECT_FALSE(list.edtSearch->isEnabled());
        list.NewAct->trigger();
        list.NewAct->trigger();
        clickRow(list.DBGridEh1, 1);
        list.ModifyAct->trigger();
        list.BtnOut->trigger();
    });
    answerWith<TEditUserForm>([](TEditUserForm &dialog) {
        dialogs::testing::queueAnswer(dialogs::IDOK); // no name
        QTest::mouseClick(dialog.btnOK, Qt::LeftButton);
        EXPECT_TRUE(dialog.isVisible()) << "an empty name was accepted";
        fillOperator(dialog, "张敏", {u8("系统管理")});
        dialogs::testing::queueAnswer(dialogs::IDOK); // a taken name
        QTest::mouseClick(dialog.btnOK, Qt::LeftButton);
        EXPECT_TRUE(dialog.isVisible()) << "a taken name was accepted";
        QTest::mouseClick(dialog.btnCancel, Qt::LeftButton);
    });
    answerWith<TEditUserForm>([](TEditUserForm &dialog) {
        dialog.UserNameEdt->setFocus();
        for (const QChar c : u8("一二三四五六"))
            QTest::sendKeyEvent(QTest::Click, dialog.UserNameEdt, Qt::Key_unknown, QString(c), Qt::NoModifier);
        EXPECT_EQ(dialog.UserNameEdt->text(), u8("一二三四五")) << "ten bytes fit the field";
        QTest::mouseClick(dialog.btnOK, Qt::LeftButton);
    });
    answerWith<TEditUserForm>([](TEditUserForm &dialog) {
        EXPECT_EQ(dialog.UserNameEdt->text(), u8("张敏"));
        EXPECT_TRUE(dialog.UserNameEdt->isReadOnly());
        QTest::mouseClick(dialog.btnOK, Qt::LeftButton);
    });
    form->actUserManagerExecute();

    EXPECT_EQ(dialogs::testing::messages(),
              (QStringList{u8("请输入操作员名。"), u8("操作员“张敏”已经存在，操作员名不能重复。")}));
    ASSERT_EQ(users.recordCount(), before + 1);
    EXPECT_EQ(users.valueAt(before, users.findField(QStringLiteral("UserName"))).toString(), u8("一二三四五"));
    EXPECT_EQ(users.state(), ClientDataSet::State::Browse);
}

// Without an operator list (the question names no file) 新增 and 修改 have
// nothing to work on; before the main window allows them they do nothing.
TEST_F(SystemForms, NoOperatorListOrNoPermissionDoesNothing)
{
    start(QStringLiteral("voucher01"), QStringLiteral("Step=0\r\nNeedLogin=0\r\nactUserManager=1\r\nloginname=a\r\nuserloginDate=2025-01-01\r\n"));
    ASSERT_FALSE(dm->UserManagerCDS->active());
    answerWith<TusermanagementForm>([](TusermanagementForm &list) {
        list.NewAct->trigger();
        list.ModifyAct->trigger();
        list.BtnOut->trigger();
    });
    form->actUserManagerExecute();
    EXPECT_EQ(dialogs::testing::shown().size(), 1); // the list only, no operator dialog
    EXPECT_TRUE(dialogs::testing::messages().isEmpty());

    dm->UserManagerCDS->createDataSet();
    TusermanagementForm list(dm.get(), form.get());
    list.NewActExecute();
    list.ModifyActExecute();
    EXPECT_EQ(dialogs::testing::shown().size(), 1);
    EXPECT_EQ(dm->UserManagerCDS->recordCount(), 0);
}

} // namespace
