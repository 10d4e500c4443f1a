// Formulas as a learner types them: values, text, errors and recalculation.
#include "formulaparser.h"
#include "sheetmodel.h"
#include "testenv.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace {

// A1 10, A2 20, A3 "text", A4 TRUE, A5 empty, A6 "5" as text, A7 #DIV/0!.
class FormulaTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The last argument decides whether text is interpreted. A5 is never set, so it stays
        // empty. A6 is stored with false, so it keeps the text "5" rather than a number, which is
        // how the later test keeps "=1+1" as text.
        sheet.setCellText(0, 0, QStringLiteral("10"), true);
        sheet.setCellText(0, 1, QStringLiteral("20"), true);
        sheet.setCellText(0, 2, QStringLiteral("text"), true);
        sheet.setCellText(0, 3, QStringLiteral("=TRUE"), true);
        sheet.setCellText(0, 5, QStringLiteral("5"), false);
        sheet.setCellText(0, 6, QStringLiteral("=1/0"), true);
    }

    // Each formula is written into F1, outside the A column the fixture fills, so it can read
    // A1:A7 without reading itself. Each call overwrites the one before.
    QString resultOf(const QString &formula)
    {
        sheet.setCellText(5, 0, formula, true);
        return sheet.value(5, 0).toText();
    }

    SheetModel sheet;
};

struct Case
{
    const char *formula;
    const char *result;
};

TEST_F(FormulaTest, OperatorsFunctionsAndErrorsGiveSpreadsheetResults)
{
    // Notable expectations: =2^3^2 gives 64, so ^ groups from the left. =-2^2 gives 4, so unary
    // minus binds tighter than ^. A two-cell range alone is #VALUE! while A1:A1 acts as one cell.
    // Text that fails to parse shows #NAME?.
    const Case cases[] = {
        // operators and their order
        {"=1+2*3", "7"}, {"=(1+2)*3", "9"}, {"=2^3^2", "64"}, {"=-2^2", "4"}, {"=10%", "0.1"},
        {"=7-2-1", "4"}, {"=8/2/2", "2"}, {"=1&2", "12"}, {"=\"a\"&\"b\"", "ab"}, {"=A1&A5&\"x\"", "10x"},
        {"=1<2", "TRUE"}, {"=\"a\"=\"A\"", "TRUE"}, {"=\"b\">1", "TRUE"}, {"=A5=0", "TRUE"}, {"=A5=\"\"", "TRUE"},
        {"=1<>1", "FALSE"}, {"=2>=3", "FALSE"}, {"=2<=2", "TRUE"},
        // references and coercion
        {"=A1+A2", "30"}, {"=$A$1+A$2", "30"}, {"=A6+1", "6"}, {"=A4+1", "2"}, {"=A5+1", "1"}, {"=A3+1", "#VALUE!"},
        {"=A1:A2", "#VALUE!"}, {"=A1:A1*3", "30"}, {"=IV65536", "0"},
        // the seven functions
        {"=SUM(A1:A6)", "30"}, {"=SUM(A1,\"5\",TRUE)", "16"}, {"=SUM(\"x\")", "#VALUE!"}, {"=SUM(A1:A7)", "#DIV/0!"},
        {"=SUM((A1:A2))*2", "60"}, {"=AVERAGE(A1:A2)", "15"}, {"=AVERAGE(A3)", "#DIV/0!"}, {"=AVERAGE(1,,2)", "1"},
        {"=MAX(A1:A6)", "20"}, {"=MIN(A1:A6)", "10"}, {"=MAX(A3)", "0"}, {"=MIN(-1,A1)", "-1"},
        {"=TRUNC(-8.9)", "-8"}, {"=TRUNC(8.977,2)", "8.97"}, {"=TRUNC(1234,-2)", "1200"},
        {"=MOD(-7,3)", "2"}, {"=MOD(7,-3)", "-2"}, {"=MOD(5,0)", "#DIV/0!"}, {"=MOD(7.5,2)", "1.5"},
        {"=ROUND(2.5,0)", "3"}, {"=ROUND(-2.5,0)", "-3"}, {"=ROUND(1.005,2)", "1.01"}, {"=ROUND(0.285,2)", "0.29"},
        {"=ROUND(1234.5,-2)", "1200"}, {"=ROUND(2.4,0)", "2"}, {"=ROUND(A3,0)", "#VALUE!"}, {"=ROUND(1,400)", "1"},
        // errors, their literals and their passing through
        {"=1/0", "#DIV/0!"}, {"=A7+1", "#DIV/0!"}, {"=0^0", "#NUM!"}, {"=(-8)^(1/3)", "#NUM!"},
        {"=10^400", "#NUM!"}, {"=FOO(1)", "#NAME?"}, {"=abc", "#NAME?"}, {"=#NULL!", "#NULL!"}, {"=#N/A+1", "#N/A"},
        {"=#REF!", "#REF!"}, {"=#NUM!", "#NUM!"}, {"=#NAME?", "#NAME?"}, {"=#VALUE!&1", "#VALUE!"},
        // what is no formula at all
        {"=1+", "#NAME?"}, {"=SUM(", "#NAME?"}, {"=ROUND(1)", "#NAME?"}, {"=MOD(1,2,3)", "#NAME?"}, {"=A0", "#NAME?"},
        {"=\"open", "#NAME?"}, {"=1)", "#NAME?"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(resultOf(QString::fromUtf8(c.formula)), QString::fromUtf8(c.result)) << c.formula;
}

TEST_F(FormulaTest, StatementFunctionsGiveSpreadsheetResults)
{
    // PRODUCT over text alone gives 0. COUNTA(A1:A7) gives 6 because only the empty A5 is skipped.
    // LEN(A1) counts the number 10 as the two characters "10".
    const Case cases[] = {
        // arithmetic and rounding
        {"=ABS(A1-A2)", "10"}, {"=ABS(A3)", "#VALUE!"}, {"=INT(-2.5)", "-3"}, {"=INT(2.9)", "2"},
        {"=SIGN(-4)", "-1"}, {"=SIGN(A5)", "0"}, {"=SQRT(16)", "4"}, {"=SQRT(-1)", "#NUM!"},
        {"=PRODUCT(A1:A6,2)", "400"}, {"=PRODUCT(A3)", "0"}, {"=ROUNDUP(3.2,0)", "4"}, {"=ROUNDUP(-3.2,0)", "-4"},
        {"=ROUNDUP(1.1,1)", "1.1"}, {"=ROUNDUP(123,-1)", "130"}, {"=ROUNDUP(0.3*3,1)", "0.9"},
        {"=ROUNDDOWN(-3.99,1)", "-3.9"}, {"=COUNT(A1:A7)", "2"}, {"=COUNT(1,\"x\",\"2\")", "2"},
        {"=COUNTA(A1:A7)", "6"}, {"=COUNTA(1,,\"\")", "2"},
        // logical
        {"=AND(A1>5,A2>5)", "TRUE"}, {"=AND(A1>15,A2>5)", "FALSE"}, {"=OR(A1>15,A2>15)", "TRUE"},
        {"=OR(A3:A3)", "#VALUE!"}, {"=AND(A1:A4)", "TRUE"}, {"=AND(\"x\")", "#VALUE!"}, {"=OR(A7)", "#DIV/0!"},
        {"=NOT(A5)", "TRUE"}, {"=TRUE()", "TRUE"}, {"=FALSE()", "FALSE"}, {"=ISBLANK(A5)", "TRUE"},
        {"=ISBLANK(A1)", "FALSE"}, {"=ISERROR(A7)", "TRUE"}, {"=ISERROR(A1)", "FALSE"}, {"=ISNA(NA())", "TRUE"},
        {"=ISNA(A7)", "FALSE"}, {"=NA()", "#N/A"},
        {"=IF(ABS(A1+A2-30)<0.005,\"平衡\",\"不平衡\")", "平衡"},
        {"=IF(ABS(A1-A2)<0.005,\"平衡\",\"不平衡\")", "不平衡"},
        // text
        {"=TEXT(83300,\"0\")", "83300"}, {"=\"较上期增加\"&TEXT(A2*4165,\"0\")", "较上期增加83300"},
        {"=TEXT(1234.5,\"#,##0.00\")", "1,234.50"}, {"=TEXT(A6,\"0.0\")", "5.0"}, {"=TEXT(A7,\"0\")", "#DIV/0!"},
        {"=TEXT(0.25,\"0%\")", "25%"}, {"=VALUE(\"1,234.5\")", "1234.5"}, {"=VALUE(\"x\")", "#VALUE!"},
        {"=LEN(\"资产合计\")", "4"}, {"=LEN(A1)", "2"}, {"=LEFT(\"资产合计\",2)", "资产"}, {"=LEFT(\"ab\")", "a"},
        {"=RIGHT(\"资产合计\",2)", "合计"}, {"=RIGHT(\"ab\",9)", "ab"}, {"=LEFT(\"ab\",-1)", "#VALUE!"},
        {"=MID(\"资产负债表\",3,2)", "负债"}, {"=MID(\"ab\",5,1)", ""}, {"=MID(\"ab\",0,1)", "#VALUE!"},
        {"=CONCATENATE(\"合计\",A1,A4)", "合计10TRUE"}, {"=UPPER(\"ab\")", "AB"}, {"=LOWER(\"AB\")", "ab"},
        {"=TRIM(\"  a   b \")", "a b"},
        // what the sheet still does not compute shows as an error
        {"=VLOOKUP(1,A1:A2,1)", "#NAME?"}, {"=Sheet9!A1", "#REF!"}, {"=ABS(1,2)", "#NAME?"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(resultOf(QString::fromUtf8(c.formula)), QString::fromUtf8(c.result)) << c.formula;
}

// A formula reads the workbook's other sheets by name, in any script and
// quoted, and follows them when they read a cell the learner changes here.
TEST(OtherSheets, FormulasReadOtherSheetsAndFollowChangesThroughThem)
{
    SheetModel shown;
    // The shown sheet is the one edited here. The map holds the workbook's other sheets by name
    // and is moved into the shown sheet below.
    shown.setCellText(0, 0, QStringLiteral("100"), true);
    std::map<QString, std::unique_ptr<SheetModel>> others;
    auto data = std::make_unique<SheetModel>();
    data->setCellText(0, 0, QStringLiteral("31462.6"), true);
    data->setCellText(1, 0, QStringLiteral("=A1*2"), true);
    // This makes a reference across sheets that runs back into the shown sheet, under the name
    // given to it in setOtherSheets.
    data->setCellText(2, 0, QStringLiteral("=报表!A1+1"), true); // reads the shown sheet back
    others.emplace(QStringLiteral("数据"), std::move(data));
    auto second = std::make_unique<SheetModel>();
    second->setCellText(0, 0, QStringLiteral("=数据!B1+1"), true);
    others.emplace(QStringLiteral("My sheet"), std::move(second));
    shown.setOtherSheets(QStringLiteral("报表"), std::move(others), 2);
    // Traced: 数据!B1 = 31462.6*2 = 62925.2, and 'My sheet'!A1 = 62925.2+1 = 62926.2. A cell
    // reference is case-insensitive (b1). An unquoted name with a space is #NAME?, and an unknown
    // sheet name is #REF!.
    const Case cases[] = {
        {"=数据!A1", "31462.6"}, {"=数据!b1", "62925.2"}, {"=SUM(数据!A1:B1)", "94387.8"},
        {"='My sheet'!A1", "62926.2"}, {"=my sheet!A1", "#NAME?"}, {"=数据!C1", "101"}, {"=报表!A1*3", "300"},
        {"=其他!A1", "#REF!"},
    };
    for (const Case &c : cases) {
        shown.setCellText(3, 3, QString::fromUtf8(c.formula), true);
        EXPECT_EQ(shown.value(3, 3).toText(), QString::fromUtf8(c.result)) << c.formula;
    }
    // A formula that names an unknown sheet still keeps its text as typed.
    EXPECT_EQ(shown.text(3, 3), QStringLiteral("=其他!A1"));
    shown.setCellText(3, 3, QStringLiteral("='My sheet'!a1+数据!C1"), true);
    // Cell references are put in capitals, while the quoted sheet name keeps its spelling.
    EXPECT_EQ(shown.text(3, 3), QStringLiteral("='My sheet'!A1+数据!C1"));
    // The learner changes A1: the other sheet's C1 reads it, and D4 reads C1.
    shown.setCellText(0, 0, QStringLiteral("200"), true);
    // A1 = 200 makes 数据!C1 = 201, and 62926.2 + 201 = 63127.2. So the change has followed the path
    // through the other sheet.
    EXPECT_EQ(shown.value(3, 3).toText(), QStringLiteral("63127.2"));
}

TEST_F(FormulaTest, EntryKeepsFormulasInTheSheetsSpellingAndNumbersAsNumbers)
{
    // Entry normalises formulas: capitals, no spaces, and a reversed range put in order. Numbers
    // lose leading spaces and trailing zeros. Text that fails to parse, such as "=1+", is kept
    // exactly as typed.
    const Case cases[] = {
        {"=sum( a1 : a2 )", "=SUM(A1:A2)"}, {"=1.50+ $b$2", "=1.5+$B$2"}, {"=a2:a1", "=A1:A2"},
        {"=\"say \"\"hi\"\"\"", "=\"say \"\"hi\"\"\""}, {" 1000.50", "1000.5"}, {"1e3", "1000"},
        {"=1+", "=1+"}, {"abc", "abc"}, {"=", "="},
    };
    for (const Case &c : cases) {
        sheet.setCellText(5, 0, QString::fromUtf8(c.formula), true);
        EXPECT_EQ(sheet.text(5, 0), QString::fromUtf8(c.result)) << c.formula;
    }
    sheet.setCellText(5, 0, QStringLiteral(" 1000.50"), true);
    EXPECT_EQ(sheet.value(5, 0).type(), CellValue::Type::Number);
    sheet.setCellText(5, 0, QStringLiteral("=1+1"), false);
    // With interpretation off, even formula text is stored as a plain text value.
    EXPECT_EQ(sheet.value(5, 0), CellValue::text(QStringLiteral("=1+1")));
}

// An amount in parentheses and a percentage are typed numbers, as a
// spreadsheet program reads them; a percentage shows as typed.
TEST_F(FormulaTest, AmountsInParenthesesAndPercentagesAreNumbers)
{
    struct Entry
    {
        const char *typed;
        double value;
        const char *shown;
    };
    // Amounts in parentheses show as plain negatives, while percentages keep their % sign in the
    // display.
    const Entry numbers[] = {
        {"(1,234.50)", -1234.5, "-1234.5"}, {"25%", 0.25, "25%"}, {"12.5%", 0.125, "12.5%"},
        {" (80) ", -80, "-80"}, {"-3%", -0.03, "-3%"}, {"1,000%", 10, "1000%"},
    };
    for (const Entry &entry : numbers) {
        sheet.setCellText(5, 0, QString::fromUtf8(entry.typed), true);
        EXPECT_EQ(sheet.value(5, 0), CellValue::number(entry.value)) << entry.typed;
        EXPECT_EQ(sheet.displayText(5, 0), QString::fromUtf8(entry.shown)) << entry.typed;
        // Typing a percentage gives the cell a percent display, and a cell's own format wins
        // (checked below). Without this reset, " (80) " would show in the previous entry's percent
        // form.
        sheet.setStyle(5, 0, CellStyle());
    }
    // Rejected forms stay as typed text: a sign inside the parentheses, a bare or doubled %, an
    // unclosed parenthesis, and a space before %.
    for (const char *typed : {"(abc)", "(-5)", "%", "5%%", "()", "(1,234.50", "25 %"}) {
        sheet.setCellText(5, 0, QString::fromUtf8(typed), true);
        EXPECT_EQ(sheet.value(5, 0), CellValue::text(QString::fromUtf8(typed))) << typed;
    }
    sheet.setCellText(1, 0, QStringLiteral("(1,234.50)"), true);
    sheet.setCellText(1, 1, QStringLiteral("25%"), true);
    sheet.setCellText(1, 2, QStringLiteral("=B1*B2"), true);
    // B1 * B2 = -1234.5 * 0.25 = -308.625.
    EXPECT_EQ(sheet.value(1, 2), CellValue::number(-308.625));
    // A cell with a format of its own keeps it.
    CellStyle amounts;
    amounts.numberFormat = QStringLiteral("0.00");
    sheet.setStyle(1, 3, amounts);
    sheet.setCellText(1, 3, QStringLiteral("25%"), true);
    EXPECT_EQ(sheet.displayText(1, 3), QStringLiteral("0.25"));
}

TEST_F(FormulaTest, DependantsFollowChangesAndCircularReferencesGiveRef)
{
    // The dependants are written before A1 changes to 7. B1 becomes 14, and C1 becomes 14 + 7 + 20
    // = 41.
    sheet.setCellText(1, 0, QStringLiteral("=A1*2"), true);
    sheet.setCellText(2, 0, QStringLiteral("=B1+SUM(A1:A2)"), true);
    sheet.setCellText(0, 0, QStringLiteral("7"), true);
    EXPECT_EQ(sheet.value(1, 0).toText(), QStringLiteral("14"));
    EXPECT_EQ(sheet.value(2, 0).toText(), QStringLiteral("41"));

    // D1 and E1 read each other, and G1 reads itself. H1 sums cells inside the circle, so it reads
    // #REF! too.
    sheet.setCellText(3, 0, QStringLiteral("=E1"), true);
    sheet.setCellText(4, 0, QStringLiteral("=D1+1"), true);
    sheet.setCellText(6, 0, QStringLiteral("=G1"), true);
    sheet.setCellText(7, 0, QStringLiteral("=SUM(D1:E1)"), true);
    EXPECT_EQ(sheet.value(3, 0).toText(), QStringLiteral("#REF!"));
    EXPECT_EQ(sheet.value(4, 0).toText(), QStringLiteral("#REF!"));
    EXPECT_EQ(sheet.value(6, 0).toText(), QStringLiteral("#REF!"));
    EXPECT_EQ(sheet.value(7, 0).toText(), QStringLiteral("#REF!"));
    // Once E1 holds 5, D1 reads 5 and H1 reads 5 + 5 = 10.
    sheet.setCellText(4, 0, QStringLiteral("5"), true); // the circle is broken
    EXPECT_EQ(sheet.value(3, 0).toText(), QStringLiteral("5"));
    EXPECT_EQ(sheet.value(7, 0).toText(), QStringLiteral("10"));
}

TEST(FormulaLimits, DeepNestingLongTextAndLongChainsAreBounded)
{
    // One pair of parentheses beyond maxNesting is refused, and removing one outer pair is
    // accepted, so the bound is exact.
    const QString nested = QStringLiteral("(").repeated(FormulaParser::maxNesting + 1) + QStringLiteral("1")
                           + QStringLiteral(")").repeated(FormulaParser::maxNesting + 1);
    EXPECT_EQ(FormulaParser::parse(nested), nullptr);
    EXPECT_NE(FormulaParser::parse(nested.mid(1, nested.size() - 2)), nullptr);
    // A long run of unary minus signs is refused as well, so prefix operators are bounded too.
    EXPECT_EQ(FormulaParser::parse(QStringLiteral("-").repeated(100000) + QStringLiteral("1")), nullptr);
    // maxDepth additions are refused and one fewer is accepted.
    EXPECT_EQ(FormulaParser::parse(QStringLiteral("1+").repeated(FormulaParser::maxDepth) + QStringLiteral("1")), nullptr);
    EXPECT_NE(FormulaParser::parse(QStringLiteral("1+").repeated(FormulaParser::maxDepth - 1) + QStringLiteral("1")),
              nullptr);

    // A chain of 20,000 formulas where each cell reads the one below it, so
    // that computing A1 walks the whole chain at once.
    SheetModel sheet;
    const int count = 20000;
    for (int row = 0; row < count - 1; ++row) {
        SheetCell cell;
        cell.isFormula = true;
        // The cells are placed with putCell and a parsed formula. Row r reads A(r+2), which is the
        // next row down, because A1 notation counts rows from one.
        cell.formula = FormulaParser::parse(QStringLiteral("A%1+1").arg(row + 2));
        sheet.putCell(0, row, std::move(cell));
    }
    // A20000 holds 1, so A1 = 1 + 19,999 = 20000.
    sheet.setCellText(0, count - 1, QStringLiteral("1"), true);
    EXPECT_EQ(sheet.value(0, 0).toText(), QString::number(count));
    // Pointing the bottom cell back at A1 closes the chain into a circle, so A1 reads #REF!.
    sheet.setCellText(0, count - 1, QStringLiteral("=A1"), true);
    EXPECT_EQ(sheet.value(0, 0).toText(), QStringLiteral("#REF!"));
}

} // namespace
