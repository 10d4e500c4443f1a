// The shipped operator and account-set questions worked the ways a learner
// works them, by key and mouse events on the shown windows: each road gives
// q1Da.txt equal to q1a.txt; a wrong or untouched question does not. The
// windows come on screen through the modal seam; inside them only keys and
// clicks act.
#include "../support/learner.h"
#include "accountbook.h"
#include "userforms.h"

#include <QComboBox>
#include <QListWidget>
#include <QStackedWidget>

namespace {

QCheckBox *right(TEditUserForm &dialog, const char *name)
{
    for (QCheckBox *item : dialog.authorityItems)
        if (item->text() == u8(name))
            return item;
    ADD_FAILURE() << "no right " << name;
    return nullptr;
}

class OperatorRoads : public SystemQuestion
{
protected:
    void SetUp() override
    {
        SystemQuestion::SetUp();
        start(QStringLiteral("operator01"));
    }

    // Opens 用户管理, works it, and closes it with its 关闭.
    void inOperatorList(const std::function<void(TusermanagementForm &)> &work)
    {
        bool worked = false;
        answerWith<TusermanagementForm>([&](TusermanagementForm &list) {
            learner::activate(&list);
            work(list);
            learner::click(&list, u8("关闭"));
            worked = true;
        });
        trigger("actUserManager");
        ASSERT_TRUE(worked);
    }

    // Presses the tool button and works the operator dialog it opens.
    static void inOperatorDialog(TusermanagementForm &list, const char *button,
                                 const std::function<void(TEditUserForm &)> &work)
    {
        bool worked = false;
        answerModal<TEditUserForm>([&](TEditUserForm &dialog) {
            learner::activate(&dialog);
            work(dialog);
            EXPECT_FALSE(dialog.isVisible()) << "the dialog was left open";
            worked = true;
        });
        learner::click(&list, u8(button));
        ASSERT_TRUE(worked) << button;
    }

    void clickLiQiang(TusermanagementForm &list) { clickRow(list.DBGridEh1, 2); }
};

// Keyboard: Enter after the name does not store the operator; the rights are
// reached with Tab and ticked with Space; 确认 is pressed with Enter or Space
// while it has the focus.
TEST_F(OperatorRoads, KeyboardRoadGivesTheExpectedAnswer)
{
    inOperatorList([&](TusermanagementForm &list) {
        inOperatorDialog(list, "新增", [&](TEditUserForm &dialog) {
            learner::clickInto(dialog.UserNameEdt);
            learner::type(u8("王芳"));
            learner::enter();
            EXPECT_TRUE(dialog.isVisible()) << "Enter in the name stored the operator";
            for (const char *name : {"应收管理", "应付管理"}) {
                learner::tabTo(right(dialog, name));
                learner::space();
            }
            learner::tabTo(dialog.btnOK);
            learner::enter();
        });
        clickLiQiang(list);
        inOperatorDialog(list, "修改", [&](TEditUserForm &dialog) {
            EXPECT_EQ(dialog.UserNameEdt->text(), u8("李强"));
            learner::tabTo(right(dialog, "工资管理"));
            learner::space();
            learner::tabTo(dialog.btnOK);
            learner::space();
        });
    });
    finishAndExpectAnswer(true);
}

// Mouse: a dialog opened and cancelled first, the name typed and 确认 clicked
// without Enter, the current row left on the operator changed last.
TEST_F(OperatorRoads, MouseRoadGivesTheExpectedAnswer)
{
    inOperatorList([&](TusermanagementForm &list) {
        inOperatorDialog(list, "新增", [&](TEditUserForm &dialog) {
            learner::clickInto(dialog.UserNameEdt);
            learner::type(u8("王"));
            learner::click(&dialog, u8("放弃"));
        });
        inOperatorDialog(list, "新增", [&](TEditUserForm &dialog) {
            EXPECT_EQ(dialog.UserNameEdt->text(), QString()) << "a new operator starts empty";
            learner::clickInto(dialog.UserNameEdt);
            learner::type(u8("王芳"));
            QTest::mouseClick(right(dialog, "应收管理"), Qt::LeftButton, {}, QPoint(6, 6));
            QTest::mouseClick(right(dialog, "应付管理"), Qt::LeftButton, {}, QPoint(6, 6));
            learner::click(&dialog, u8("确认"));
        });
        clickLiQiang(list);
        inOperatorDialog(list, "修改", [&](TEditUserForm &dialog) {
            QTest::mouseClick(right(dialog, "工资管理"), Qt::LeftButton, {}, QPoint(6, 6));
            learner::click(&dialog, u8("确认"));
        });
    });
    finishAndExpectAnswer(true);
}

// 修改 first, closed with 确认 pressed by Space; then 新增: the dialog opens
// with the focus in the name, so the name typed at once is taken, and the
// rights are ticked with Space.
TEST_F(OperatorRoads, NewAfterAModifyTakesTheNameTypedAtOnce)
{
    inOperatorList([&](TusermanagementForm &list) {
        clickLiQiang(list);
        inOperatorDialog(list, "修改", [&](TEditUserForm &dialog) {
            learner::tabTo(right(dialog, "工资管理"));
            learner::space();
            learner::tabTo(dialog.btnOK);
            learner::space();
        });
        inOperatorDialog(list, "新增", [&](TEditUserForm &dialog) {
            EXPECT_TRUE(dialog.UserNameEdt->hasFocus()) << "the focus is on " << learner::nameOf(QApplication::focusWidget());
            learner::type(u8("王芳"));
            for (const char *name : {"应收管理", "应付管理"}) {
                learner::tabTo(right(dialog, name));
                const bool ticked = right(dialog, name)->isChecked();
                learner::space();
                EXPECT_NE(right(dialog, name)->isChecked(), ticked) << "Space did not tick " << name;
            }
            learner::tabTo(dialog.btnOK);
            learner::enter();
        });
    });
    finishAndExpectAnswer(true);
}

// 王芳 added twice is refused the second time with the reason, and stays one
// row; an untouched question and a missed right are graded wrong.
TEST_F(OperatorRoads, SecondOperatorOfTheSameNameIsRefusedAndWrongWorkDiffers)
{
    inOperatorList([&](TusermanagementForm &list) {
        for (int attempt = 0; attempt < 2; ++attempt)
            inOperatorDialog(list, "新增", [&](TEditUserForm &dialog) {
                learner::clickInto(dialog.UserNameEdt);
                learner::type(u8("王芳"));
                QTest::mouseClick(right(dialog, "应收管理"), Qt::LeftButton, {}, QPoint(6, 6));
                if (attempt == 1)
                    dialogs::testing::queueAnswer(dialogs::IDOK); // the name is taken
                learner::click(&dialog, u8("确认"));
                if (attempt == 1) {
                    EXPECT_TRUE(dialog.isVisible());
                    learner::click(&dialog, u8("放弃"));
                }
            });
    });
    EXPECT_EQ(dialogs::testing::messages(), QStringList{u8("操作员“王芳”已经存在，操作员名不能重复。")});
    dialogs::testing::clear();
    EXPECT_EQ(dm->UserManagerCDS->recordCount(), 4);
    finishAndExpectAnswer(false);

    start(QStringLiteral("operator01"));
    finishAndExpectAnswer(false);
}

// Goes on to the next step with 下一步, by Tab and Enter or by a click.
void nextStep(TNewAccountBookForm &wizard, bool byKeyboard)
{
    const int page = wizard.RzPageControl1->currentIndex();
    if (byKeyboard) {
        learner::tabTo(wizard.rzbtbtnNext);
        learner::enter();
    } else {
        learner::click(&wizard, u8("下一步"));
    }
    EXPECT_EQ(wizard.RzPageControl1->currentIndex(), page + 1);
}

class AccountRoads : public SystemQuestion
{
protected:
    void SetUp() override
    {
        SystemQuestion::SetUp();
        // The question's own login at start: the first set, the manager.
        answerWith<TopenAccountingForm>([](TopenAccountingForm &chooser) {
            learner::activate(&chooser);
            learner::click(&chooser, u8("确定"));
        });
        answerWith<TloginForm>([](TloginForm &login) {
            learner::activate(&login);
            learner::click(&login, u8("确定"));
        });
        start(QStringLiteral("account01"));
    }

    // Runs 新建帐套 with the wizard worked by work, then opens the new set
    // as 张敏 in the chooser and the login that follow.
    void newAccountBook(const std::function<void(TNewAccountBookForm &)> &work)
    {
        bool worked = false;
        answerWith<TNewAccountBookForm>([&](TNewAccountBookForm &wizard) {
            learner::activate(&wizard);
            work(wizard);
            worked = true;
        });
        answerWith<TopenAccountingForm>([](TopenAccountingForm &chooser) {
            learner::activate(&chooser);
            clickRow(chooser.DBGridEh1, chooser.DBGridEh1->model()->rowCount() - 1);
            learner::click(&chooser, u8("确定"));
        });
        answerWith<TloginForm>([](TloginForm &login) {
            learner::activate(&login);
            QComboBox *names = login.RzDBLookupComboBox1;
            // The list is opened with a click and the name typed into it.
            QTest::mouseClick(names, Qt::LeftButton, {}, names->rect().center());
            QAbstractItemView *view = names->view();
            ASSERT_TRUE(learner::waitUntil([view] { return view->isVisible(); }));
            learner::type(u8("张敏"));
            learner::enter();
            EXPECT_TRUE(learner::waitUntil([view] { return !view->isVisible(); }));
            EXPECT_EQ(names->currentText(), u8("张敏"));
            learner::click(&login, u8("确定"));
        });
        trigger("actNewAccountBook");
        ASSERT_TRUE(worked);
    }


};

// Keyboard: Enter in 新建帐套名称 neither finishes nor leaves the first page;
// the steps are walked with Tab and Enter, the standard chosen with the arrow
// keys, the year and the start date typed as they are written.
TEST_F(AccountRoads, KeyboardRoadGivesTheExpectedAnswers)
{
    newAccountBook([](TNewAccountBookForm &wizard) {
        learner::clickInto(wizard.edtSOBName);
        learner::type(u8("华兴贸易有限公司"));
        learner::enter();
        ASSERT_TRUE(wizard.isVisible()) << "Enter in the name finished the wizard";
        EXPECT_EQ(wizard.RzPageControl1->currentIndex(), 0);
        // One Tab from the name reaches 下一步 (上一步 is greyed on the first
        // step), never 完成; Space presses it.
        learner::tab();
        ASSERT_EQ(QApplication::focusWidget(), wizard.rzbtbtnNext);
        learner::space();
        ASSERT_TRUE(wizard.isVisible()) << "Tab and Space from the name finished the wizard";
        EXPECT_EQ(wizard.RzPageControl1->currentIndex(), 1);
        learner::tabTo(wizard.lstAccountingStandard);
        learner::press(Qt::Key_Home);
        EXPECT_EQ(wizard.lstAccountingStandard->currentRow(), 0);
        nextStep(wizard, true);
        nextStep(wizard, true);
        learner::tabTo(wizard.edtStandardCoinCode);
        learner::type(QStringLiteral("RMB"));
        learner::tab();
        learner::type(u8("人民币"));
        nextStep(wizard, true);
        learner::tabTo(wizard.seAccountingYear);
        learner::press(Qt::Key_A, Qt::ControlModifier);
        learner::type(QStringLiteral("2025"));
        learner::tabTo(wizard.dtpStartDate);
        learner::type(QStringLiteral("2025-01-01"));
        learner::tabTo(wizard.btnFinish);
        EXPECT_EQ(wizard.dtpStartDate->date(), QDate(2025, 1, 1));
        learner::enter();
        EXPECT_FALSE(wizard.isVisible());
    });
    finishAndExpectAnswer(true);
}

// The button row reads 上一步 下一步 完成 取消 from left to right, and Tab
// walks it in that order.
TEST_F(AccountRoads, ButtonsTabInTheOrderTheRowShows)
{
    answerWith<TNewAccountBookForm>([](TNewAccountBookForm &wizard) {
        learner::activate(&wizard);
        learner::clickInto(wizard.edtSOBName);
        learner::type(u8("华兴贸易有限公司"));
        learner::click(&wizard, u8("下一步"));
        const QList<QWidget *> row{wizard.rzbtbtnPre, wizard.rzbtbtnNext, wizard.btnFinish, wizard.btnCancel};
        for (qsizetype i = 1; i < row.size(); ++i)
            EXPECT_LT(row[i - 1]->mapTo(&wizard, QPoint()).x(), row[i]->mapTo(&wizard, QPoint()).x())
                << row[i]->property("text").toString().toStdString();
        learner::tabTo(wizard.rzbtbtnPre);
        for (qsizetype i = 1; i < row.size(); ++i) {
            learner::tab();
            EXPECT_EQ(QApplication::focusWidget(), row[i]) << row[i]->property("text").toString().toStdString();
        }
        learner::click(&wizard, u8("取消"));
        EXPECT_FALSE(wizard.isVisible());
    });
    trigger("actNewAccountBook");
    EXPECT_EQ(dm->SOBCDS->recordCount(), 0);
}

// Mouse: every value typed and 下一步 / 完成 clicked without Enter.
void workWithMouse(TNewAccountBookForm &wizard)
{
    nextStep(wizard, false);
    QListWidget *standards = wizard.lstAccountingStandard;
    QTest::mouseClick(standards->viewport(), Qt::LeftButton, {},
                      standards->visualItemRect(standards->item(0)).center());
    nextStep(wizard, false);
    nextStep(wizard, false);
    learner::clickInto(wizard.edtStandardCoinCode);
    learner::type(QStringLiteral("RMB"));
    learner::clickInto(wizard.edtStandardCoin);
    learner::type(u8("人民币"));
    nextStep(wizard, false);
    QLineEdit *year = wizard.seAccountingYear->findChild<QLineEdit *>();
    QTest::mouseDClick(year, Qt::LeftButton, {}, year->rect().center());
    learner::type(QStringLiteral("2025"));
    QLineEdit *start = wizard.dtpStartDate->findChild<QLineEdit *>();
    QTest::mouseClick(start, Qt::LeftButton, {}, QPoint(4, start->height() / 2));
    learner::type(QStringLiteral("2025-01-01"));
    learner::click(&wizard, u8("完成"));
    EXPECT_EQ(wizard.dtpStartDate->date(), QDate(2025, 1, 1));
    EXPECT_FALSE(wizard.isVisible());
}

TEST_F(AccountRoads, MouseRoadGivesTheExpectedAnswers)
{
    newAccountBook([](TNewAccountBookForm &wizard) {
        learner::clickInto(wizard.edtSOBName);
        learner::type(u8("华兴贸易有限公司"));
        workWithMouse(wizard);
    });
    finishAndExpectAnswer(true);
}

// The wizard opened, a name typed and 取消 clicked on the second page stores
// nothing and leaves 新建帐套 offered; opened again, it shows what was typed,
// and the work done then is graded right.
TEST_F(AccountRoads, WizardCancelledFirstThenDoneGivesTheExpectedAnswers)
{
    answerWith<TNewAccountBookForm>([](TNewAccountBookForm &wizard) {
        learner::activate(&wizard);
        learner::clickInto(wizard.edtSOBName);
        learner::type(u8("华兴贸易有限公司"));
        learner::click(&wizard, u8("下一步"));
        learner::click(&wizard, u8("取消"));
        EXPECT_FALSE(wizard.isVisible());
    });
    trigger("actNewAccountBook");
    EXPECT_EQ(dm->SOBCDS->recordCount(), 0);
    EXPECT_TRUE(form->action(QStringLiteral("actNewAccountBook"))->isEnabled());
    newAccountBook([](TNewAccountBookForm &wizard) {
        while (wizard.RzPageControl1->currentIndex() > 0 && wizard.rzbtbtnPre->isEnabled())
            learner::click(&wizard, u8("上一步"));
        ASSERT_EQ(wizard.RzPageControl1->currentIndex(), 0);
        EXPECT_EQ(wizard.edtSOBName->text(), u8("华兴贸易有限公司"));
        workWithMouse(wizard);
    });
    finishAndExpectAnswer(true);
}

// A name longer than the set names hold (30 GBK bytes) cannot be typed: what
// the box shows is what the chooser and the login show and what the check
// for a taken name compares. The default year is graded wrong.
TEST_F(AccountRoads, OverlongNameIsHeldAtTypingAndTheDefaultYearDiffers)
{
    newAccountBook([](TNewAccountBookForm &wizard) {
        learner::clickInto(wizard.edtSOBName);
        for (const QChar c : u8("华兴贸易有限公司华兴贸易有限公司"))
            learner::type(QString(c));
        EXPECT_EQ(wizard.edtSOBName->text(), u8("华兴贸易有限公司华兴贸易有限公")) << "thirty bytes";
        QTest::mouseDClick(wizard.edtSOBName, Qt::LeftButton, {}, wizard.edtSOBName->rect().center());
        learner::press(Qt::Key_A, Qt::ControlModifier);
        learner::type(u8("华兴贸易有限公司"));
        nextStep(wizard, false);
        QListWidget *standards = wizard.lstAccountingStandard;
        QTest::mouseClick(standards->viewport(), Qt::LeftButton, {},
                          standards->visualItemRect(standards->item(0)).center());
        nextStep(wizard, false);
        nextStep(wizard, false);
        learner::clickInto(wizard.edtStandardCoinCode);
        learner::type(QStringLiteral("RMB"));
        learner::clickInto(wizard.edtStandardCoin);
        learner::type(u8("人民币"));
        learner::click(&wizard, u8("完成"));
    });
    finishAndExpectAnswer(false);
    EXPECT_TRUE(gbk::decode(file(QStringLiteral("q1Da.txt"))).contains(u8("登录帐套=华兴贸易有限公司,张敏")));
}

} // namespace
