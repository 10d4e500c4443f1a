// The shipped wage questions worked the way learners work them, on the
// keyboard road and on the mouse road (roads.h): the right work gives
// q1Da.txt equal to q1a.txt whichever road, the untouched and the wrong work a
// different one. Also the values typed and not confirmed before 从新计算, and
// the empty formula row that 新增公式 pressed twice used to leave behind.
#include "../support/roads.h"
#include "clientdataset.h"
#include "questionfixture.h"
#include "tvoucherform.h"
#include "twagesheetform.h"
#include "twagesheetvoucherform.h"
#include "twagetableinputform.h"
#include "wagegrid.h"
#include "wagesheetwork.h"

#include <QListWidget>
#include <QPlainTextEdit>
#include <QToolBar>
#include <QToolButton>

namespace {

class WageRoads : public SystemQuestion
{
protected:
    void restart()
    {
        TearDown();
        SetUp();
    }
};

// Moves the grid's current cell with the keys: to the first cell, then down
// and right. An editor left open by a Tab is closed first with Escape.
void goToCell(QTableView *grid, int row, int col)
{
    if (!grid->hasFocus())
        learner::escape();
    ASSERT_TRUE(grid->hasFocus());
    learner::press(Qt::Key_Home, Qt::ControlModifier);
    for (int down = 0; down < row; ++down)
        learner::press(Qt::Key_Down);
    for (int right = 0; right < col; ++right)
        learner::press(Qt::Key_Right);
    ASSERT_EQ(grid->currentIndex(), grid->model()->index(row, col));
}

// A value typed into a grid cell: keyboard, the cell reached with the arrow
// keys, the value typed and confirmed with Enter or Tab; mouse, the cell
// clicked and the value typed, confirmed by nothing but what comes next.
void typeValue(Road road, QTableView *grid, int row, int col, const QString &value, Qt::Key confirm)
{
    if (road == Road::Keyboard) {
        goToCell(grid, row, col);
        learner::type(value);
        learner::press(confirm);
    } else {
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(row, col)).center());
        learner::type(value);
    }
}

// wage03: the December wages; the wrong work gives 赵丽 one day of leave.
// With asWritten the amounts are typed as a pay slip writes them, with
// thousands separators and cents ("3,500.00").
void enterWages(Road road, TWageTableInputForm &input, bool right, bool asWritten = false)
{
    QTableView *grid = input.DBGridEh1;
    if (road == Road::Keyboard) {
        ASSERT_TRUE(learner::tabTo(grid));
    }
    const int base = columnTitled(grid, u8("基本工资"));
    const int subsidy = columnTitled(grid, u8("岗位津贴"));
    const int days = columnTitled(grid, u8("事假天数"));
    const struct {
        const char *base, *subsidy, *days;
    } plain[] = {{"4000", "500", right ? "2" : "1"}, {"3500", "300", ""}, {"3000", "200", "1"}},
      written[] = {{"4,000.00", "500.00", right ? "2" : "1"}, {"3,500.00", "300.00", ""}, {"3,000.00", "200.00", "1"}};
    const auto &wages = asWritten ? written : plain;
    int typed = 0;
    for (int row = 0; row < 3; ++row) {
        for (const auto &[col, value] : {std::pair{base, wages[row].base}, std::pair{subsidy, wages[row].subsidy},
                                         std::pair{days, wages[row].days}}) {
            if (*value)
                typeValue(road, grid, row, col, QString::fromLatin1(value), ++typed % 2 ? Qt::Key_Return : Qt::Key_Tab);
        }
    }
}

TEST_F(WageRoads, Wage03WageInput)
{
    for (const RoadCase &c : kRoadCases) {
        SCOPED_TRACE(traceOf(c));
        start(QStringLiteral("wage03"));
        if (c.road == Road::Mouse) { // opened and closed first
            workShown<TWageTableInputForm>([](TWageTableInputForm &input) { learner::click(&input, u8("关闭")); });
            trigger("actWageTableInput");
        }
        workShown<TWageTableInputForm>([&c](TWageTableInputForm &input) {
            if (c.work != Work::Untouched) {
                enterWages(c.road, input, c.work == Work::Right);
                // 从新计算 is a tool button, which takes no focus: it is clicked on either road.
                learner::click(&input, u8("从新计算"));
            }
            learner::click(&input, u8("关闭"));
        });
        trigger("actWageTableInput");
        finishAndExpectAnswer(c.work == Work::Right);
        restart();
    }
}

// The amounts typed with thousands separators and cents, on both roads, give
// the same answers as plain digits: no amount is dropped or cut short.
TEST_F(WageRoads, Wage03AmountsTypedAsWritten)
{
    for (Road road : {Road::Keyboard, Road::Mouse}) {
        SCOPED_TRACE(roadName(road));
        start(QStringLiteral("wage03"));
        workShown<TWageTableInputForm>([road](TWageTableInputForm &input) {
            enterWages(road, input, true, true);
            learner::click(&input, u8("从新计算"));
            EXPECT_EQ(cellText(input.DBGridEh1, 1, columnTitled(input.DBGridEh1, u8("基本工资"))).toStdString(),
                      "3500");
            learner::click(&input, u8("关闭"));
        });
        trigger("actWageTableInput");
        finishAndExpectAnswer(true);
        restart();
    }
}

// A value still in its cell editor when 从新计算 is clicked counts: the row is
// recalculated with it.
TEST_F(WageRoads, ValueInAnOpenCellCountsForRecalculation)
{
    start(QStringLiteral("wage03"));
    workShown<TWageTableInputForm>([](TWageTableInputForm &input) {
        QTableView *grid = input.DBGridEh1;
        typeValue(Road::Mouse, grid, 0, columnTitled(grid, u8("基本工资")), QStringLiteral("4000"), Qt::Key_Return);
        typeValue(Road::Mouse, grid, 0, columnTitled(grid, u8("事假天数")), QStringLiteral("2"), Qt::Key_Return);
        ASSERT_NE(QApplication::focusWidget(), grid) << "the cell editor is not open";
        learner::click(&input, u8("从新计算"));
        EXPECT_EQ(cellText(grid, 0, columnTitled(grid, u8("事假扣款"))).toStdString(), "200");
        learner::click(&input, u8("关闭"));
    });
    trigger("actWageTableInput");
    ClientDataSet &wages = *dm->WageTableCDS;
    wages.first();
    EXPECT_EQ(wages.fieldByName(QStringLiteral("PersonalLeaveDays")).asInteger(), 2);
    EXPECT_EQ(wages.fieldByName(QStringLiteral("TotalGrossPay")).asFloat(), 4000 + wages.fieldByName(QStringLiteral("JobSubsidies")).asFloat());
    EXPECT_EQ(wages.fieldByName(QStringLiteral("LeaveDeduction")).asFloat(), 200);
}

// Chooses a row of a selection grid: keyboard, Tab into it and arrow down;
// mouse, a click on the row.
void chooseGridRow(Road road, QTableView *grid, int row)
{
    ASSERT_GE(row, 0);
    if (road == Road::Mouse) {
        chooseRow(grid, row);
        return;
    }
    ASSERT_TRUE(learner::tabTo(grid));
    learner::press(Qt::Key_Home, Qt::ControlModifier);
    for (int down = 0; down < row; ++down)
        learner::press(Qt::Key_Down);
    ASSERT_EQ(grid->currentIndex().row(), row);
}

// The formula item typed into the new row's 计算项目 cell: keyboard, typed on
// the grid (which 新增公式 gave the focus) and confirmed with Enter; mouse, the
// cell double-clicked and the item typed.
void typeFormulaItem(Road road, TEditWageSheetForm &wizard, const QString &item)
{
    QTableView *grid = wizard.formulaGrid;
    const int row = grid->model()->rowCount() - 1;
    const QModelIndex cell = grid->model()->index(row, 0);
    if (road == Road::Keyboard) {
        ASSERT_TRUE(grid->hasFocus());
        learner::press(Qt::Key_Home);
        ASSERT_EQ(grid->currentIndex(), cell);
        learner::type(item);
        learner::enter();
    } else {
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
        learner::type(item);
    }
}

// wage01: 岗位津贴 and 应发合计 moved into the sheet and the formula
// 应发合计=基本工资+岗位津贴+交通费 built and saved; 新增公式 is pressed once
// too often first. The wrong work has "-" for the first "+".
void workSheetWizard(Road road, TEditWageSheetForm &wizard, bool right, bool cancel = false)
{
    pressButton(road, wizard.rzbtbtnNext, Qt::Key_Return);
    pressButton(road, wizard.rzbtbtnNext, Qt::Key_Space);
    for (const char *item : {"岗位津贴", "应发合计"}) {
        chooseGridRow(road, wizard.optionalGrid, rowShowing(wizard.optionalGrid, u8(item)));
        pressButton(road, wizard.RzBitBtn8);
    }
    for (int page = 2; page < TEditWageSheetForm::FormulaPage; ++page)
        pressButton(road, wizard.rzbtbtnNext, Qt::Key_Return);
    pressButton(road, wizard.RzButton15);
    pressButton(road, wizard.RzButton15);
    typeFormulaItem(road, wizard, u8("应发合计"));
    // The item list takes double-clicks only, on either road.
    doubleClickEntry(wizard.ListBox1, u8("基本工资"));
    pressButton(road, buttonCaptioned(wizard.operatorButtons, right ? QStringLiteral("+") : QStringLiteral("-")));
    doubleClickEntry(wizard.ListBox1, u8("岗位津贴"));
    pressButton(road, buttonCaptioned(wizard.operatorButtons, QStringLiteral("+")));
    doubleClickEntry(wizard.ListBox1, u8("交通费"));
    if (cancel) { // the formula is not saved, and the wizard is left with 取消
        pressButton(road, wizard.btnCancel, Qt::Key_Return);
        return;
    }
    pressButton(road, wizard.RzButton17, Qt::Key_Return);
    pressButton(road, wizard.btnFinish, Qt::Key_Return);
}

TEST_F(WageRoads, Wage01SheetItemsAndFormula)
{
    for (const RoadCase &c : kRoadCases) {
        SCOPED_TRACE(traceOf(c));
        start(QStringLiteral("wage01"));
        workShown<TWageSheetForm>([this, &c](TWageSheetForm &directory) {
            if (c.work == Work::Untouched) {
                learner::click(&directory, u8("关闭"));
                return;
            }
            if (c.road == Road::Mouse) { // the wizard opened and left with 取消 first
                workShown<TEditWageSheetForm>([](TEditWageSheetForm &wizard) { learner::click(&wizard, u8("取消")); });
                learner::click(&directory, u8("修改"));
            }
            workShown<TEditWageSheetForm>(
                [&c](TEditWageSheetForm &wizard) { workSheetWizard(c.road, wizard, c.work == Work::Right); });
            // The directory's tool buttons take no focus: clicked on either road.
            learner::click(&directory, u8("修改"));
            learner::click(&directory, u8("关闭"));
        });
        trigger("actWageSheet");
        EXPECT_EQ(dm->WageComputationalItemCDS->recordCount(), c.work == Work::Untouched ? 0 : 1);
        finishAndExpectAnswer(c.work == Work::Right);
        restart();
    }
}

// wage01 worked right, but the formula left unsaved and the wizard left with
// 取消: the sheet's items, the optional items and the formulas are as they
// were before, and the answers are not the expected ones.
TEST_F(WageRoads, Wage01CancelLeavesTheSheetAsItWas)
{
    for (Road road : {Road::Keyboard, Road::Mouse}) {
        SCOPED_TRACE(roadName(road));
        start(QStringLiteral("wage01"));
        const auto rowsOf = [this] {
            QList<QByteArray> rows;
            for (ClientDataSet *dataSet : {dm->WageTypeCDS, dm->OptionalWageTypeCDS, dm->WageComputationalItemCDS})
                rows << dataSet->contentCopy()->saveToBytes(PacketFormat::Binary);
            return rows;
        };
        const QList<QByteArray> before = rowsOf();
        workShown<TWageSheetForm>([&](TWageSheetForm &directory) {
            workShown<TEditWageSheetForm>([road](TEditWageSheetForm &wizard) {
                workSheetWizard(road, wizard, true, true);
                EXPECT_FALSE(wizard.isVisible());
            });
            learner::click(&directory, u8("修改"));
            learner::click(&directory, u8("关闭"));
        });
        trigger("actWageSheet");
        EXPECT_TRUE(rowsOf() == before) << "the sheet changed";
        finishAndExpectAnswer(false);
        restart();
    }
}

// 新增公式 pressed twice, or pressed and left: the empty new row is dropped,
// never stored nor saved.
TEST_F(WageRoads, AnEmptyNewFormulaRowIsDropped)
{
    start(QStringLiteral("wage01"));
    ClientDataSet &formulas = *dm->WageComputationalItemCDS;
    workShown<TWageSheetForm>([this, &formulas](TWageSheetForm &directory) {
        workShown<TEditWageSheetForm>([&formulas](TEditWageSheetForm &wizard) {
            for (int page = 0; page < TEditWageSheetForm::FormulaPage; ++page)
                pressButton(Road::Mouse, wizard.rzbtbtnNext);
            pressButton(Road::Mouse, wizard.RzButton15);
            pressButton(Road::Mouse, wizard.RzButton15);
            EXPECT_EQ(formulas.recordCount(), 1);
            typeFormulaItem(Road::Mouse, wizard, u8("实发合计"));
            doubleClickEntry(wizard.ListBox1, u8("应发合计"));
            pressButton(Road::Mouse, wizard.RzButton17);
            pressButton(Road::Mouse, wizard.RzButton15); // one more, left empty
            EXPECT_EQ(formulas.recordCount(), 2);
            pressButton(Road::Mouse, wizard.btnCancel);
        });
        learner::click(&directory, u8("修改"));
        learner::click(&directory, u8("关闭"));
    });
    trigger("actWageSheet");
    ASSERT_EQ(formulas.recordCount(), 1);
    formulas.first();
    EXPECT_EQ(formulas.fieldByName(QStringLiteral("ItemName")).asString(), u8("实发合计"));
    EXPECT_EQ(formulas.fieldByName(QStringLiteral("Formula")).asString(), u8("应发合计"));
    finish();
    EXPECT_FALSE(file(QStringLiteral("q1Da.txt")).contains(gbk::encode(u8(",="))));
}

// wage02: the wage voucher; the wrong work adds a "+" to the formula.
void workVoucherWizard(Road road, TWageSheetVoucherForm &wizard, bool right, bool lookBack = false)
{
    chooseGridRow(road, wizard.sheetGrid, rowShowing(wizard.sheetGrid, u8("全员工资表")));
    pressButton(road, wizard.rzbtbtnNext, Qt::Key_Return);
    doubleClickEntry(wizard.lstWitem, u8("全员工资表:实发合计"));
    if (!right)
        pressButton(road, buttonCaptioned(wizard.operatorButtons, QStringLiteral("+")));
    pressButton(road, wizard.rzbtbtnNext, Qt::Key_Space);
    if (road == Road::Keyboard) {
        fillBox(road, wizard.cbbCredit, u8("2211 应付职工薪酬"));
        fillBox(road, wizard.cbbDebit, u8("6602-03 工资"));
    } else {
        pick(wizard.cbbCredit, u8("2211 应付职工薪酬"));
        pick(wizard.cbbDebit, u8("6602-03 工资"));
    }
    pressButton(road, wizard.rzbtbtnNext, Qt::Key_Return);
    fillBox(road, wizard.edtEXP, u8("计提本月工资"));
    ASSERT_TRUE(wizard.isVisible()) << "Enter in the summary finished the wizard";
    if (lookBack) { // back to the accounts page to look, and on again
        pressButton(road, wizard.rzbtbtnPre, Qt::Key_Return);
        pressButton(road, wizard.rzbtbtnNext, Qt::Key_Space);
        EXPECT_EQ(wizard.edtEXP->text().toStdString(), u8("计提本月工资").toStdString());
    }
    pressButton(road, wizard.btnFinish, Qt::Key_Space);
}

TEST_F(WageRoads, Wage02WageVoucher)
{
    for (const RoadCase &c : kRoadCases) {
        SCOPED_TRACE(traceOf(c));
        start(QStringLiteral("wage02"));
        if (c.road == Road::Mouse) {
            workShown<TWageSheetVoucherForm>([](TWageSheetVoucherForm &wizard) { learner::click(&wizard, u8("取消")); });
            trigger("actWageSheetVoucher");
        }
        workShown<TWageSheetVoucherForm>([&c](TWageSheetVoucherForm &wizard) {
            if (c.work == Work::Untouched)
                pressButton(c.road, wizard.btnCancel);
            else
                workVoucherWizard(c.road, wizard, c.work == Work::Right);
        });
        if (c.work != Work::Untouched)
            workShown<TvoucherForm>([](TvoucherForm &editor) { learner::click(&editor, QStringLiteral("确定")); });
        trigger("actWageSheetVoucher");
        finishAndExpectAnswer(c.work == Work::Right);
        restart();
    }
}

// wage02 with a look back: the summary typed on the last page, 上一步 to the
// accounts and 下一步 again; the voucher takes the summary typed, and the
// answers are the expected ones.
TEST_F(WageRoads, Wage02SummaryTypedSurvivesALookBack)
{
    for (Road road : {Road::Keyboard, Road::Mouse}) {
        SCOPED_TRACE(roadName(road));
        start(QStringLiteral("wage02"));
        workShown<TWageSheetVoucherForm>(
            [road](TWageSheetVoucherForm &wizard) { workVoucherWizard(road, wizard, true, true); });
        workShown<TvoucherForm>([](TvoucherForm &editor) { learner::click(&editor, QStringLiteral("确定")); });
        trigger("actWageSheetVoucher");
        finishAndExpectAnswer(true);
        restart();
    }
}

} // namespace
