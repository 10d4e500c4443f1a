// The sheet widget: moving, selecting and typing as a learner does.
#include "spreadsheetview.h"
#include "testenv.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class SpreadSheetViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        view.resize(600, 400);
        view.show();
        QApplication::setActiveWindow(&view);
        view.setFocus();
    }

    SpreadSheetView view;
};

TEST_F(SpreadSheetViewTest, KeysMoveSelectAndClear)
{
    QTest::keyClick(&view, Qt::Key_Right);
    QTest::keyClick(&view, Qt::Key_Down);
    EXPECT_EQ(view.activeCol(), 1);
    EXPECT_EQ(view.activeRow(), 1);
    QTest::keyClick(&view, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(&view, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(view.selection(), (CellRange{1, 1, 2, 2}));
    view.sheet().setCellText(2, 2, QStringLiteral("5"), true);
    QTest::keyClick(&view, Qt::Key_Delete);
    EXPECT_TRUE(view.sheet().text(2, 2).isEmpty());
}

TEST_F(SpreadSheetViewTest, TypingAndInputMethodTextGoIntoTheCellOnEnter)
{
    QTest::keyClick(&view, Qt::Key_4);
    ASSERT_TRUE(view.isEditing());
    QTest::keyClicks(view.cellEditor(), QStringLiteral("2"));
    QTest::keyClick(view.cellEditor(), Qt::Key_Return);
    EXPECT_EQ(view.sheet().value(0, 0), CellValue::number(42));
    EXPECT_EQ(view.activeRow(), 1);
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("资产"));
    QApplication::sendEvent(&view, &commit);
    ASSERT_TRUE(view.isEditing());
    QTest::keyClick(view.cellEditor(), Qt::Key_Escape); // dropped
    EXPECT_TRUE(view.sheet().text(0, 1).isEmpty());
    QApplication::sendEvent(&view, &commit);
    QTest::keyClick(view.cellEditor(), Qt::Key_Return);
    EXPECT_EQ(view.sheet().text(0, 1), QStringLiteral("资产"));
}

TEST_F(SpreadSheetViewTest, AFarCellIsScrolledIntoViewAtOnce)
{
    QElapsedTimer timer;
    timer.start();
    ASSERT_TRUE(view.setActiveCell(200, 65000));
    EXPECT_LT(timer.elapsed(), 1000);
    const QRect cell = view.cellRect(200, 65000);
    EXPECT_TRUE(view.viewport()->rect().contains(cell)) << cell.x() << "," << cell.y();
    ASSERT_TRUE(view.setActiveCell(3, 2));
    EXPECT_TRUE(view.viewport()->rect().contains(view.cellRect(3, 2)));
}

TEST_F(SpreadSheetViewTest, ARefusedCellKeepsTheActiveCell)
{
    QObject::connect(&view, &SpreadSheetView::activeCellChanging,
                     [](int col, int, bool *allow) { *allow = col < 2; });
    QTest::keyClick(&view, Qt::Key_Right);
    QTest::keyClick(&view, Qt::Key_Right);
    EXPECT_EQ(view.activeCol(), 1);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.cellRect(4, 0).center());
    EXPECT_EQ(view.activeCol(), 1);
}

TEST_F(SpreadSheetViewTest, AMergedAreaIsSelectedWhole)
{
    view.sheet().merge({0, 0, 2, 0});
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.cellRect(1, 0).center());
    EXPECT_EQ(view.selection(), (CellRange{0, 0, 2, 0}));
    EXPECT_EQ(view.activeCol(), 0);
    QTest::keyClick(&view, Qt::Key_Right);
    EXPECT_EQ(view.selection(), CellRange::single(3, 0));
    QTest::keyClick(&view, Qt::Key_Left);
    QTest::keyClick(&view, Qt::Key_Down);
    EXPECT_EQ(view.selection(), CellRange::single(0, 1));
}

// Tab puts a typed value in and moves right, in the editor and on the sheet,
// Shift+Tab moves left; where the active cell may go no further, Tab leaves
// the sheet for the next control.
TEST(SpreadSheetViewTab, ConfirmsAndMovesAcrossThenLeavesAtTheEdge)
{
    QWidget window;
    auto *view = new SpreadSheetView(&window);
    auto *next = new QLineEdit(&window);
    view->setGeometry(0, 0, 600, 300);
    next->setGeometry(0, 310, 100, 20);
    QObject::connect(view, &SpreadSheetView::activeCellChanging,
                     [](int col, int, bool *allow) { *allow = col <= 2; });
    window.show();
    QApplication::setActiveWindow(&window);
    view->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_7);
    ASSERT_EQ(QApplication::focusWidget(), view->cellEditor());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(view->sheet().value(0, 0), CellValue::number(7));
    EXPECT_EQ(view->activeCol(), 1);
    EXPECT_EQ(QApplication::focusWidget(), view);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(view->activeCol(), 2);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(view->activeCol(), 1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(view->activeCol(), 2);
    EXPECT_EQ(QApplication::focusWidget(), next);
}

} // namespace
