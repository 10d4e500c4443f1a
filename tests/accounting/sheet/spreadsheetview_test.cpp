// The sheet widget: moving, selecting and typing as a learner does.
#include "biffreader.h"
#include "screendigit.h"
#include "sheetpainter.h"
#include "spreadsheetview.h"
#include "srpfile.h"
#include "testenv.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFontMetrics>
#include <QImage>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPixmap>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>
#include <map>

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

// A long text goes on over the empty cells to its right, and still shows
// there when its own cell is scrolled out on the left; a cell that holds
// something stops it.
TEST_F(SpreadSheetViewTest, ALongTextShowsOverEmptyCellsEvenWithItsCellScrolledOut)
{
    view.sheet().setCellText(0, 0, QStringLiteral("单位负责人：王建国  会计主管：李芳  报出日期：2025年2月10日"), true);
    view.sheet().setCellText(0, 1, QStringLiteral("营业收入合计（含其他业务收入）"), true);
    view.sheet().setCellText(1, 1, QStringLiteral("1"), true);
    view.setActiveCell(5, 5);
    const auto darkIn = [this](const QRect &rect) {
        const QImage shot = view.viewport()->grab().toImage();
        int count = 0;
        for (int y = rect.top() + 2; y < rect.bottom() - 1; ++y)
            for (int x = rect.left() + 1; x < rect.right(); ++x)
                count += qGray(shot.pixel(x, y)) < 128;
        return count;
    };
    EXPECT_GT(darkIn(view.cellRect(2, 0)), 20);
    const QRect b2 = view.cellRect(1, 1);
    EXPECT_EQ(darkIn(QRect(b2.left(), b2.top(), b2.width() / 2, b2.height())), 0);
    view.horizontalScrollBar()->setValue(1);
    ASSERT_EQ(view.firstVisibleCol(), 1);
    EXPECT_GT(darkIn(view.cellRect(1, 0)), 20);
    EXPECT_GT(darkIn(view.cellRect(2, 0)), 20);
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

// A number wider than its column is never shown cut: under General it takes a
// shorter form that fits, under any other format (or where nothing fits) "#"
// marks; a number that fits shows whole. The over-wide cells of workbooks
// from both writers show so too.
TEST(SheetPainterFit, ANumberWiderThanItsColumnIsNeverCut)
{
    const QFontMetrics metrics(QFont(QStringLiteral("Tahoma"), 10));
    const int width = metrics.horizontalAdvance(QStringLiteral("1.2E+10")) + 2;
    const auto shown = [&](SheetModel &sheet, int col, int row, int pixels) {
        const QString text = SheetPainter::fittedText(sheet, col, row, metrics, pixels);
        EXPECT_LE(metrics.horizontalAdvance(text), std::max(pixels, metrics.horizontalAdvance(QLatin1Char('#'))));
        return text;
    };
    SheetModel sheet;
    sheet.setCellText(0, 0, QStringLiteral("12345678901"), true);
    sheet.setCellText(1, 0, QStringLiteral("3.14159265"), true);
    sheet.setCellText(2, 0, QStringLiteral("12345678901"), true);
    CellStyle grouped = sheet.style(2, 0);
    grouped.numberFormat = QStringLiteral("#,##0");
    sheet.setStyle(2, 0, grouped);
    sheet.setCellText(3, 0, QStringLiteral("42"), true);
    EXPECT_TRUE(shown(sheet, 0, 0, width).startsWith(QStringLiteral("1.2"))) << qPrintable(shown(sheet, 0, 0, width));
    EXPECT_TRUE(shown(sheet, 0, 0, width).endsWith(QStringLiteral("E+10")));
    EXPECT_EQ(shown(sheet, 1, 0, metrics.horizontalAdvance(QStringLiteral("3.14")) + 1), QStringLiteral("3.14"));
    EXPECT_TRUE(shown(sheet, 2, 0, width).contains(QRegularExpression(QStringLiteral("^#+$"))));
    EXPECT_TRUE(shown(sheet, 0, 0, 3).contains(QRegularExpression(QStringLiteral("^#+$"))));
    EXPECT_EQ(shown(sheet, 3, 0, width), QStringLiteral("42"));
    for (const char *writer : {"libreoffice", "gnumeric"}) {
        QFile file(QStringLiteral(WRITER_WORKBOOKS "/%1-features.xls").arg(QLatin1String(writer)));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        SheetModel written;
        BiffReader::read(srpfile::workbookStream(file.readAll()), &written);
        const QString text = shown(written, 5, 7, written.columnWidth(5) - 6); // F8 in its own column
        EXPECT_NE(text, QStringLiteral("12345678901")) << writer;
        EXPECT_FALSE(QStringLiteral("12345678901").endsWith(text)) << writer << " " << qPrintable(text);
        EXPECT_TRUE(text.contains(QLatin1Char('E')) || text.startsWith(QLatin1Char('#'))) << writer;
    }
}

namespace {

// An author's workbook, written by LibreOffice from writers/looks.fods and by
// Gnumeric from writers/looks.gnumeric (writers/regenerate): columns A to D
// 0.9 inch wide, the amounts 123456.78 in A2 and 12345678.9 in B2 as
// "#,##0.00", in the 10-point default font of each (DejaVu Sans; Gnumeric's
// "Sans"), its columns measured as this screen draws that font.
SheetModel authorsWorkbook(const char *writer, const char *name = "looks")
{
    QFile file(QStringLiteral(WRITER_WORKBOOKS "/%1-%2.xls").arg(QLatin1String(writer), QLatin1String(name)));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << qPrintable(file.fileName());
    SheetModel sheet;
    BiffReader::read(srpfile::workbookStream(file.readAll()), &sheet, nullptr, screenDigitWidth);
    return sheet;
}

QString shownIn(const SheetModel &sheet, int col, int row)
{
    return SheetPainter::shownText(sheet, col, row, QRect(0, 0, sheet.columnWidth(col), sheet.rowHeight(row)));
}

} // namespace

// Column widths count in the digit of the workbook's default font, so a
// column is as wide as its author's program shows it (LibreOffice: 0.9 inch,
// 86 pixels) and never narrower (Gnumeric counts in a narrower digit of its
// own: it shows 86 pixels, LibreOffice shows the same file 105 wide), and an
// amount the author saw whole shows whole; one the author saw as "###" does too.
TEST(AuthorsWorkbook, ColumnsAreAsWideAsTheAuthorSawThem)
{
    struct Case
    {
        const char *writer;
        int narrowest;
        int widest;
        const char *b2; // 12,345,678.90: too wide for LibreOffice's column, not for Gnumeric's
    };
    const Case cases[] = {
        {"libreoffice", 83, 90, "#"},
        {"gnumeric", 86, 106, "12,345,678.90"},
    };
    for (const Case &entry : cases) {
        const SheetModel sheet = authorsWorkbook(entry.writer);
        for (int col = 0; col < 4; ++col) {
            EXPECT_GE(sheet.columnWidth(col), entry.narrowest) << entry.writer << " column " << col;
            EXPECT_LE(sheet.columnWidth(col), entry.widest) << entry.writer << " column " << col;
        }
        EXPECT_EQ(shownIn(sheet, 0, 1), QStringLiteral("123,456.78")) << entry.writer;
        EXPECT_TRUE(shownIn(sheet, 1, 1).startsWith(QString::fromUtf8(entry.b2)))
            << entry.writer << " " << qPrintable(shownIn(sheet, 1, 1));
    }
}

// A cell is drawn in its own font: A1 bold, B1 italic, underlined and red.
TEST(AuthorsWorkbook, CellsAreDrawnInTheirFonts)
{
    for (const char *writer : {"libreoffice", "gnumeric"}) {
        const SheetModel sheet = authorsWorkbook(writer);
        const QFont title = SheetPainter::cellFont(sheet, 0, 0);
        const QFont note = SheetPainter::cellFont(sheet, 1, 0);
        EXPECT_TRUE(title.bold()) << writer;
        EXPECT_FALSE(title.italic() || title.underline()) << writer;
        EXPECT_TRUE(note.italic() && note.underline() && !note.bold()) << writer;
        EXPECT_EQ(sheet.palette()[std::size_t(sheet.style(1, 0).fontColor)], 0xFF0000u) << writer;
    }
}

// Gnumeric's patterned fills (row 5) are drawn as patterns, the text readable
// between the lines: A5 black 50 % dots over yellow, B5 blue stripes over
// white; C5 a solid light blue.
TEST(AuthorsWorkbook, PatternedFillsAreDrawnAsPatterns)
{
    SpreadSheetView view;
    view.resize(600, 300);
    view.show();
    view.setSheet(std::make_unique<SheetModel>(authorsWorkbook("gnumeric")));
    view.setActiveCell(0, 6); // the selection off row 5
    const QImage shot = view.viewport()->grab().toImage();
    const auto colours = [&shot, &view](int col) {
        std::map<QRgb, int> count;
        const QRect cell = view.cellRect(col, 4).adjusted(2, 2, -2, -2);
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            for (int x = cell.left(); x <= cell.right(); ++x)
                ++count[shot.pixel(x, y) & 0xFFFFFF];
        return count;
    };
    const auto share = [](const std::map<QRgb, int> &count, QRgb colour) {
        int all = 0;
        for (const auto &[rgb, n] : count)
            all += n;
        return count.count(colour) ? double(count.at(colour)) / all : 0.0;
    };
    const auto dots = colours(0);
    EXPECT_GT(share(dots, 0x000000), 0.3);
    EXPECT_GT(share(dots, 0xFFFF00), 0.3);
    const auto stripes = colours(1);
    EXPECT_GT(share(stripes, 0x0000FF), 0.1);
    EXPECT_GT(share(stripes, 0xFFFFFF), 0.3);
    EXPECT_GT(share(colours(2), 0x99CCFF), 0.8);
}

// Words of a text in a font of their own (资产"负债"表 with 负债 bold: C1 of
// LibreOffice's looks.fods, A1 of Gnumeric's features.fods) are drawn in
// it; LibreOffice's features.fods bolds 负债 only for Western script, and
// writes and shows it in the plain Chinese font. Typing into the cell, or
// giving it a font of its own, draws it in one font again.
TEST(AuthorsWorkbook, WordsInAFontOfTheirOwnAreDrawnInIt)
{
    struct Case
    {
        const char *writer;
        const char *workbook;
        int col;
        bool boldMiddle;
    };
    const Case cases[] = {
        {"libreoffice", "looks", 2, true},
        {"gnumeric", "features", 0, true},
        {"libreoffice", "features", 0, false},
    };
    const auto boldAt = [](const SheetModel &sheet, int col, int at) {
        for (const QTextLayout::FormatRange &range : SheetPainter::runFormats(sheet, col, 0))
            if (at >= range.start && at < range.start + range.length)
                return range.format.font().bold();
        return SheetPainter::cellFont(sheet, col, 0).bold();
    };
    for (const Case &entry : cases) {
        SheetModel sheet = authorsWorkbook(entry.writer, entry.workbook);
        const std::string where = std::string(entry.writer) + " " + entry.workbook;
        ASSERT_EQ(sheet.text(entry.col, 0), QStringLiteral("资产负债表")) << where;
        EXPECT_FALSE(boldAt(sheet, entry.col, 1)) << where;
        EXPECT_EQ(boldAt(sheet, entry.col, 2), entry.boldMiddle) << where;
        EXPECT_EQ(boldAt(sheet, entry.col, 3), entry.boldMiddle) << where;
        EXPECT_FALSE(boldAt(sheet, entry.col, 4)) << where;
    }
    SheetModel sheet = authorsWorkbook("gnumeric", "features");
    CellStyle larger = sheet.style(0, 0);
    larger.fontSize = 14;
    sheet.setStyle(0, 0, larger);
    EXPECT_TRUE(SheetPainter::runFormats(sheet, 0, 0).isEmpty());
    sheet = authorsWorkbook("gnumeric", "features");
    sheet.setCellText(0, 0, QStringLiteral("利润表"), true);
    EXPECT_TRUE(SheetPainter::runFormats(sheet, 0, 0).isEmpty());
}

namespace {

// The display workbook (writers/display.py) as xlwt wrote it and as
// LibreOffice and Gnumeric wrote it again, on screen in a view.
class DisplayWorkbook : public ::testing::TestWithParam<const char *>
{
protected:
    void SetUp() override
    {
        view.resize(700, 560);
        view.setSheet(std::make_unique<SheetModel>(authorsWorkbook(GetParam(), "display")));
        view.show();
        view.setActiveCell(5, 1); // the selection away from what is looked at
        shot = view.viewport()->grab().toImage();
        if (const QByteArray folder = qgetenv("SHEET_SHOTS"); !folder.isEmpty())
            shot.save(QString::fromLocal8Bit(folder) + QStringLiteral("/display-%1.png").arg(QLatin1String(GetParam())));
    }

    const SheetModel &sheet() const { return view.sheet(); }

    // The pixels of a colour inside a rectangle of the view.
    int pixelsOf(const QRect &rect, QRgb colour) const
    {
        int count = 0;
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            for (int x = rect.left(); x <= rect.right(); ++x)
                count += (shot.pixel(x, y) & 0xFFFFFF) == colour;
        return count;
    }
    // Pixels darker than the grid, text or lines.
    int darkPixels(const QRect &rect) const
    {
        int count = 0;
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            for (int x = rect.left(); x <= rect.right(); ++x)
                count += qGray(shot.pixel(x, y)) < 128;
        return count;
    }

    SpreadSheetView view;
    QImage shot;
};

TEST_P(DisplayWorkbook, FormatsChooseSectionsByConditionsAndDrawTheirColours)
{
    EXPECT_EQ(sheet().displayText(0, 5), QStringLiteral("-10.00"));
    EXPECT_EQ(sheet().displayText(1, 5), QStringLiteral("10.00"));
    EXPECT_EQ(sheet().displayText(2, 5), QStringLiteral("5000.00"));
    EXPECT_EQ(sheet().displayText(3, 5), QStringLiteral("25.0万"));
    EXPECT_EQ(shownIn(sheet(), 0, 6), QStringLiteral("1234.56789"));
    EXPECT_EQ(sheet().displayText(1, 6), QStringLiteral("壹万贰仟叁佰肆拾伍"));
    EXPECT_EQ(sheet().displayText(3, 6), QStringLiteral("(1,234.50)"));
    EXPECT_GT(pixelsOf(view.cellRect(0, 5), 0xFF0000), 5);
    EXPECT_GT(pixelsOf(view.cellRect(1, 5), 0x0000FF), 5);
    EXPECT_EQ(pixelsOf(view.cellRect(2, 6), 0xFF0000), 0);
    EXPECT_GT(pixelsOf(view.cellRect(3, 6), 0xFF0000), 5);
}

// The box around what is drawn dark in a rectangle; empty when nothing is.
QRect darkBounds(const QImage &shot, const QRect &rect)
{
    QRect bounds;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            if (qGray(shot.pixel(x, y)) < 128)
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

// A3's footer goes on over the empty B3 .. D3; A4's text stops at B4's
// number; E4, aligned right, goes on to the left into D4.
TEST_P(DisplayWorkbook, TextSpillsIntoEmptyNeighbours)
{
    const QRect spilled = view.cellRect(1, 2).united(view.cellRect(3, 2)).adjusted(1, 2, 0, -2);
    EXPECT_GT(darkPixels(spilled), 100);
    const QRect b4 = view.cellRect(1, 3);
    EXPECT_EQ(darkPixels(QRect(b4.left() + 1, b4.top() + 2, b4.width() / 2, b4.height() - 4)), 0);
    const QRect d4 = view.cellRect(3, 3);
    EXPECT_GT(darkPixels(d4.adjusted(1, 2, -1, -2)), 20);
}

// A9's note wraps over its tall row to its last characters; A11:C12 shows
// both of its lines; A14, B14, C14 sit at the top, middle and bottom; D14
// is turned upright and E14 stacked.
TEST_P(DisplayWorkbook, WrappedAlignedAndTurnedTextsAreDrawnSo)
{
    const QRect note = view.cellRect(0, 8);
    const QRect noteText = darkBounds(shot, note.adjusted(2, 2, -1, -1));
    EXPECT_GT(noteText.height(), note.height() / 2) << noteText.height();
    const QRect merged = view.rangeRect({0, 10, 2, 11});
    const QRect mergedText = darkBounds(shot, merged.adjusted(2, 2, -1, -1));
    EXPECT_GT(mergedText.height(), QFontMetrics(SheetPainter::cellFont(sheet(), 0, 10)).height() * 3 / 2);
    EXPECT_GT(mergedText.width(), merged.width() * 3 / 4);

    const QRect row14 = view.cellRect(0, 13);
    const int third = row14.height() / 3;
    for (int col = 0; col < 3; ++col) {
        const QRect text = darkBounds(shot, view.cellRect(col, 13).adjusted(2, 1, -1, -1));
        ASSERT_FALSE(text.isEmpty()) << col;
        EXPECT_EQ((text.center().y() - row14.top()) / third, col) << "column " << col << " text at " << text.center().y();
    }
    for (int col = 3; col < 5; ++col) {
        const QRect text = darkBounds(shot, view.cellRect(col, 13).adjusted(2, 1, -1, -1));
        EXPECT_GT(text.height(), text.width() * 3 / 2) << "column " << col;
    }
}

// The merged title's thick outline is whole on every side, and the thick
// line under B16 wins over the thin one over B17.
TEST_P(DisplayWorkbook, ThickLinesAreDrawnWhole)
{
    const QRect title = view.rangeRect({0, 0, 3, 0});
    const int middle = title.left() + title.width() / 4;
    const QRect inside = title.adjusted(1, 1, 0, 0); // the pixels just inside the outline
    EXPECT_LT(qGray(shot.pixel(middle, inside.top())), 64);
    EXPECT_LT(qGray(shot.pixel(middle, inside.bottom())), 64);
    EXPECT_LT(qGray(shot.pixel(inside.left(), title.center().y())), 64);
    EXPECT_LT(qGray(shot.pixel(inside.right(), title.center().y())), 64);
    const QRect b17 = view.cellRect(1, 16);
    const int x = b17.center().x();
    EXPECT_LT(qGray(shot.pixel(x, b17.top() - 1)), 64);
    EXPECT_LT(qGray(shot.pixel(x, b17.top() + 1)), 64);
    EXPECT_EQ(sheet().style(1, 16).top.style, lsThick);
}

// A19's wrapped note, in a row of no height of its author's, makes the row
// tall enough for all its lines; A9's row, 100 points high by its author,
// keeps its height.
TEST_P(DisplayWorkbook, RowsGrowToShowTheirWrappedTexts)
{
    SheetModel fitted = authorsWorkbook(GetParam(), "display");
    const int noteRow = fitted.rowHeight(8);
    SheetPainter::fitWrappedRows(fitted);
    const QFontMetrics metrics(SheetPainter::cellFont(fitted, 0, 18));
    const QRect lines = metrics.boundingRect(QRect(0, 0, fitted.columnWidth(0) - 5, 10000), Qt::TextWordWrap,
                                             fitted.displayText(0, 18));
    EXPECT_GT(lines.height(), 3 * metrics.height());
    EXPECT_GE(fitted.rowHeight(18), lines.height());
    EXPECT_EQ(fitted.rowHeight(8), noteRow);
    EXPECT_EQ(noteRow, 133);
}

INSTANTIATE_TEST_SUITE_P(Writers, DisplayWorkbook, ::testing::Values("xlwt", "libreoffice", "gnumeric"));

} // namespace

// The reference answers an author hid (column F, rows 9 and 10) draw nothing:
// no text of theirs spills into the shown cells beside them.
TEST(AuthorsWorkbook, HiddenCellsDrawNothing)
{
    SpreadSheetView view;
    view.resize(800, 330);
    view.show();
    view.setSheet(std::make_unique<SheetModel>(authorsWorkbook("libreoffice", "statement")));
    view.setActiveCell(0, 11); // the selection away from the cells looked at
    const QImage shot = view.viewport()->grab().toImage();
    for (const auto &[col, row] : {std::pair{6, 0}, std::pair{6, 1}, std::pair{2, 10}}) {
        const QRect cell = view.cellRect(col, row).adjusted(2, 2, -2, -2);
        ASSERT_FALSE(cell.isEmpty());
        int inked = 0;
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            for (int x = cell.left(); x <= cell.right(); ++x)
                inked += (shot.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF ? 1 : 0;
        EXPECT_EQ(inked, 0) << "column " << col << " row " << row;
    }
    EXPECT_EQ(view.cellRect(5, 0).width(), 0);
    EXPECT_EQ(view.cellRect(0, 8).height(), 0);
}
