// Workbooks written by two spreadsheet programs of their own (LibreOffice and
// Gnumeric, from the sources in writers/; see writers/regenerate) read as
// those programs show them: every cell's value, formula text and shown text,
// fills, several sheets, and formulas recalculated after a precedent changes.
#include "authoringchecks.h"
#include "biffreader.h"
#include "sheetmodel.h"
#include "srpfile.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

const char *const writers[] = {"libreoffice", "gnumeric"};

QByteArray workbookStream(const char *writer, const char *name)
{
    QFile file(QStringLiteral(WRITER_WORKBOOKS "/%1-%2.xls").arg(QLatin1String(writer), QLatin1String(name)));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << qPrintable(file.fileName());
    return srpfile::workbookStream(file.readAll());
}

struct Expected
{
    const char *cell;
    const char *value; // the value as a formula's text operator sees it
    const char *text;  // what was entered: the formula bar and the saved answer
    const char *shown; // what the cell shows
};

CellRef at(const char *cell)
{
    CellRef ref;
    EXPECT_TRUE(parseCellRef(QString::fromLatin1(cell), &ref)) << cell;
    return ref;
}

void expectCells(const SheetModel &sheet, const std::vector<Expected> &cells, const char *writer)
{
    for (const Expected &expected : cells) {
        const CellRef ref = at(expected.cell);
        const std::string where = std::string(writer) + " " + expected.cell;
        EXPECT_EQ(sheet.value(ref.col, ref.row).toText(), QString::fromUtf8(expected.value)) << where;
        EXPECT_EQ(sheet.text(ref.col, ref.row), QString::fromUtf8(expected.text)) << where;
        EXPECT_EQ(sheet.displayText(ref.col, ref.row), QString::fromUtf8(expected.shown)) << where;
    }
}

class WrittenWorkbook : public ::testing::TestWithParam<const char *>
{
protected:
    void SetUp() override { BiffReader::read(workbookStream(GetParam(), "features"), &sheet, &report); }

    SheetModel sheet;
    BiffReport report;
};

TEST_P(WrittenWorkbook, ReadsEveryCellAsTheWriterShowsIt)
{
    expectCells(sheet,
                {
                    // A text with a bold part (Gnumeric: RSTRING; LibreOffice: a rich shared string).
                    {"A1", "资产负债表", "资产负债表", "资产负债表"},
                    {"B2", "200", "=A2*2", "200"},
                    {"C2", "大", "=IF(A2>50,\"大\",\"小\")", "大"},
                    // A column filled down (LibreOffice: one shared formula).
                    {"B3", "10", "=A3*10", "10"},
                    {"B4", "20", "=A4*10", "20"},
                    {"B6", "40", "=A6*10", "40"},
                    {"B10", "100", "=SUM(B3:B6)", "100"},
                    // Number formats change what shows, not the value nor the text.
                    {"A7", "45688", "45688", "2025-01-31"},
                    {"B7", "0.125", "0.125", "12.50%"},
                    {"C7", "1234567.891", "1234567.891", "1,234,567.89"},
                    {"D7", "45688", "45688", "2025年1月31日"},
                    {"E7", "0.5", "0.5", "0.50"},
                    {"F8", "12345678901", "12345678901", "12345678901"},
                    // Another sheet: the formula stays, with the value the file holds.
                    {"A10", "42", "=其他!A1*2", "42"},
                },
                GetParam());
    EXPECT_TRUE(report.keptFormulas.isEmpty()) << qPrintable(report.keptFormulas.join(QLatin1Char(' ')));
    EXPECT_TRUE(report.skippedCells.isEmpty()) << qPrintable(report.skippedCells.join(QLatin1Char(' ')));
}

TEST_P(WrittenWorkbook, FormulasFollowTheirPrecedents)
{
    sheet.setCellText(0, 2, QStringLiteral("5"), true); // A3
    sheet.setCellText(0, 1, QStringLiteral("10"), true); // A2
    expectCells(sheet,
                {
                    {"B2", "20", "=A2*2", "20"},
                    {"C2", "小", "=IF(A2>50,\"大\",\"小\")", "小"},
                    {"B3", "50", "=A3*10", "50"},
                    {"B10", "140", "=SUM(B3:B6)", "140"},
                    {"A10", "42", "=其他!A1*2", "42"},
                },
                GetParam());
}

TEST_P(WrittenWorkbook, ShowsTheFillsAndNamesEverySheet)
{
    const auto fill = [this](int col, int row) {
        const int index = sheet.style(col, row).fillColor;
        return index == CellStyle::noFill ? -1 : int(sheet.palette()[std::size_t(index)]);
    };
    EXPECT_EQ(fill(0, 8), 0xFFFF00) << GetParam();
    EXPECT_EQ(fill(1, 8), 0x99CCFF) << GetParam();
    EXPECT_EQ(fill(0, 0), -1) << GetParam();
    ASSERT_EQ(report.sheets.size(), 2) << GetParam();
    EXPECT_EQ(report.sheets[0].name, QStringLiteral("报表"));
    EXPECT_TRUE(report.sheets[0].shown);
    EXPECT_EQ(report.sheets[1].name, QStringLiteral("其他"));
    EXPECT_EQ(report.sheets[1].cells, 1);
}

INSTANTIATE_TEST_SUITE_P(Writers, WrittenWorkbook, ::testing::ValuesIn(writers));

// Fractions and elapsed times of an author's workbook (writers/looks.fods and
// looks.gnumeric) show as the programs that wrote it show them.
TEST(AuthorsFormats, FractionsAndElapsedTimesShowAsTheirAuthorSawThem)
{
    for (const char *writer : writers) {
        SheetModel sheet;
        BiffReader::read(workbookStream(writer, "looks"), &sheet);
        expectCells(sheet,
                    {
                        {"A3", "1.5", "1.5", "1 1/2"},
                        {"B3", "0.3125", "0.3125", "  5/16"},
                        {"C3", "2.75", "2.75", "2 3/4"},
                        {"D3", "-1.25", "-1.25", "-1 1/4"},
                        {"A4", "1.5", "1.5", "36:00"},
                        {"B4", "1.0625", "1.0625", "25:30:00"},
                        {"C4", "0.0625", "0.0625", "90:00"},
                    },
                    writer);
    }
}

// srpwrap's warnings, one workbook each.
TEST(AuthoringWarnings, SayWhatTheStatementWillNotShowOrCouldNotRead)
{
    struct Case
    {
        const char *workbook;
        QPoint setpoint;
        const char *warning;
    };
    const Case cases[] = {
        {"features", QPoint(7, 14), "工作簿有 2 张工作表，报表只显示工作表“报表”。"},
        {"emptyfirst", QPoint(7, 14), "报表显示的工作表“空表”是空的，内容在工作表“数据”中。"},
        {"features", QPoint(3, 5),
         "答题区域 A1:E8 之外的 5 个单元格在报表中不显示：F8, A9, B9, A10, B10"},
    };
    for (const char *writer : writers)
        for (const Case &entry : cases) {
            SheetModel sheet;
            BiffReport report;
            BiffReader::read(workbookStream(writer, entry.workbook), &sheet, &report);
            const QStringList warnings = authoringWarnings(report, sheet, entry.setpoint);
            EXPECT_TRUE(warnings.contains(QString::fromUtf8(entry.warning)))
                << writer << " " << entry.workbook << ": " << qPrintable(warnings.join(QLatin1Char('\n')));
        }
    QFile old(QStringLiteral(SHEET_WORKBOOKS "/unreadcell.xls"));
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    SheetModel sheet;
    BiffReport report;
    BiffReader::read(srpfile::workbookStream(old.readAll()), &sheet, &report);
    EXPECT_EQ(sheet.text(0, 0), QStringLiteral("kept"));
    EXPECT_EQ(authoringWarnings(report, sheet, QPoint(7, 14)),
              QStringList{QStringLiteral("无法读取的单元格记录，这些单元格未读入：B2 (0x0002)")});
}

} // namespace

// A statement as teachers write it (writers/statement.fods, and
// statement_xlwt.py for xlwt, which keeps no formula results): the column and
// rows of reference answers are hidden, formulas give texts, logical values and
// errors, read another sheet, and recalculate when the learner changes 上期.
TEST(AuthorsStatement, HidesWhatTheAuthorHidAndComputesWhatTheAuthorWrote)
{
    for (const char *writer : {"libreoffice", "gnumeric", "xlwt"}) {
        SheetModel sheet;
        BiffReport report;
        BiffReader::read(workbookStream(writer, "statement"), &sheet, &report);
        EXPECT_TRUE(sheet.columnHidden(5)) << writer;
        EXPECT_TRUE(sheet.rowHidden(8) && sheet.rowHidden(9)) << writer;
        for (const int col : {0, 1, 2, 3, 4, 6})
            EXPECT_FALSE(sheet.columnHidden(col)) << writer << " column " << col;
        for (const int row : {0, 1, 4, 7, 10})
            EXPECT_FALSE(sheet.rowHidden(row)) << writer << " row " << row;
        const QString vlookup = QStringLiteral("=VLOOKUP(A2,A2:C2,3,0)");
        expectCells(sheet,
                    {
                        {"D2", "83300", "=ABS(C2-B2)", "83300"},
                        {"E2", "较上期增加83300", "=\"较上期增加\"&TEXT(C2-B2,\"0\")", "较上期增加83300"},
                        {"B3", "31462.6", "=数据!B1", "31462.6"},
                        {"C3", "118648.75", "=数据!B2", "118648.75"},
                        {"D3", "370111.35", "=SUM(数据!B1:B2)+B2", "370111.35"},
                        {"B4", "平衡", "=IF(ABS(C2-B2-83300)<0.005,\"平衡\",\"不平衡\")", "平衡"},
                        {"C4", "TRUE", "=C2>B2", "TRUE"},
                        {"D4", "#DIV/0!", "=B2/(C2-303300)", "#DIV/0!"},
                        {"B5", "#NAME?", qPrintable(vlookup), "#NAME?"},
                        {"D5", "#NAME?", "=数据!C1", "#NAME?"},
                    },
                    writer);
        // What the sheet cannot compute is named with what it shows, on the other sheet too.
        EXPECT_EQ(report.keptFormulas,
                  (QStringList{QStringLiteral("B5 %1（显示 #NAME?）").arg(vlookup),
                               QStringLiteral("数据!C1 =VLOOKUP(A1,A1:B2,2,0)（显示 #NAME?）")}))
            << writer;
        sheet.setCellText(1, 1, QStringLiteral("310000"), true); // 上期 B2
        sheet.setCellText(2, 1, QStringLiteral("303310"), true); // 本期 C2
        expectCells(sheet,
                    {
                        {"D2", "6690", "=ABS(C2-B2)", "6690"},
                        {"E2", "较上期增加-6690", "=\"较上期增加\"&TEXT(C2-B2,\"0\")", "较上期增加-6690"},
                        {"D3", "460111.35", "=SUM(数据!B1:B2)+B2", "460111.35"},
                        {"B4", "不平衡", "=IF(ABS(C2-B2-83300)<0.005,\"平衡\",\"不平衡\")", "不平衡"},
                        {"C4", "FALSE", "=C2>B2", "FALSE"},
                        {"D4", "31000", "=B2/(C2-303300)", "31000"},
                    },
                    writer);
    }
}
