// Number formats show a value as spreadsheet programs do.
#include "numberformat.h"

#include <gtest/gtest.h>

namespace {

TEST(NumberFormat, ShowsValuesAsSpreadsheetProgramsDo)
{
    struct Case
    {
        double value;
        const char *code;
        const char *shown;
    };
    const Case cases[] = {
        {3.14159, "", "3.14159"},
        {0.5, "0.00", "0.50"},
        {-2.345, "0.00", "-2.35"},
        {1.005, "0.00", "1.01"},
        {1234567.891, "#,##0.00", "1,234,567.89"},
        {-1234.5, "#,##0", "-1,235"},
        {0.125, "0%", "13%"},
        {0.125, "0.00%", "12.50%"},
        {45688, "yyyy-mm-dd", "2025-01-31"},
        {45688, "yyyy\\-mm\\-dd", "2025-01-31"},
        {45688, "yyyy\"年\"m\"月\"d\"日\"", "2025年1月31日"},
        {45688, "yyyy年m月d日", "2025年1月31日"},
        {45688.75, "yyyy/m/d h:mm", "2025/1/31 18:00"},
        {-1234.5, "#,##0.00;(#,##0.00)", "(1,234.50)"},
        {0, "0.00;-0.00;\"-\"", "-"},
        {1234.5, "\"¥\"#,##0.00", "¥1,234.50"},
        {1234.5, "[$¥-804]#,##0.00", "¥1,234.50"},
        {1234.5, "_(* #,##0.00_);_(* (#,##0.00);_(* \"-\"??_);_(@_)", " 1,234.50 "},
        {12345.678, "0.00E+00", "1.23E+04"},
        {1500000, "#,##0,", "1,500"},
        {7, "0\"元\"", "7元"},
        // Fractions: the nearest with as many denominator digits as places, or a fixed denominator.
        {1.5, "# ?/?", "1 1/2"},
        {0.3125, "# ?" "?/?" "?", "  5/16"}, // "# ??/??", kept apart from the trigraph
        {2.75, "# ?/4", "2 3/4"},
        {2.5, "# ?/4", "2 2/4"},
        {-1.25, "# ?/?", "-1 1/4"},
        {1.5, "?/?", "3/2"},
        {3, "# ?/?", "3    "},
        {0.99, "# ?/?", "1    "},
        {0.5, "0 ?/?", "0 1/2"},
        {-1e20, "?/?", "-100000000000000000000"},
        // Elapsed time counts past a day's end.
        {1.5, "[h]:mm", "36:00"},
        {1.0625, "[h]:mm:ss", "25:30:00"},
        {0.0625, "[mm]:ss", "90:00"},
        {2.5, "[hh]", "60"},
        {0.5, "[s]", "43200"},
    };
    for (const Case &entry : cases)
        EXPECT_EQ(numberformat::format(CellValue::number(entry.value), QString::fromUtf8(entry.code)),
                  QString::fromUtf8(entry.shown))
            << entry.value << " " << entry.code;
}

// Sections with conditions are chosen by them; a section for the values
// below zero writes its own sign; the colour in brackets comes with the text.
TEST(NumberFormat, ConditionsChooseTheSectionAndColoursComeWithIt)
{
    struct Case
    {
        double value;
        const char *code;
        const char *shown;
        int colour;
    };
    const int none = numberformat::noColour;
    const Case cases[] = {
        {-10, "[Red][<0]-#,##0.00;[Blue]#,##0.00", "-10.00", 2},
        {10, "[Red][<0]-#,##0.00;[Blue]#,##0.00", "10.00", 4},
        {0, "[Red][<0]-#,##0.00;[Blue]#,##0.00", "0.00", 4},
        {5000, "[>=10000]#,##0.0,\"万\";0.00", "5000.00", none},
        {25000, "[>=10000]#,##0.0,\"万\";0.00", "25.0万", none},
        {-5, "[>=10000]#,##0.0,\"万\";0.00", "-5.00", none},
        {-5, "[>=0]0.00;[红色]0.00", "5.00", 2},
        {150, "[>100]\"高\";[<0]\"负\";0", "高", none},
        {-3, "[>100]\"高\";[<0]\"负\";0", "负", none},
        {42, "[>100]\"高\";[<0]\"负\";0", "42", none},
        {-1234.5, "#,##0.00;[Red](#,##0.00)", "(1,234.50)", 2},
        {1234.5, "#,##0.00;[Red](#,##0.00)", "1,234.50", none},
        {3, "[Color10]0", "3", 9},
        {3, "[Blue]0;[Red]-0;[Green]0", "3", 4},
        {0, "[Blue]0;[Red]-0;[Green]0", "0", 3},
    };
    for (const Case &entry : cases) {
        const numberformat::Shown shown = numberformat::shown(CellValue::number(entry.value), QString::fromUtf8(entry.code));
        EXPECT_EQ(shown.text, QString::fromUtf8(entry.shown)) << entry.value << " " << entry.code;
        EXPECT_EQ(shown.colour, entry.colour) << entry.value << " " << entry.code;
    }
}

// General keeps every digit a number has, up to fifteen: the cell shortens it
// to its width when it is drawn.
TEST(NumberFormat, GeneralKeepsAllDigits)
{
    EXPECT_EQ(numberformat::format(CellValue::number(1234.56789), QString()), QStringLiteral("1234.56789"));
    EXPECT_EQ(numberformat::format(CellValue::number(1234.56789), QStringLiteral("General\"元\"")),
              QStringLiteral("1234.56789元"));
    EXPECT_EQ(numberformat::format(CellValue::number(0.1 + 0.2), QString()), QStringLiteral("0.3"));
}

TEST(NumberFormat, CapitalFiguresAreReadOutWithTheirUnits)
{
    struct Case
    {
        double value;
        const char *code;
        const char *shown;
    };
    const Case cases[] = {
        {12345, "[DBNum2][$-804]General", "壹万贰仟叁佰肆拾伍"},
        {10005, "[DBNum2]0", "壹万零伍"},
        {1010, "[DBNum2]0", "壹仟零壹拾"},
        {100000001, "[DBNum2]0", "壹亿零壹"},
        {10, "[DBNum2]General", "壹拾"},
        {0, "[DBNum2]0", "零"},
        {1234.56, "[DBNum2]0.00\"元\"", "壹仟贰佰叁拾肆.伍陆元"},
        {-7, "[DBNum2]0", "-柒"},
    };
    for (const Case &entry : cases)
        EXPECT_EQ(numberformat::format(CellValue::number(entry.value), QString::fromUtf8(entry.code)),
                  QString::fromUtf8(entry.shown))
            << entry.value << " " << entry.code;
}

TEST(NumberFormat, BuiltInIndicesAndTexts)
{
    EXPECT_EQ(numberformat::format(CellValue::number(45688), numberformat::builtIn(14)), QStringLiteral("2025/1/31"));
    EXPECT_EQ(numberformat::format(CellValue::number(45688), numberformat::builtIn(31)), QStringLiteral("2025年1月31日"));
    EXPECT_EQ(numberformat::format(CellValue::number(0.25), numberformat::builtIn(10)), QStringLiteral("25.00%"));
    EXPECT_TRUE(numberformat::builtIn(0).isEmpty());
    EXPECT_EQ(numberformat::format(CellValue::text(QStringLiteral("现金")), QStringLiteral("0.00")), QStringLiteral("现金"));
    EXPECT_EQ(numberformat::format(CellValue::text(QStringLiteral("现金")), QStringLiteral("\"项目：\"@")),
              QStringLiteral("项目：现金"));
}

} // namespace
