// The chart of accounts: the category buttons filter the shared dataset and
// the filter outlives the list; a new account's direction and auxiliary
// accounting come from the dialog's radio buttons and check boxes.
#include "../support/modalanswer.h"
#include "clientdataset.h"
#include "dialogs.h"
#include "masterentity.h"
#include "masterlistfactory.h"
#include "taccountsubform.h"
#include "tdm.h"
#include "tmastereditform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>
#include "utf8text.h"

namespace {

// The fixture finds the master entity whose list class is TAccountSUBForm, builds that form over
// its own TDM and shows it, so each test starts from 158 accounts with 全部 pressed.
class AccountSUB : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Dialogs go to the test recorder, and clear() drops answers and messages left by an
        // earlier test, so message checks see only this test's boxes.
        dialogs::testing::enable();
        dialogs::testing::clear();
        // If several entities match, the last one wins because reset replaces the form; if none
        // does, form stays empty and the assert stops the test.
        for (const MasterEntity &entity : masterentities::all())
            if (entity.listClass == QLatin1String("TAccountSUBForm"))
                form.reset(static_cast<TAccountSUBForm *>(createMasterListForm(&dm, entity, nullptr)));
        ASSERT_TRUE(form);
        // Shown so that mouse clicks on the category buttons and the toolbar reach real widgets.
        form->show();
    }

    // 新增 with the account's inputs; checks: which of 单位, 部门, 职员 are ticked.
    void addAccount(const char *code, const char *title, const char *category, bool credit,
                    std::array<bool, 3> checks)
    {
        // The answer is queued before NewAct is triggered, because the edit dialog runs modally
        // and only the queued callback can fill it in before the trigger returns.
        answerModal<TMasterEditForm>([&](TMasterEditForm &edit) {
            // Each line edit is cleared, then the code and title are sent one character at a time
            // as key events, so the editors' own input handling applies as it would for a learner.
            for (auto [name, text] : {std::pair{"edtSubNo", code}, std::pair{"edtSubTitle", title}}) {
                auto *line = edit.findChild<QLineEdit *>(QString::fromUtf8(name));
                line->clear();
                for (const QChar c : s(text))
                    QTest::sendKeyEvent(QTest::Click, line, Qt::Key_unknown, QString(c), Qt::NoModifier);
            }
            auto *categories = edit.findChild<QComboBox *>(QStringLiteral("cbbSubCategory"));
            categories->setCurrentIndex(categories->findText(s(category)));
            const QList<QRadioButton *> directions =
                edit.findChild<QWidget *>(QStringLiteral("rzrdgrpBalanceDirection"))->findChildren<QRadioButton *>();
            // Index 0 is the debit direction and index 1 the credit one, as the 借/贷 check in the
            // second test shows.
            directions.at(credit ? 1 : 0)->click();
            // rzchckbxAC1 to AC3 take checks[0] to checks[2] in order.
            for (int i = 0; i < 3; ++i)
                edit.findChild<QCheckBox *>(QStringLiteral("rzchckbxAC%1").arg(i + 1))->setChecked(checks[i]);
            QTest::mouseClick(edit.btnOK, Qt::LeftButton);
        });
        form->NewAct->trigger();
    }

    // Tags are 1-based: tag 1 is 全部 and tags 2 to 7 are the categories, hence tag - 1.
    void press(int tag) { QTest::mouseClick(form->categoryButtons.at(tag - 1), Qt::LeftButton); }

    // dm is declared before form, so it is built first and destroyed after the form that was built
    // over it.
    TDM dm;
    std::unique_ptr<TAccountSUBForm> form;
};

TEST_F(AccountSUB, CategoryButtonsFilterTheSharedDatasetAndStayPressed)
{
    struct Case {
        int tag;
        const char *caption;
        int rows;
        const char *filter;
    };
    // The category counts add up, 66+38+5+7+7+35 = 158, and 全部 comes last so the loop ends
    // unfiltered.
    const Case cases[] = {
        {2, "资产", 66, "SubCategory='资产'"}, {3, "负债", 38, "SubCategory='负债'"},
        {4, "共同", 5, "SubCategory='共同'"},  {5, "权益", 7, "SubCategory='权益'"},
        {6, "成本", 7, "SubCategory='成本'"},  {7, "损益", 35, "SubCategory='损益'"},
        {1, "全部", 158, nullptr},
    };
    ClientDataSet *accounts = dm.AccountSUBCDS;
    EXPECT_TRUE(form->categoryButtons.at(0)->isChecked());
    EXPECT_EQ(accounts->recordCount(), 158);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.caption);
        QToolButton *button = form->categoryButtons.at(c.tag - 1);
        EXPECT_EQ(button->text(), s(c.caption));
        press(c.tag);
        EXPECT_TRUE(button->isChecked());
        EXPECT_EQ(accounts->recordCount(), c.rows);
        EXPECT_EQ(form->DBGridEh1->model()->rowCount(), c.rows);
        // 全部 clears the filter rather than setting an empty one, so filtered() is false only for
        // that case.
        EXPECT_EQ(accounts->filtered(), c.filter != nullptr);
        if (c.filter) {
            EXPECT_EQ(accounts->filter(), s(c.filter));
        }
    }
    // Closing the list leaves the filter in force for everyone else.
    press(3);
    // BtnOut only hides the form; the dataset belongs to dm, so the 负债 filter and its 38 rows stay
    // in force.
    QTest::mouseClick(form->toolBar->widgetForAction(form->BtnOut), Qt::LeftButton);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(accounts->recordCount(), 38);
    EXPECT_TRUE(form->categoryButtons.at(2)->isChecked());
}

TEST_F(AccountSUB, NewAccountTakesDirectionAndAuxiliaryAccountingAndFollowsTheFilter)
{
    struct Case {
        std::array<bool, 3> checks;
        const char *ac;
    };
    const Case cases[] = {
        {{false, false, false}, ""},     {{true, false, false}, "单位"},       {{false, true, false}, "部门"},
        {{false, false, true}, "职员"},  {{true, true, false}, "单位 部门"},   {{true, false, true}, "单位 职员"},
        {{false, true, true}, "部门 职员"}, {{true, true, true}, "单位 部门 职员"},
    };
    ClientDataSet *accounts = dm.AccountSUBCDS;
    // n numbers the codes 1221-01 to 1221-08 and makes even cases credit (贷) and odd ones debit
    // (借).
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.ac);
        const QString code = QStringLiteral("1221-0%1").arg(++n);
        addAccount(code.toUtf8().constData(), "职工借款", "资产", n % 2 == 0, c.checks);
        // locate finds the new record and makes it current, so the field reads below read that
        // account.
        ASSERT_TRUE(accounts->locate(QStringLiteral("SubNo"), {code}));
        EXPECT_EQ(accounts->fieldByName(QStringLiteral("AC")).asString(), s(c.ac));
        EXPECT_EQ(accounts->fieldByName(QStringLiteral("SubCategory")).asString(), s("资产"));
        // addAccount never sets the nature, so 其他 is what the dialog stores when nothing is
        // chosen.
        EXPECT_EQ(accounts->fieldByName(QStringLiteral("SubNature")).asString(), s("其他"));
        EXPECT_EQ(accounts->fieldByName(QStringLiteral("BalanceDirection")).asString(), n % 2 == 0 ? s("贷") : s("借"));
    }
    // The loop ran under 全部, so all eight new accounts add to the 158.
    EXPECT_EQ(accounts->recordCount(), 158 + 8);

    // Under 负债 a new 资产 account is posted but not shown; 资产 and 全部 show it.
    press(3);
    addAccount("1221-09", "备用金", "资产", false, {false, false, false});
    // Under 负债 the count stays 38: the asset account is posted but filtered out, so locate fails.
    EXPECT_EQ(accounts->recordCount(), 38);
    EXPECT_FALSE(accounts->locate(QStringLiteral("SubNo"), {QStringLiteral("1221-09")}));
    press(2);
    // 66 assets, plus eight from the loop, plus 1221-09.
    EXPECT_EQ(accounts->recordCount(), 66 + 9);
    EXPECT_TRUE(accounts->locate(QStringLiteral("SubNo"), {QStringLiteral("1221-09")}));
    press(1);
    EXPECT_EQ(accounts->recordCount(), 158 + 9);
    // No recorded message means none of the nine posts raised an error.
    EXPECT_TRUE(dialogs::testing::messages().isEmpty());
}

} // namespace
