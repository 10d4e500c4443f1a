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
        {3.14159, "", "3.1416"},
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
