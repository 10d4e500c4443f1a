// The new-account-set wizard and the work after it, through Dobrelo's main
// window on the shipped account-set question (which starts with a login).
#include "accountbook.h"
#include "userforms.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QTreeWidget>

namespace {

class AccountBook : public SystemQuestion
{
protected:
    void SetUp() override
    {
        SystemQuestion::SetUp();
        answerWith<TopenAccountingForm>([](TopenAccountingForm &chooser) {
            QTest::mouseClick(chooser.Button1, Qt::LeftButton);
        });
        answerWith<TloginForm>([](TloginForm &login) {
            login.RzDBLookupComboBox1->setCurrentIndex(0);
            QTest::mouseClick(login.btnOK, Qt::LeftButton);
        });
        start(QStringLiteral("account01"));
    }

    void runWizard(std::function<void(TNewAccountBookForm &)> work)
    {
        answerWith<TNewAccountBookForm>(std::move(work));
        trigger("actNewAccountBook");
    }

    QStringList setNames()
    {
        QStringList names;
        ClientDataSet &sets = *dm->AccountingCDS;
        for (int row = 0; row < sets.recordCount(); ++row)
            names << sets.valueAt(row, 0).toString();
        return names;
    }
};

TEST_F(AccountBook, ChartTreeAndPeriodsFollowTheYear)
{
    dm->AccountSUBCDS->setFilter(QStringLiteral("SubCategory='负债'"));
    dm->AccountSUBCDS->setFiltered(true);
    const int liabilities = dm->AccountSUBCDS->recordCount();
    runWizard([](TNewAccountBookForm &wizard) {
        EXPECT_EQ(wizard.RzPageControl1->currentIndex(), 0);
        EXPECT_FALSE(wizard.rzbtbtnPre->isEnabled());
        EXPECT_EQ(wizard.lstAccountingStandard->currentRow(), 1);
        QTreeWidget *tree = wizard.RzTreeView1;
        ASSERT_EQ(tree->topLevelItemCount(), 6);
        QStringList categories;
        for (int i = 0; i < 6; ++i)
            categories << tree->topLevelItem(i)->text(0);
        EXPECT_EQ(categories, (QStringList{u8("资产"), u8("负债"), u8("共同"), u8("权益"), u8("成本"), u8("损益")}));
        EXPECT_TRUE(tree->topLevelItem(0)->isExpanded());
        // The chart is the one every set gets: the choice that would make another is greyed.
        EXPECT_TRUE(wizard.chkPreset->isChecked());
        EXPECT_FALSE(wizard.chkPreset->isEnabled());
        EXPECT_EQ(tree->currentItem(), tree->topLevelItem(0));
        QTreeWidgetItem *profit = tree->topLevelItem(5);
        ASSERT_EQ(profit->childCount(), 35);
        EXPECT_EQ(profit->child(0)->text(0), u8("6001 主营业务收入"));
        EXPECT_EQ(profit->child(34)->text(0), u8("6901 以前年度损益调整"));

        ASSERT_EQ(wizard.ListView1->topLevelItemCount(), 12);
        EXPECT_EQ(wizard.ListView1->topLevelItem(1)->text(2), QStringLiteral("2014-02-28"));
        wizard.seAccountingYear->setValue(2016);
        EXPECT_EQ(wizard.edtBegingDate->text(), QStringLiteral("2016-01-01"));
        EXPECT_EQ(wizard.edtEndDate->text(), QStringLiteral("2016-12-31"));
        EXPECT_EQ(wizard.ListView1->topLevelItem(1)->text(1), QStringLiteral("2016-02-01"));
        EXPECT_EQ(wizard.ListView1->topLevelItem(1)->text(2), QStringLiteral("2016-02-29"));
        EXPECT_EQ(wizard.ListView1->topLevelItem(11)->text(0), QStringLiteral("12"));
        EXPECT_EQ(wizard.seAccountingYear->minimum(), 2010);
        EXPECT_EQ(wizard.seAccountingYear->maximum(), 2050);
        wizard.reject();
    });
    // The chart's filter is as it was.
    EXPECT_TRUE(dm->AccountSUBCDS->filtered());
    EXPECT_EQ(dm->AccountSUBCDS->filter(), QStringLiteral("SubCategory='负债'"));
    EXPECT_EQ(dm->AccountSUBCDS->recordCount(), liabilities);
}

// A taken name is refused on the first page and by 完成, with the reason;
// 取消 with a name typed stores nothing; an empty name makes 完成 a cancel.
TEST_F(AccountBook, OnlyFinishWithANewNameStoresASet)
{
    const QStringList before = setNames();
    runWizard([](TNewAccountBookForm &wizard) {
        typeInto(wizard.edtSOBName, u8("北京恒远商贸有限公司"));
        dialogs::testing::queueAnswer(dialogs::IDOK); // the name is taken
        QTest::mouseClick(wizard.rzbtbtnNext, Qt::LeftButton);
        EXPECT_EQ(wizard.RzPageControl1->currentIndex(), 0);
        dialogs::testing::queueAnswer(dialogs::IDOK); // and still taken
        QTest::mouseClick(wizard.btnFinish, Qt::LeftButton);
        EXPECT_TRUE(wizard.isVisible());
        typeInto(wizard.edtSOBName, u8("新公司"));
        QTest::mouseClick(wizard.btnCancel, Qt::LeftButton);
    });
    const QString refused = u8("帐套名称“北京恒远商贸有限公司”已经存在，帐套名称不能重复。");
    EXPECT_EQ(dialogs::testing::messages(), (QStringList{refused, refused}));
    runWizard([](TNewAccountBookForm &wizard) {
        wizard.edtSOBName->clear();
        QTest::mouseClick(wizard.btnFinish, Qt::LeftButton);
    });
    EXPECT_EQ(setNames(), before);
    EXPECT_EQ(dm->SOBCDS->recordCount(), 0);
    EXPECT_FALSE(QFile::exists(program + QStringLiteral("SOBCDS.cds")));
    EXPECT_TRUE(form->N9->isEnabled());
}

// The stored set is written to SOBCDS.cds and listed; the chooser and the
// login follow and the set is opened; 新建帐套 is then no longer offered. A
// chooser cancelled after it still opens the module area.
TEST_F(AccountBook, StoredSetIsSavedListedAndOpened)
{
    runWizard([](TNewAccountBookForm &wizard) {
        fillWizard(wizard, {"华兴贸易有限公司", 0, "RMB", "人民币", 2025, QDate(2025, 1, 1)});
        QTest::mouseClick(wizard.btnFinish, Qt::LeftButton);
    });
    ASSERT_EQ(dm->SOBCDS->recordCount(), 1);
    EXPECT_EQ(dm->SOBCDS->fieldByName(QStringLiteral("AccountingStandard")).asString(), u8("采用企业会计准则的单位"));
    EXPECT_EQ(dm->SOBCDS->fieldByName(QStringLiteral("EndDate")).asDate(), QDate(2025, 12, 31));
    ASSERT_TRUE(QFile::exists(program + QStringLiteral("SOBCDS.cds")));
    ClientDataSet saved(QStringLiteral("saved"));
    saved.loadFromFile(program + QStringLiteral("SOBCDS.cds"));
    EXPECT_EQ(saved.fieldByName(QStringLiteral("SOBName")).asString(), u8("华兴贸易有限公司"));
    EXPECT_EQ(setNames().last(), u8("华兴贸易有限公司"));
    // The chooser was offered again and cancelled: the earlier login stays.
    EXPECT_EQ(form->RzStatusPane1->text(), u8("操作员：系统管理员"));
    EXPECT_FALSE(form->N9->isEnabled());
    EXPECT_FALSE(form->RzPageControl2->isHidden());
    EXPECT_TRUE(dialogs::testing::messages().isEmpty());
}

// A set whose file cannot be written is still made; the learner is told.
TEST_F(AccountBook, UnwritableFileIsShownAndTheSetStays)
{
    ASSERT_TRUE(QDir(program).mkdir(QStringLiteral("SOBCDS.cds"))); // a folder where the file goes
    runWizard([](TNewAccountBookForm &wizard) {
        fillWizard(wizard, {"华兴贸易有限公司", 1, "RMB", "人民币", 2025, QDate(2025, 1, 1)});
        dialogs::testing::queueAnswer(dialogs::IDOK); // the file cannot be written
        QTest::mouseClick(wizard.btnFinish, Qt::LeftButton);
    });
    EXPECT_EQ(dialogs::testing::messages().size(), 1);
    EXPECT_EQ(dm->SOBCDS->recordCount(), 1);
    EXPECT_EQ(setNames().last(), u8("华兴贸易有限公司"));
    EXPECT_FALSE(form->N9->isEnabled());
}

} // namespace
