// Rows of the stored answer comparison written and read back.
#include "delimitedtext.h"
#include "testenv.h"

#include <gtest/gtest.h>

namespace {

// Pairs the cells with the exact line that join must produce; split on that line must give the
// cells back.
struct Row
{
    QStringList cells;
    const char *line;
};

class DelimitedText : public ::testing::TestWithParam<Row>
{
};

TEST_P(DelimitedText, WrittenAsExpectedAndReadBackUnchanged)
{
    const QString line = delimitedtext::join(GetParam().cells);
    EXPECT_EQ(line, QString::fromUtf8(GetParam().line));
    EXPECT_EQ(delimitedtext::split(line), GetParam().cells);
}

// The cases cover plain and empty cells, cells quoted for a blank, a comma, a tab or a quote,
// doubled inner quotes, and leading dashes that need no quotes.
INSTANTIATE_TEST_SUITE_P(
    Cells, DelimitedText,
    ::testing::Values(Row{{"a", "b", "正确"}, "a,b,正确"}, Row{{"", "", ""}, ",,"},
                      Row{{"借 1001 库存现金 5000.00", "x", "错误"}, "\"借 1001 库存现金 5000.00\",x,错误"},
                      Row{{"a,b", "c"}, "\"a,b\",c"}, Row{{"say \"hi\"", ""}, "\"say \"\"hi\"\"\","},
                      Row{{"tab\there", "\"", "end"}, "\"tab\there\",\"\"\"\",end"},
                      Row{{"---答案---", "---用户答题---", ""}, "---答案---,---用户答题---,"}));

} // namespace
