// The ledger grid: sums, the lines that can be current, amount entry, drawing.
#include "clientdataset.h"
#include "dialogs.h"
#include "ledgergrid.h"
#include "testenv.h"
#include "voucherfixture.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QTest>
#include "utf8text.h"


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
    dialogs::testing::queueAnswer(dialogs::IDOK);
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

// What Ctrl+V puts into the current cell with no editor open: the clipboard
// read by the rules typing follows, or, refused aloud, nothing.
struct PasteCase {
    const char *clipboard;
    int col;
    const char *stored;  // the cell afterwards
    const char *refusal; // the start of the message shown; nullptr: none
};

void PrintTo(const PasteCase &paste, std::ostream *out)
{
    *out << paste.clipboard << " into column " << paste.col;
}

class LedgerGridPaste : public ::testing::TestWithParam<PasteCase>
{
};

TEST_P(LedgerGridPaste, CtrlVPutsTheClipboardIntoTheCurrentCellOrRefusesIt)
{
    dialogs::testing::enable();
    dialogs::testing::clear();
    ClientDataSet lines(QStringLiteral("VoucherCDS"));
    lines.setFieldDefs({FieldDef::text(QStringLiteral("FEXP"), 10), FieldDef::text(QStringLiteral("FACCTSUB"), 20)});
    LedgerGrid grid;
    grid.storesLinesIn(lines);
    grid.setCell(LedgerGrid::SummaryCol, 3, s("旧摘要"));
    grid.setCell(LedgerGrid::DebitCol, 3, QStringLiteral("77"));
    grid.show();
    QApplication::setActiveWindow(&grid);
    grid.setFocus();
    grid.setCurrentCell(3, GetParam().col);
    const QString before = grid.cell(GetParam().col, 3);
    QGuiApplication::clipboard()->setText(s(GetParam().clipboard));
    if (GetParam().refusal)
        dialogs::testing::queueAnswer(dialogs::IDOK);

    QTest::keyClick(&grid, Qt::Key_V, Qt::ControlModifier);
    QCoreApplication::processEvents();

    EXPECT_EQ(grid.cell(GetParam().col, 3), GetParam().stored ? s(GetParam().stored) : before);
    if (GetParam().refusal) {
        ASSERT_EQ(dialogs::testing::messages().size(), 1);
        EXPECT_TRUE(dialogs::testing::messages().first().startsWith(s(GetParam().refusal)))
            << dialogs::testing::messages().first().toStdString();
    } else {
        EXPECT_TRUE(dialogs::testing::messages().isEmpty());
    }
    EXPECT_EQ(grid.findChild<QLineEdit *>(), nullptr) << "the paste opened an editor";
}

INSTANTIATE_TEST_SUITE_P(
    Clipboard, LedgerGridPaste,
    ::testing::Values(PasteCase{"3,500.00", LedgerGrid::DebitCol, "3500", nullptr},
                      PasteCase{"１２，０００．５０\n", LedgerGrid::CreditCol, "12000.5", nullptr},
                      PasteCase{"差旅费", LedgerGrid::SummaryCol, "差旅费", nullptr},
                      // Blanks at the ends are not stored, nor counted against the width.
                      PasteCase{" 差旅费 ", LedgerGrid::SummaryCol, "差旅费", nullptr},
                      PasteCase{"  提取备用金  ", LedgerGrid::SummaryCol, "提取备用金", nullptr},
                      PasteCase{"12,00.00", LedgerGrid::DebitCol, nullptr, "“12,00.00”不能作为金额"},
                      PasteCase{"abc", LedgerGrid::CreditCol, nullptr, "“abc”不能作为金额"},
                      PasteCase{"100\t200", LedgerGrid::DebitCol, nullptr, "剪贴板中是多个单元格"},
                      PasteCase{"支付第一季度办公用房租金", LedgerGrid::SummaryCol, nullptr, "“支付第一季度办公用房租金”太长"},
                      // Accounts come from the account list only.
                      PasteCase{"1001 库存现金", LedgerGrid::AccountCol, nullptr, nullptr}));

// Delete on a selected cell empties it, as in any grid; an amount is then
// "0" again and the total follows.
TEST(LedgerGrid, DeleteEmptiesTheSelectedCell)
{
    LedgerGrid grid;
    grid.setCell(LedgerGrid::SummaryCol, 2, s("提现"));
    grid.setCell(LedgerGrid::DebitCol, 2, QStringLiteral("1200"));
    grid.show();
    QApplication::setActiveWindow(&grid);
    grid.setFocus();
    grid.setCurrentCell(2, LedgerGrid::DebitCol);
    QTest::keyClick(&grid, Qt::Key_Delete);
    EXPECT_EQ(grid.cell(LedgerGrid::DebitCol, 2), QStringLiteral("0"));
    EXPECT_EQ(grid.cell(LedgerGrid::DebitCol, 10), QStringLiteral("0"));
    grid.setCurrentCell(2, LedgerGrid::SummaryCol);
    QTest::keyClick(&grid, Qt::Key_Delete);
    EXPECT_EQ(grid.cell(LedgerGrid::SummaryCol, 2), QString());
    EXPECT_EQ(grid.findChild<QLineEdit *>(), nullptr) << "Delete opened an editor";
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
