// The straight-line preview of an asset card: figures to two decimals, and
// nothing for another method, a life of 0 or a value of 0.
#include "depreciation.h"

#include <gtest/gtest.h>

namespace {

struct Case
{
    double value;
    int years;
    const char16_t *method;
    const char *year;  // nullptr: nothing computed
    const char *month;
    const char *yearRate;
    const char *monthRate;
};

TEST(ComputeDepreciation, StraightLineOnlyAndOnlyForAValueAndALife)
{
    // Worked numbers: 12000 over 3 years is 4000.00 a year and 4000/12 = 333.33 a month, with
    // rates 1/3 = 33.33% and 33.33/12 = 2.78%; 1000.01 over 100 years gives 10.0001, shown as
    // 10.00, and a month rate of 1/12 = 0.08%.
    const Case cases[] = {
        {12000, 10, u"平均年限", "1200.00", "100.00", "10.00%", "0.83%"},
        {12000, 3, u"平均年限", "4000.00", "333.33", "33.33%", "2.78%"},
        {4500, 5, u"平均年限", "900.00", "75.00", "20.00%", "1.67%"},
        {1000.01, 100, u"平均年限", "10.00", "0.83", "1.00%", "0.08%"},
        {12000, 10, u"不计提折", nullptr, nullptr, nullptr, nullptr},
        {12000, 10, u"工作量法", nullptr, nullptr, nullptr, nullptr},
        {12000, 10, u"双倍余额递减法", nullptr, nullptr, nullptr, nullptr},
        {12000, 10, u"年数总和法", nullptr, nullptr, nullptr, nullptr},
        {12000, 0, u"平均年限", nullptr, nullptr, nullptr, nullptr},
        {0, 10, u"平均年限", nullptr, nullptr, nullptr, nullptr},
        {-100, 10, u"平均年限", nullptr, nullptr, nullptr, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " over " << c.years);
        const auto figures = depreciation::compute(c.value, c.years, QString::fromUtf16(c.method));
        // A null year means compute must return no value; the ASSERT ends the whole test at the
        // first row whose presence differs, and the continue below skips the string checks for the
        // rows that rightly give nothing.
        ASSERT_EQ(figures.has_value(), c.year != nullptr);
        if (!figures)
            continue;
        EXPECT_EQ(figures->yearAmount, QString::fromLatin1(c.year));
        EXPECT_EQ(figures->monthAmount, QString::fromLatin1(c.month));
        EXPECT_EQ(figures->yearRate, QString::fromLatin1(c.yearRate));
        EXPECT_EQ(figures->monthRate, QString::fromLatin1(c.monthRate));
    }
}

} // namespace
