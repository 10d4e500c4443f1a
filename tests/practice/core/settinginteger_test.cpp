/*
 * Checks that settinginteger turns setting text into integers, falling back to the given default
 * whenever the text is not a plain whole number. It also checks that countable builds its SQL
 * exclusion condition and bound values from the global parentTypeNoStr, and computes its
 * percentage gauge.
 */
#include "countablequestions.h"
#include "ctl.h"
#include "settinginteger.h"

#include <gtest/gtest.h>

namespace {

TEST(SettingInteger, TextThatIsNoWholeNumberGivesTheDefault)
{
    // The default is always 7, so any case expecting 7 is a rejection: inner spaces, a trailing
    // semicolon, a decimal, hex, a value beyond int, letters, or a value below the minimum.
    // Surrounding spaces, including full-width ones, and full-width digits are accepted. The
    // minimum is inclusive, so "0" with minimum 0 gives 0, while "-1" gives the default.
    const struct { const char *text; int minimum; int expected; } cases[] = {
        {"3", INT_MIN, 3},         {" 15 ", INT_MIN, 15},  {"-2", INT_MIN, -2},   {"", INT_MIN, 7},
        {"1 5", INT_MIN, 7},       {"15;", INT_MIN, 7},    {"2.5", INT_MIN, 7},   {"0x10", INT_MIN, 7},
        {"99999999999", INT_MIN, 7}, {"abc", INT_MIN, 7},  {"-1", 0, 7},          {"0", 0, 0},
        {"１６", INT_MIN, 16},       {"　１５　", INT_MIN, 15}, {"１ ５", INT_MIN, 7},
    };
    for (const auto &c : cases)
        EXPECT_EQ(settinginteger::fromText(QString::fromUtf8(c.text), 7, c.minimum), c.expected) << c.text;
}

TEST(SettingInteger, ListKeepsTheWholeNumbersOrTheDefaults)
{
    const QList<int> defaults{9, 11};
    // A bad entry is dropped on its own, so "1l" removes only itself, and an empty trailing entry
    // adds nothing. Only when no entry survives, as with empty text, "x,y" or SQL-like text, does
    // the whole default list come back.
    const struct { const char *text; QList<int> expected; } cases[] = {
        {"9,11,28", {9, 11, 28}}, {" 9 , 28 ,", {9, 28}}, {"9,1l,28", {9, 28}},
        {"", {9, 11}},            {"x,y", {9, 11}},        {"9) or (1=1", {9, 11}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(settinginteger::listFromText(QString::fromUtf8(c.text), defaults), c.expected) << c.text;
}

TEST(Countable, OneBoundValuePerCompositeTypeAndCondition)
{
    // countable reads the global parentTypeNoStr, so the test sets it before each call, and the
    // condition gets one placeholder per entry; values(2) repeats the whole list twice, in order,
    // for a statement that uses the condition twice.
    parentTypeNoStr = QStringLiteral("9,11,28");
    EXPECT_EQ(countable::condition(), QStringLiteral(" [TypeNo] not in (?,?,?) "));
    EXPECT_EQ(countable::values(2), (QVariantList{9, 11, 28, 9, 11, 28}));
    // A semicolon also separates entries here: "9;11" yields two placeholders and the values 9 and
    // 11.
    parentTypeNoStr = QStringLiteral("9;11");
    EXPECT_EQ(countable::condition(), QStringLiteral(" [TypeNo] not in (?,?) "));
    EXPECT_EQ(countable::values(), (QVariantList{9, 11}));
}

TEST(Countable, GaugeRoundsHalvesToEvenAndNeverDividesByZero)
{
    // part/whole as a percentage rounded half to even: 1/8 is 12.5 and gives 12, 3/8 is 37.5 and
    // gives 38, and 2/3 is 66.7 and gives 67. A whole of 0 gives 0 whatever the part.
    const struct { qint64 part, whole; int expected; } cases[] = {
        {1, 8, 12}, {3, 8, 38}, {0, 0, 0}, {5, 0, 0}, {8, 8, 100}, {29, 100, 29}, {1, 3, 33}, {2, 3, 67},
    };
    for (const auto &c : cases)
        EXPECT_EQ(countable::gaugePercent(c.part, c.whole), c.expected) << c.part << "/" << c.whole;
}

} // namespace
