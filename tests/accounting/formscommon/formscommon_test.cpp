// The pieces the Dobrelo forms share: the one-amount ledger grid, the fixed
// account lists, the wizard navigation and the handler guard.
#include "accountlist.h"
#include "clientdataset.h"
#include "datasettablemodel.h"
#include "datasetexception.h"
#include "dialogs.h"
#include "editorcommit.h"
#include "handlerguard.h"
#include "toneamountledgergrid.h"
#include "wizardpages.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <gtest/gtest.h>
#include "utf8text.h"

namespace {

TEST(OneAmountLedgerGrid, ThreeColumnsFiveLinesAndATotalInCents)
{
    TOneAmountLedgerGrid grid;
    EXPECT_EQ(grid.ColCount(), 3);
    EXPECT_EQ(grid.RowCount(), 7);
    EXPECT_EQ(grid.TotalRow(), 6);
    EXPECT_EQ(grid.digitCells(), 16);
    EXPECT_TRUE(grid.isAmountCol(TOneAmountLedgerGrid::AmountCol));
    EXPECT_FALSE(grid.isAmountCol(3));
    EXPECT_EQ(grid.cell(0, 6), s("合计"));
    // Five lines of 0.1 and 0.2 add up to exactly 0.9 only in cents.
    const char *amounts[] = {"0.1", "0.2", "0.1", "0.2", "0.3"};
    for (int row = 1; row <= 5; ++row)
        grid.setCell(TOneAmountLedgerGrid::AmountCol, row, QLatin1String(amounts[row - 1]));
    EXPECT_EQ(grid.cell(TOneAmountLedgerGrid::AmountCol, 6), QStringLiteral("0.9"));
    EXPECT_FALSE(grid.SelectCell(0, 6));
    EXPECT_TRUE(grid.SelectCell(2, 5));
}

// The bill grid's sixteen digit cells show thirteen places of the yuan and
// the cents, the fifteen digits an amount is stored exactly with. The editor
// keeps every key typed; one place more is refused with the reason, not cut.
TEST(OneAmountLedgerGrid, AmountEditorTakesThirteenPlacesOfTheYuan)
{
    TOneAmountLedgerGrid grid;
    grid.show();
    grid.setCurrentCell(1, TOneAmountLedgerGrid::AmountCol);
    grid.editItem(grid.item(1, TOneAmountLedgerGrid::AmountCol));
    auto *editor = grid.findChild<QLineEdit *>();
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, QStringLiteral("12345678901234.67"));
    EXPECT_EQ(editor->text(), QStringLiteral("12345678901234.67"));
    EXPECT_TRUE(editorcommit::refusalOf(editor).contains(s("超出范围"))) << editorcommit::refusalOf(editor).toStdString();
    editor->setText(QStringLiteral("1,234,567,890,123.45"));
    EXPECT_TRUE(editorcommit::refusalOf(editor).isEmpty());
}

TEST(AccountList, EditorBillAndAssetListsDifferByTheScenarioAccounts)
{
    const QStringList &editor = accountlist::items();
    const QStringList &bill = accountlist::billItems();
    const QStringList &asset = accountlist::assetItems();
    EXPECT_EQ(editor.size(), 173);
    EXPECT_EQ(bill.size(), 158);
    EXPECT_EQ(asset.size(), 159);
    EXPECT_FALSE(bill.contains(s("1405-02\t库存商品B")));
    EXPECT_FALSE(bill.contains(s("600105  A产品")));
    EXPECT_TRUE(bill.contains(s("1502 持有至到期投资减值准备")));
    EXPECT_TRUE(bill.contains(s("2221-01-02 进项税额")));
    const qsizetype wages = asset.indexOf(s("6602-03 工资"));
    ASSERT_GT(wages, 0);
    EXPECT_EQ(asset[wages - 1], s("6602-02 招待费"));
    EXPECT_EQ(asset[wages + 1], s("6602-05 办公费"));
    EXPECT_EQ(bill.first(), s("1001 库存现金"));
    EXPECT_EQ(asset.last(), s("6901 以前年度损益调整"));
}

TEST(WizardPages, ButtonsFollowThePage)
{
    QDialog wizard;
    auto *pages = new QStackedWidget(&wizard);
    for (int i = 0; i < 3; ++i)
        pages->addWidget(new QWidget);
    auto *previous = new QPushButton(&wizard);
    auto *next = new QPushButton(&wizard);
    WizardPages navigation(pages, previous, next);
    QList<int> shown;
    QObject::connect(&navigation, &WizardPages::pageShown, [&](int index) { shown << index; });

    // A press on a button that is off does nothing; the methods behind them
    // stop at the ends as well.
    const struct {
        QPushButton *press;
        int page;
        bool previousOn;
        bool nextOn;
    } steps[] = {{nullptr, 0, false, true}, {next, 1, true, true}, {next, 2, true, false},
                 {next, 2, true, false},    {previous, 1, true, true}, {previous, 0, false, true},
                 {previous, 0, false, true}};
    for (const auto &step : steps) {
        if (step.press)
            QTest::mouseClick(step.press, Qt::LeftButton);
        EXPECT_EQ(pages->currentIndex(), step.page);
        EXPECT_EQ(previous->isEnabled(), step.previousOn) << step.page;
        EXPECT_EQ(next->isEnabled(), step.nextOn) << step.page;
    }
    navigation.previousPage();
    EXPECT_EQ(pages->currentIndex(), 0);
    EXPECT_EQ(shown, (QList<int>{1, 2, 1, 0}));
    navigation.nextPage();
    navigation.restart();
    EXPECT_EQ(pages->currentIndex(), 0);
    EXPECT_EQ(shown.last(), 0);
}

TEST(HandlerGuard, DataSetErrorIsShownAndStopsTheWork)
{
    dialogs::testing::enable();
    dialogs::testing::clear();
    QDialog form;
    form.setWindowTitle(s("应收借项"));
    bool after = false;
    dialogs::testing::queueAnswer(dialogs::IDOK);
    EXPECT_FALSE(guardHandler(&form, [&] {
        throw DataSetError(QStringLiteral("Field 'Sum' not found"));
        after = true;
    }));
    EXPECT_FALSE(after);
    ASSERT_EQ(dialogs::testing::shown().size(), 1);
    EXPECT_EQ(dialogs::testing::shown()[0].caption, s("应收借项"));
    EXPECT_EQ(dialogs::testing::messages(), QStringList{s("数据操作失败，本次操作未完成：Field 'Sum' not found")});
    EXPECT_TRUE(guardHandler(&form, [&] { after = true; }));
    EXPECT_TRUE(after);
}

// What a dataset itself refuses reaches the learner after a Chinese sentence
// that says the operation failed, with the dataset's own words kept as detail.
TEST(HandlerGuard, RefusedValueReadsChineseFirst)
{
    dialogs::testing::enable();
    dialogs::testing::clear();
    QDialog form;
    form.setWindowTitle(s("固定资产增加"));
    ClientDataSet cards(QStringLiteral("FixedAssetCDS"));
    cards.setFieldDefs({FieldDef::of(QStringLiteral("OriginalValue"), FieldType::Float)});
    cards.createDataSet();
    cards.append();
    dialogs::testing::queueAnswer(dialogs::IDOK);
    EXPECT_FALSE(guardHandler(&form, [&] {
        cards.fieldByName(QStringLiteral("OriginalValue")).setValue(QStringLiteral("十二"));
        cards.post();
    }));
    ASSERT_EQ(dialogs::testing::messages().size(), 1);
    const QString shown = dialogs::testing::messages()[0];
    EXPECT_TRUE(shown.startsWith(s("数据操作失败，本次操作未完成："))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("OriginalValue"))) << shown.toStdString();
}

// A grid writes rows outside any handler: its model's errors get the same box.
TEST(HandlerGuard, GridModelErrorIsShownInTheFormsBox)
{
    dialogs::testing::enable();
    dialogs::testing::clear();
    QDialog form;
    form.setWindowTitle(s("应付凭证"));
    ClientDataSet bills(QStringLiteral("CreditCDS"));
    DataSetTableModel model(&bills);
    showDataSetErrors(&model, &form);
    dialogs::testing::queueAnswer(dialogs::IDOK);
    emit model.dataSetError(QStringLiteral("Field 'Sum' must have a value"));
    ASSERT_EQ(dialogs::testing::shown().size(), 1);
    EXPECT_EQ(dialogs::testing::shown()[0].caption, s("应付凭证"));
    EXPECT_EQ(dialogs::testing::shown()[0].flags, unsigned(dialogs::MB_OK | dialogs::MB_ICONERROR));
    EXPECT_EQ(dialogs::testing::messages(), QStringList{s("数据操作失败，本次操作未完成：Field 'Sum' must have a value")});
}

} // namespace
