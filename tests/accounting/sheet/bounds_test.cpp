// What one workbook may cost: the reader's bounds on crafted workbooks, the
// merged-area index against a plain list, and the sheet's pixel offsets.
#include "biffreader.h"
#include "mergedareas.h"
#include "sheeterror.h"
#include "sheetmodel.h"
#include "srpfile.h"
#include "testenv.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace {

QByteArray crafted(const QString &name)
{
    QFile file(QStringLiteral(SHEET_CRAFTED "/") + name + QStringLiteral(".xls"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << qPrintable(file.fileName());
    return file.readAll();
}

struct CraftedCase
{
    const char *file;
    const char *refusal; // empty: the workbook loads
    int cells;
    int merges;
};

class CraftedWorkbook : public ::testing::TestWithParam<CraftedCase>
{
};

// Each crafted workbook is refused with a message that names what is too
// much, or loads whole; either way within a few seconds where it took
// minutes and gigabytes before.
TEST_P(CraftedWorkbook, IsRefusedOrLoadsWithinTheBounds)
{
    const CraftedCase &c = GetParam();
    const QByteArray workbook = crafted(QString::fromLatin1(c.file));
    QElapsedTimer timer;
    timer.start();
    try {
        const std::unique_ptr<SheetModel> sheet = srpfile::loadSheet({QPoint(7, 14), workbook});
        EXPECT_STREQ(c.refusal, "") << "loaded a workbook beyond the bounds";
        EXPECT_EQ(sheet->cellCount(), c.cells);
        EXPECT_EQ(sheet->mergedAreas().size(), c.merges);
    } catch (const SheetError &error) {
        EXPECT_EQ(error.message(), QString::fromUtf8(c.refusal));
    }
    EXPECT_LT(timer.elapsed(), 10000);
}

INSTANTIATE_TEST_SUITE_P(
    Bounds, CraftedWorkbook,
    ::testing::Values(CraftedCase{"whole_sheet_mulblank", "报表文件过大：单元格超过报表可用的上限 65536 个。", 0, 0},
                      CraftedCase{"cells_at_bound", "", biffbounds::maxCells, 0},
                      CraftedCase{"merges_320000", "报表文件过大：合并区域超过报表可用的上限 4096 个。", 0, 0},
                      CraftedCase{"merges_at_bound", "", 0, biffbounds::maxMergedAreas},
                      CraftedCase{"other_sheets_at_bound", "", 1, 0},
                      CraftedCase{"other_sheets_past_bound",
                                  "报表文件过大：公式读取的其他工作表的单元格超过报表可用的上限 65536 个。", 0, 0}));

// A file above the largest statement is refused before it is read.
TEST(StatementFileSize, AFileAboveTheBoundIsRefusedUnread)
{
    QFile file(testenv::makeTempFolder(QStringLiteral("large")) + QStringLiteral("/large.srp"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(file.resize(srpfile::maxFileSize + 1)); // sparse: no disk is written
    file.close();
    try {
        srpfile::readFile(file.fileName());
        ADD_FAILURE() << "read a file above the bound";
    } catch (const SheetError &error) {
        EXPECT_EQ(error.message(), QStringLiteral("所选文件过大（67108865 字节），不是报表文件：报表文件最大 67108864 字节（64 MB）。"));
    }
}

// A random run of merges and unmerges on a small corner of the sheet, where
// areas overlap often, gives the same areas as a plain list scanned whole.
TEST(MergedAreas, AgreesWithAPlainListOnRandomMergesAndUnmerges)
{
    QRandomGenerator random(36);
    MergedAreas index;
    QList<CellRange> plain;
    for (int step = 0; step < 3000; ++step) {
        const int left = random.bounded(40);
        const int top = random.bounded(200);
        const CellRange range{left, top, left + random.bounded(20), top + random.bounded(150)};
        plain.removeIf([&](const CellRange &area) { return area.intersects(range); });
        if (step % 5 == 4) {
            index.unmerge(range);
        } else {
            index.merge(range);
            if (!range.isSingleCell())
                plain.append(range);
        }
        ASSERT_EQ(index.areas().size(), plain.size()) << "step " << step;
    }
    for (const CellRange &area : plain)
        EXPECT_TRUE(index.areas().contains(area));
    for (int col = 0; col < 64; ++col)
        for (int row = 0; row < 360; ++row) {
            const CellRange *found = index.at(col, row);
            const auto expected =
                std::find_if(plain.begin(), plain.end(), [&](const CellRange &a) { return a.contains(col, row); });
            ASSERT_EQ(found != nullptr, expected != plain.end()) << col << "," << row;
            if (found) {
                EXPECT_EQ(*found, *expected);
            }
        }
}

// 100,000 merges side by side: a scan of every area per merge makes this
// five billion comparisons; the index takes a fraction of a second (about
// two under the sanitizers). The limit leaves room for a busy machine.
TEST(MergedAreas, ManyMergesStayNearLinear)
{
    MergedAreas index;
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < 100000; ++i)
        index.merge({2 * (i % 128), i / 128, 2 * (i % 128) + 1, i / 128});
    EXPECT_EQ(index.areas().size(), 100000);
    EXPECT_EQ(index.touching({0, 0, sheetColumnCount - 1, sheetRowCount - 1}).size(), 100000u);
    EXPECT_LT(timer.elapsed(), 20000);
}

// Offsets and the reverse look-up agree with adding up sizes one by one,
// after sizes change too.
TEST(SheetOffsets, AgreeWithSummedSizes)
{
    SheetModel sheet;
    sheet.setDefaultRowHeight(17);
    sheet.setRowHeight(3, 40);
    sheet.setRowHeight(70000, 5); // outside the sheet: ignored by the offsets
    sheet.setColumnWidth(1, 0);   // a hidden column
    sheet.setColumnWidth(2, 100);
    EXPECT_EQ(sheet.rowTop(0), 0);
    EXPECT_EQ(sheet.rowTop(4), 17 * 3 + 40);
    EXPECT_EQ(sheet.rowTop(sheetRowCount), 17 * (sheetRowCount - 1) + 40);
    EXPECT_EQ(sheet.rowAtOffset(17 * 3 + 39), 3);
    EXPECT_EQ(sheet.rowAtOffset(17 * 3 + 40), 4);
    EXPECT_EQ(sheet.rowAtOffset(-5), 0);
    EXPECT_EQ(sheet.rowAtOffset(1 << 30), sheetRowCount - 1);
    EXPECT_EQ(sheet.columnLeft(3), 64 + 0 + 100);
    EXPECT_EQ(sheet.columnAtOffset(64), 2) << "the hidden column takes no pixel";
    sheet.setColumnWidth(0, 10);
    EXPECT_EQ(sheet.columnLeft(3), 110);
    int x = 0;
    for (int col = 0; col < sheetColumnCount; ++col) {
        ASSERT_EQ(sheet.columnLeft(col), x);
        if (sheet.columnWidth(col) > 0) {
            ASSERT_EQ(sheet.columnAtOffset(x), col);
        }
        x += sheet.columnWidth(col);
    }
}

} // namespace
