/*
 * Tests the filter expressions and locate on the sample rows. Each FilterCase pairs an expression
 * with the codes it should show in stored order, and each LocateCase pairs fields, values and
 * option flags with the code the cursor should end on. Further tests check four things: a filter
 * acts only while filtering is on and follows edits, a filter set before opening applies once rows
 * exist, a rejected filter leaves the old one in force, and locate searches only the shown rows.
 */
#include "datasetexception.h"
#include "testdataset.h"

#include <gtest/gtest.h>

namespace {

struct FilterCase {
    const char *filter;
    // These are the codes expected in stored order; an empty list means no row matches.
    QStringList codes;
};

class FilterTest : public ::testing::TestWithParam<FilterCase>
{
};

// The cases show that empty values fail every comparison. "Amount < 20.5" gives 0001 (10) and 0002
// (20) but not 0004, and "Flag<>true" excludes 0002's empty Flag. Text equality is case-sensitive:
// 'ABC' does not match 'abc'.
TEST_P(FilterTest, ShowsExactlyTheMatchingRows)
{
    auto ds = sampleDataSet();
    ds->setFilter(QString::fromUtf8(GetParam().filter));
    ds->setFiltered(true);
    EXPECT_EQ(shownCodes(*ds), GetParam().codes) << GetParam().filter;
    // recordCount counts only the shown rows.
    EXPECT_EQ(ds->recordCount(), GetParam().codes.size());
}

// Rows: 0003 甲方 30.5 3 True 2014-12-03 | 0001 乙方 10 1 False 12-01 | 0002 abc 20 2 (empty) 12-02
//       | 0004 (empty) (empty) (empty) True (empty)
INSTANTIATE_TEST_SUITE_P(
    Expressions, FilterTest,
    ::testing::Values(FilterCase{"Name='甲方'", {"0003"}}, FilterCase{"Name<>''", {"0003", "0001", "0002"}},
                      FilterCase{"Name=''", {"0004"}}, FilterCase{"Flag=true", {"0003", "0004"}},
                      FilterCase{"FLAG=TRUE", {"0003", "0004"}}, FilterCase{"Flag=false", {"0001"}},
                      FilterCase{"Flag<>true", {"0001"}}, FilterCase{"Name<>'' and Flag=true", {"0003"}},
                      FilterCase{"Name='abc' or Code='0004'", {"0002", "0004"}},
                      FilterCase{"not (Name='abc' or Code='0004')", {"0003", "0001"}},
                      FilterCase{"Amount>=20", {"0003", "0002"}}, FilterCase{"Amount < 20.5", {"0001", "0002"}},
                      FilterCase{"Count<>-1", {"0003", "0001", "0002"}}, FilterCase{"Day>'2014-12-01'", {"0003", "0002"}},
                      FilterCase{"[Code]>='0002' and Code<='0003'", {"0003", "0002"}},
                      FilterCase{"Name='it''s'", {}}, FilterCase{"Name='ABC'", {}}));

TEST(FilterBehaviourTest, FilterStaysInForceAndCanBeSwitchedOff)
{
    auto ds = sampleDataSet();
    ds->setFilter(QStringLiteral("Flag=true"));
    // A filter text alone changes nothing until setFiltered(true).
    EXPECT_EQ(ds->recordCount(), 4) << "a filter acts only when filtering is on";
    ds->setFiltered(true);
    EXPECT_EQ(ds->recordCount(), 2);
    ds->first();
    ds->edit();
    // 0003 no longer matches, so it leaves the view and only 0004 remains.
    ds->fieldByName(QStringLiteral("Flag")).setValue(false);
    ds->post();
    EXPECT_EQ(shownCodes(*ds), QStringList{"0004"}) << "a row that stops matching leaves the view";
    ds->append();
    ds->fieldByName(QStringLiteral("Code")).setValue(QStringLiteral("0007"));
    ds->fieldByName(QStringLiteral("Flag")).setValue(true);
    // The new row matches the filter, so it stays current after the post.
    ds->post();
    EXPECT_EQ(ds->fieldByName(QStringLiteral("Code")).asString(), QStringLiteral("0007"));
    ds->setFiltered(false);
    EXPECT_EQ(ds->filter(), QStringLiteral("Flag=true")) << "switching off keeps the text";
    // Four sample rows plus 0007 make five.
    EXPECT_EQ(ds->recordCount(), 5);
    ds->setFiltered(true);
    // While filtering is on, a new text takes effect immediately.
    ds->setFilter(QStringLiteral("Code='0001'"));
    EXPECT_EQ(shownCodes(*ds), QStringList{"0001"}) << "a new text applies at once while filtering is on";
}

TEST(FilterBehaviourTest, FilterSetOnAClosedDataSetAppliesWhenItOpens)
{
    ClientDataSet ds(QStringLiteral("LaterCDS"));
    ds.setFieldDefs(sampleFields());
    ds.setFilter(QStringLiteral("Code='2'"));
    ds.setFiltered(true);
    ds.createDataSet();
    // A one-value appendRecord fills only the first field, Code. Row "1" is filtered out on
    // arrival.
    ds.appendRecord({QStringLiteral("1")});
    ds.appendRecord({QStringLiteral("2")});
    EXPECT_EQ(ds.recordCount(), 1);
}

TEST(FilterBehaviourTest, BadFiltersAreRejectedAndTheOldOneStays)
{
    auto ds = sampleDataSet();
    ds->setFilter(QStringLiteral("Flag=true"));
    ds->setFiltered(true);
    // "Count='many'" is rejected when the filter is set, not per row: literals are checked against
    // the field type as the text is parsed.
    const std::pair<const char *, const char *> cases[] = {
        {"Name='open", "a quoted text is not closed"},
        {"Name=", "it ends where a value is expected"},
        {"Name 'x'", "a comparison is expected"},
        {"(Name='x'", "a ')' is missing"},
        {"Name='x' Code='y'", "unexpected 'Code'"},
        {"Name # 'x'", "unexpected character '#'"},
        {"Nobody='x'", "Field 'Nobody' not found"},
        {"Count='many'", "“many”不是有效的整数。"},
    };
    for (const auto &[filter, message] : cases) {
        try {
            ds->setFilter(QString::fromUtf8(filter));
            ADD_FAILURE() << "accepted " << filter;
        } catch (const DataSetError &e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(message))) << e.message().toStdString();
            // Filter errors are also prefixed with the data set's name.
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("SampleCDS: "))) << e.message().toStdString();
        }
        // A rejected text leaves the previous filter and its two shown rows in force.
        EXPECT_EQ(ds->filter(), QStringLiteral("Flag=true"));
        EXPECT_EQ(ds->recordCount(), 2);
    }
}

struct LocateCase {
    const char *fields;
    QVariantList values;
    // The options are a bitmask of ClientDataSet's PartialKey and CaseInsensitive flags.
    int options;
    const char *found; // code of the row found, nullptr when none
};

class LocateTest : public ::testing::TestWithParam<LocateCase>
{
};

TEST_P(LocateTest, FindsTheFirstMatchingRowOrLeavesTheCursor)
{
    auto ds = sampleDataSet();
    // Row 2 is 0001, which is where the cursor should remain when nothing is found.
    ds->setRecNo(2);
    const LocateCase &c = GetParam();
    // In the cases, "000" matches no code exactly; with PartialKey it is a prefix, and the first
    // match in stored order is 0003. "AB" matches 'abc' only when partial and case-insensitive are
    // combined. A null value finds 0004's empty Name.
    const bool found = ds->locate(QString::fromUtf8(c.fields), c.values, c.options);
    EXPECT_EQ(found, c.found != nullptr);
    EXPECT_EQ(ds->fieldByName(QStringLiteral("Code")).asString(),
              QString::fromUtf8(c.found ? c.found : "0001"));
}

INSTANTIATE_TEST_SUITE_P(
    Options, LocateTest,
    ::testing::Values(LocateCase{"Code", {QStringLiteral("0002")}, 0, "0002"},
                      LocateCase{"Code", {QStringLiteral("000")}, 0, nullptr},
                      LocateCase{"Code", {QStringLiteral("000")}, ClientDataSet::PartialKey, "0003"},
                      LocateCase{"Name", {QStringLiteral("AB")}, ClientDataSet::PartialKey, nullptr},
                      LocateCase{"Name", {QStringLiteral("AB")}, ClientDataSet::PartialKey | ClientDataSet::CaseInsensitive, "0002"},
                      LocateCase{"Name", {QStringLiteral("ABC")}, ClientDataSet::CaseInsensitive, "0002"},
                      LocateCase{"Count", {2}, 0, "0002"},
                      LocateCase{"Flag;Code", {true, QStringLiteral("0004")}, 0, "0004"},
                      LocateCase{"Name", {QVariant()}, 0, "0004"}));

TEST(LocateBehaviourTest, SearchesOnlyTheShownRows)
{
    auto ds = sampleDataSet();
    ds->setFilter(QStringLiteral("Flag=true"));
    ds->setFiltered(true);
    // 0001 is hidden by the filter, so locate does not find it.
    EXPECT_FALSE(ds->locate(QStringLiteral("Code"), {QStringLiteral("0001")}));
    EXPECT_TRUE(ds->locate(QStringLiteral("Code"), {QStringLiteral("0004")}));
    // 0004 is the second shown row.
    EXPECT_EQ(ds->recNo(), 2);
}

} // namespace
