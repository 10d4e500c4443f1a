// The ledger grid: sums, the lines that can be current, amount entry, drawing.
#include "dialogs.h"
#include "ledgergrid.h"
#include "testenv.h"
#include "voucherfixture.h"

#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QTest>

namespace {

QString s(const char *text)
{
    return QString::fromUtf8(text);
}

} // namespace

TEST(LedgerGrid, TotalLineSumsTheAmountColumns)
{
    LedgerGrid grid;
    EXPECT_EQ(grid.RowCount(), 11);
    EXPECT_EQ(grid.ColCount(), 4);
    EXPECT_EQ(grid.cell(2, 5), QStringLiteral("0"));
    grid.setCell(2, 1, QStringLiteral("100.25"));
    grid.setCell(2, 9, QStringLiteral("0.5"));
    grid.setCell(3, 4, QStringLiteral("100.75"));
    grid.setCell(3, 5, QStringLiteral("abc")); // no number: counts as nothing
    EXPECT_EQ(grid.cell(2, 10), QStringLiteral("100.75"));
    EXPECT_EQ(grid.cell(3, 10), QStringLiteral("100.75"));
    grid.setCell(2, 9, QString());
    EXPECT_EQ(grid.cell(2, 9), QStringLiteral("0"));
    EXPECT_EQ(grid.cell(2, 10), QStringLiteral("100.25"));
    EXPECT_EQ(grid.cell(0, 10), s("合计"));
}

// Neither the program, the keyboard nor the mouse makes the total line or the
// title row current.
TEST(LedgerGrid, TotalLineAndTitleRowAreNeverCurrent)
{
    LedgerGrid grid;
    grid.show();
    grid.setCurrentCell(9, 2);
    grid.setCurrentCell(10, 2);
    EXPECT_EQ(grid.Row(), 9);

    grid.setFocus();
    QTest::keyClick(&grid, Qt::Key_Down);
    EXPECT_EQ(grid.Row(), 9);

    const QRect total = grid.visualRect(grid.model()->index(10, 1));
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, total.center());
    EXPECT_EQ(grid.Row(), 9);

    const QRect title = grid.visualRect(grid.model()->index(0, 0));
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, title.center());
    EXPECT_EQ(grid.Row(), 9);
    EXPECT_FALSE(grid.SelectCell(0, 10));
    EXPECT_TRUE(grid.SelectCell(3, 1));
}

// Typed amounts keep two decimals at most and are stored as their decimal
// text. A text that is no such amount stays in the editor as typed, refused
// with the reason, and the cell keeps what it had.
TEST(LedgerGrid, TypedAmountIsStoredAsItsDecimalText)
{
    dialogs::testing::enable();
    dialogs::testing::clear();
    LedgerGrid grid;
    grid.show();
    QApplication::setActiveWindow(&grid);
    grid.setFocus();
    grid.setCurrentCell(2, LedgerGrid::DebitCol);
    QTest::keyClick(&grid, Qt::Key_1); // a key opens the editor
    auto *editor = grid.findChild<QLineEdit *>();
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, QStringLiteral("200.509x"));
    EXPECT_EQ(editor->text(), QStringLiteral("1200.509x"));
    QTest::keyClick(editor, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([] { return !dialogs::testing::messages().isEmpty(); }, 5000));
    EXPECT_TRUE(dialogs::testing::messages().first().contains(QStringLiteral("“1200.509x”")));
    EXPECT_EQ(grid.cell(LedgerGrid::DebitCol, 2), QStringLiteral("0"));
    ASSERT_EQ(grid.findChild<QLineEdit *>(), editor) << "the refused amount's editor was closed";
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("1,200.50"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents(); // the delegate commits on a queued call
    EXPECT_EQ(grid.cell(LedgerGrid::DebitCol, 2), QStringLiteral("1200.5"));
    EXPECT_EQ(grid.cell(LedgerGrid::DebitCol, 10), QStringLiteral("1200.5"));
}

// A filled voucher as the learner sees it; the picture is kept where
// VOUCHER_SCREENSHOT names (for a look by eye) and checked for drawn digits.
TEST_F(VoucherFixture, FilledVoucherIsDrawnAsALedger)
{
    form->cbbFGROUP->setCurrentText(s("记"));
    form->edtFNUM->setText(QStringLiteral("0002"));
    fillLine(1, s("销售商品"), s("1002 银行存款"), QStringLiteral("113000"), QStringLiteral("0"));
    fillLine(2, s("销售商品"), s("6001 主营业务收入"), QStringLiteral("0"), QStringLiteral("100000"));
    fillLine(3, s("销售商品"), s("2221-01-01 销项税额"), QStringLiteral("0"), QStringLiteral("13000"));
    form->show();
    form->LedgerGrid1->setCurrentCell(3, LedgerGrid::AccountCol);

    const QImage shot = form->grab().toImage();
    ASSERT_FALSE(shot.isNull());
    if (const QByteArray path = qgetenv("VOUCHER_SCREENSHOT"); !path.isEmpty())
        shot.save(QString::fromLocal8Bit(path));

    // Some dark pixels inside the debit digit cells of line 1: the figures.
    const QRect debit = form->LedgerGrid1->CellRect(LedgerGrid::DebitCol, 1)
                            .translated(form->LedgerGrid1->geometry().topLeft());
    int dark = 0;
    for (int x = debit.left() + 2; x < debit.right() - 2; ++x)
        for (int y = debit.top() + 4; y < debit.bottom() - 4; ++y)
            dark += qGray(shot.pixel(x, y)) < 100 ? 1 : 0;
    EXPECT_GT(dark, 20);
    EXPECT_EQ(form->LedgerGrid1->cell(LedgerGrid::CreditCol, 10), QStringLiteral("113000"));
}
