// The two wage input forms over the data module's wage tables: wages typed
// into the grid, 从新计算 at each form's rate, the managers' filter of the
// second form and what the grids refuse.
#include "clientdataset.h"
#include "dialogs.h"
#include "tdm.h"
#include "twagetableinputform.h"
#include "twagetableinputform2.h"
#include "wagegrid.h"

#include <QComboBox>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <memory>
#include "utf8text.h"

namespace {

// Each test gets its own TDM as a member, so wages typed in one test never reach the next one's
// tables.
class WageInput : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Message boxes go to the dialogs test hooks; clearing them means messages() holds only
        // what the current test raised.
        dialogs::testing::enable();
        dialogs::testing::clear();
    }

    template <class Form>
    std::unique_ptr<Form> open()
    {
        // The form is built over the fixture's data module with no parent, so the grids show dm's
        // wage tables and the unique_ptr alone owns the window.
        auto form = std::make_unique<Form>(&dm, nullptr);
        form->show();
        // The form is shown and made active so that key events typed into its grid reach it.
        QApplication::setActiveWindow(form.get());
        return form;
    }

    static void type(WageTableInputBase &form, int row, const char *title, const QString &text)
    {
        // Columns are found by their titles, so a test does not depend on column order; an unknown
        // title fails the test and gives -1.
        learner::typeCell(form.DBGridEh1, row, columnTitled(form.DBGridEh1, s(title)), text, learner::Keys::AsOneEvent);
    }

    static QString shown(WageTableInputBase &form, int row, const char *title)
    {
        return cellText(form.DBGridEh1, row, columnTitled(form.DBGridEh1, s(title)));
    }

    static double value(ClientDataSet *table, int row, const char *field)
    {
        // Reads the stored field rather than the grid's text, so the checks see the value itself
        // and not how it is formatted.
        return table->valueAt(row, table->findField(QString::fromLatin1(field))).toDouble();
    }

    TDM dm;
};

// second selects TWageTableInputForm2; the three strings are the texts the grid should show after
// recalculation.
struct RateCase {
    bool second;
    const char *deduction, *gross, *actual;
};

// 3500 base, 100 subsidy and 2 days of leave at each form's rate; then the
// days back to 0 leave no deduction.
TEST_F(WageInput, RecalculationAtEachFormsRateAndDaysBackToZero)
{
    // Both forms give 3500 + 100 = 3600 gross. Two days cost 200 on the first form (100 a day),
    // leaving 3400, and 100 on the second (50 a day), leaving 3500.
    for (const RateCase &c : {RateCase{false, "200", "3600", "3400"}, RateCase{true, "100", "3600", "3500"}}) {
        SCOPED_TRACE(c.second ? "second form" : "first form");
        std::unique_ptr<WageTableInputBase> form;
        if (c.second)
            form = open<TWageTableInputForm2>();
        else
            form = open<TWageTableInputForm>();
        ClientDataSet *table = form->dataSet();
        type(*form, 0, "基本工资", QStringLiteral("3500"));
        type(*form, 0, "岗位津贴", QStringLiteral("100"));
        type(*form, 0, "事假天数", QStringLiteral("2"));
        QTest::mouseClick(form->RzToolButton1, Qt::LeftButton);
        EXPECT_EQ(shown(*form, 0, "事假扣款"), s(c.deduction));
        EXPECT_EQ(shown(*form, 0, "应发合计"), s(c.gross));
        EXPECT_EQ(shown(*form, 0, "实发合计"), s(c.actual));
        // Recalculation walks the rows to the end of the table, so the cursor is left at eof.
        EXPECT_TRUE(table->eof()); // the run ends at the table's end

        // Setting the days back to 0 must clear the old deduction, so the actual total returns to
        // the full 3600.
        type(*form, 0, "事假天数", QStringLiteral("0"));
        QTest::mouseClick(form->RzToolButton1, Qt::LeftButton);
        EXPECT_EQ(value(table, 0, "LeaveDeduction"), 0.0);
        EXPECT_EQ(shown(*form, 0, "实发合计"), QStringLiteral("3600"));
        EXPECT_TRUE(dialogs::testing::messages().isEmpty());
    }
}

// Cents add up exactly where binary fractions would not.
TEST_F(WageInput, AmountsAreAddedInCents)
{
    auto form = open<TWageTableInputForm>();
    type(*form, 1, "基本工资", QStringLiteral("0.1"));
    type(*form, 1, "岗位津贴", QStringLiteral("0.2"));
    QTest::mouseClick(form->RzToolButton1, Qt::LeftButton);
    // In doubles 0.1 + 0.2 is 0.30000000000000004, so this exact comparison passes only if the sum
    // is formed in cents.
    EXPECT_EQ(value(form->dataSet(), 1, "TotalGrossPay"), 0.3);
    EXPECT_EQ(value(form->dataSet(), 1, "ActualTotals"), 0.3);
}

TEST_F(WageInput, FirstFormEditsOnlyWagesAndDaysAndRefusesText)
{
    auto form = open<TWageTableInputForm>();
    QAbstractItemModel *model = form->DBGridEh1->model();
    QStringList editable;
    for (int col = 0; col < model->columnCount(); ++col)
        if (model->flags(model->index(0, col)) & Qt::ItemIsEditable)
            editable << model->headerData(col, Qt::Horizontal).toString();
    // Only these three columns are editable; the totals and the deduction are left to
    // recalculation.
    EXPECT_EQ(editable, QStringList({s("基本工资"), s("岗位津贴"), s("事假天数")}));
    EXPECT_EQ(form->RzComboBox1->currentText(), s("2014年12月全员工资表"));

    type(*form, 0, "基本工资", QStringLiteral("3000"));
    const QTableView *grid = form->DBGridEh1;
    const QModelIndex base = grid->model()->index(0, columnTitled(form->DBGridEh1, s("基本工资")));
    auto *shownAs = qobject_cast<QStyledItemDelegate *>(grid->itemDelegateForIndex(base));
    ASSERT_NE(shownAs, nullptr);
    EXPECT_EQ(shownAs->displayText(base.data(), QLocale()), QStringLiteral("3000.00"));
    // The refusal box is queued an OK answer before the bad text is typed, so it does not wait for
    // a click.
    dialogs::testing::queueAnswer(dialogs::IDOK);
    type(*form, 0, "基本工资", s("三千"));
    // The refusal may come only after the editor commits, so the test waits up to 5000 ms for the
    // message.
    ASSERT_TRUE(QTest::qWaitFor([] { return !dialogs::testing::messages().isEmpty(); }, 5000));
    EXPECT_EQ(dialogs::testing::messages(),
              QStringList({s("“三千”不能作为金额：只能输入数字，可带千位分隔符“,”、小数点“.”和正负号。")}));
    EXPECT_EQ(dialogs::testing::shown().constLast().caption, s("工资录入"));
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr) << "the refused value's editor was closed";
    EXPECT_EQ(editor->text(), s("三千"));
    // Escape drops the refused edit, so the earlier 3000 stays stored and the table goes back to
    // browsing.
    QTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_EQ(value(form->dataSet(), 0, "BaseWage"), 3000.0);
    EXPECT_EQ(form->dataSet()->state(), ClientDataSet::State::Browse);
}

// With 管理人员 chosen only the managers' rows show and are recalculated; the
// filter stays when the form is closed and shown again, and the other entry
// switches it off.
TEST_F(WageInput, ManagersFilterLimitsTheRecalculation)
{
    auto form = open<TWageTableInputForm2>();
    ClientDataSet *table = dm.WageTableCDS1;
    // The second form opens with no entry chosen, which means no filter.
    EXPECT_EQ(form->RzComboBox1->currentIndex(), -1);
    // Row 3 is 王芳 (生产人员), row 0 周涛 (管理人员).
    type(*form, 3, "事假天数", QStringLiteral("4"));
    type(*form, 0, "事假天数", QStringLiteral("3"));
    form->RzComboBox1->setCurrentIndex(1);
    EXPECT_TRUE(table->filtered());
    EXPECT_EQ(table->recordCount(), 6);
    for (int row = 0; row < table->recordCount(); ++row)
        EXPECT_EQ(shown(*form, row, "职员类型"), s("管理人员"));
    QTest::mouseClick(form->RzToolButton1, Qt::LeftButton);
    // 3 days at 50 a day is 150, and 3850 + 150 gives a gross of 4000 for row 0.
    EXPECT_EQ(shown(*form, 0, "事假扣款"), QStringLiteral("150"));
    EXPECT_EQ(shown(*form, 0, "实发合计"), QStringLiteral("3850"));

    form->BtnOut->click();
    form->show();
    EXPECT_TRUE(table->filtered());

    form->RzComboBox1->setCurrentIndex(0);
    EXPECT_FALSE(table->filtered());
    // Choosing entry 0 only switches filtering off; the managers' filter text stays on the table.
    EXPECT_EQ(table->filter(), s("StaffKind='管理人员'"));
    EXPECT_EQ(shown(*form, 3, "职员名称"), s("王芳"));
    EXPECT_EQ(shown(*form, 3, "事假天数"), QStringLiteral("4"));
    EXPECT_EQ(shown(*form, 3, "事假扣款"), QString());  // untouched: the filter hid it
    // The hidden row keeps its earlier totals: its 4 days have no deduction, because the run never
    // reached it.
    EXPECT_EQ(shown(*form, 3, "实发合计"), QStringLiteral("2410"));
}

} // namespace
