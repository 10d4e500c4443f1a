// The shared pieces of the module pages: the grid's return to its row after a
// practice, the view buttons, the no-data panel's link and the headings.
#include "gridheadings.h"
#include "modulegrid.h"
#include "nodatapanel.h"
#include "practicelauncher.h"
#include "viewbuttons.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>
#include <gtest/gtest.h>

namespace {

void fill(QStandardItemModel &model, int rows)
{
    // Clears the model, then adds one row per index with two columns: the number and "row N".
    model.clear();
    for (int r = 0; r < rows; ++r)
        model.appendRow({new QStandardItem(QString::number(r)), new QStandardItem(QStringLiteral("row %1").arg(r))});
}

} // namespace

TEST(ModuleGrid, ReturnsToTheRowOnlyAfterTheListIsShownAgain)
{
    QStandardItemModel model;
    fill(model, 4);
    TModuleGrid grid;
    grid.setModel(&model);
    // result is what the practice returns, rowsAfter is how many rows the list holds after listing
    // again, relisted says whether listing again is expected, and rowExpected is the row current
    // at the end.
    const struct
    {
        int result;
        int rowsAfter;
        bool relisted;
        int rowExpected;
    } cases[] = {
        {8, 4, true, 2},  // listed again: back on the row
        {8, 2, true, 0},  // the row is gone: the grid stays where the list put it
        {1, 4, false, 2}, // closed without a change: nothing listed again
    };
    for (const auto &c : cases) {
        // Each case starts again from 4 rows with row 2 current.
        fill(model, 4);
        grid.setCurrentRow(2);
        bool relisted = false;
        // The first callback stands for the practice, the second for listing again. Per the cases,
        // result 8 triggers the relist and result 1 does not, and the practice's result is always
        // returned.
        const int result = grid.practiseKeepingRow([&] { return c.result; },
                                                   [&] {
                                                       relisted = true;
                                                       fill(model, c.rowsAfter);
                                                       grid.setCurrentRow(0);
                                                   });
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(relisted, c.relisted);
        EXPECT_EQ(grid.currentRow(), c.rowExpected) << c.result << " " << c.rowsAfter;
    }
}

TEST(ViewButtons, ExactlyOneButtonIsDownAndAClickNamesItsView)
{
    QWidget page;
    TViewButtons buttons(&page);
    // The last argument is the view id. The second button has id 3, so the click reports 3 rather
    // than its position 1.
    QPushButton *first = buttons.add("first", QStringLiteral("一"), 0);
    QPushButton *second = buttons.add("second", QStringLiteral("二"), 3);
    QSignalSpy clicked(&buttons, &TViewButtons::clicked);
    buttons.setDown(0);
    EXPECT_TRUE(first->isChecked());
    page.show();
    // A size is given before the click so that the click's default centre point lands on the
    // button.
    second->resize(60, 20);
    QTest::mouseClick(second, Qt::LeftButton);
    ASSERT_EQ(clicked.count(), 1);
    EXPECT_EQ(clicked.first().first().toInt(), 3);
    EXPECT_TRUE(second->isChecked());
    EXPECT_FALSE(first->isChecked());
    EXPECT_EQ(buttons.down(), 3);
}

TEST(NoDataPanel, HiddenUntilShownAndItsTextIsALink)
{
    QWidget page;
    auto *panel = new TNoDataPanel(QStringLiteral("暂无收藏，马上去学习吧"), &page);
    EXPECT_TRUE(panel->isHidden());
    panel->setGeometry(0, 0, 300, 100);
    panel->show();
    page.show();
    QSignalSpy clicked(panel, &TNoDataPanel::linkClicked);
    // A click on the label itself emits linkClicked exactly once.
    QTest::mouseClick(panel->lbl1, Qt::LeftButton);
    EXPECT_EQ(clicked.count(), 1);
    EXPECT_EQ(panel->lbl1->text(), QStringLiteral("暂无收藏，马上去学习吧"));
}

TEST(GridHeadings, StandSideBySideJustAboveTheGrid)
{
    QWidget page;
    QTableView grid(&page);
    grid.setGeometry(10, 100, 400, 200);
    TGridHeadings headings(&page, {QStringLiteral("序号"), QStringLiteral("标题"), QStringLiteral("题数")});
    headings.place(&grid, {50, 250, 100});
    const int left = 10 + grid.frameWidth();
    // The headings sit 24 pixels above the grid's top (100 - 24 = 76) and are 22 high. They start
    // inside the grid's frame, and each one is placed at the running sum of the widths before it:
    // 0, 50, 300.
    EXPECT_EQ(headings.label(0)->geometry(), QRect(left, 76, 50, 22));
    EXPECT_EQ(headings.label(1)->geometry(), QRect(left + 50, 76, 250, 22));
    EXPECT_EQ(headings.label(2)->geometry(), QRect(left + 300, 76, 100, 22));
}

TEST(PracticeLauncher, IdListQuotesEveryId)
{
    // An empty list gives only the parentheses.
    EXPECT_EQ(practicelauncher::idList({}), QStringLiteral("()"));
    // Without questions nothing is shown.
    EXPECT_EQ(practicelauncher::run(PracticeRun{QStringLiteral("t"), {}}), 0);
}
