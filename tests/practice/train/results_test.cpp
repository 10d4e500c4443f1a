// The statistics of a run.
#include "trainresults.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace {

TActionQuestion entry(const char *isDo, const char *isOK, int sid = 1, double score = 0, const char *parent = "")
{
    TActionQuestion e;
    e.IsDo = QString::fromLatin1(isDo);
    e.IsOK = QString::fromLatin1(isOK);
    e.SID = sid;
    e.QuesScore = score;
    e.ParentID = QString::fromLatin1(parent);
    return e;
}

TDescInfo section(const QString &name, int count, QList<TActionQuestion> entries)
{
    TDescInfo s;
    s.BigName = name;
    s.Count = count;
    s.QuesList = std::move(entries);
    return s;
}

} // namespace

TEST(TrainResults, RateSectionNamesScoresAndJson)
{
    TPracticeInfo info;
    info.sections.push_back(section(QStringLiteral("单项选择题"), 4,
                                    {entry("1", "1"), entry("1", "1"), entry("1", "0"), entry("0", "0")}));
    info.sections.push_back(section(QStringLiteral("不定项选择题"), 2,
                                    {entry("1", "1", 8, 0, "g"), entry("0", "0", 8, 0, "g"), entry("0", "0", 8, 0, "g"),
                                     entry("1", "0", 8, 0, "h"), entry("0", "0", 8, 0, "h")}));
    // The table maps a question's SID to the points each of its questions is worth: SID 1 gives
    // 1.0 and SID 8 gives 2.0. Mode 1 scores from this table.
    const QHash<int, double> scores = {{1, 1.0}, {8, 2.0}};
    // Rows come back as one per section followed by the total row, so two sections give three
    // rows, and the JSON array has three objects with the total last.
    const TrainResults results = TrainResults::count(info, scores, 1);
    ASSERT_EQ(results.rows.size(), 3u);
    const TTestData &first = results.rows[0];
    EXPECT_EQ(first.TypeName, QStringLiteral("单项选择题"));
    // The last entry has IsDo "0", so it counts as not done rather than as wrong.
    EXPECT_EQ(first.IsNoDo, 1);
    EXPECT_EQ(first.IsRight, 2);
    EXPECT_EQ(first.IsError, 1);
    // Two right out of three answered (four questions minus one not done) is 66.666…, kept to two
    // decimals.
    EXPECT_DOUBLE_EQ(first.Rate, 66.67);
    // The full score is 4 questions × 1.0 for SID 1, and the learner's score is 2 right × 1.0.
    EXPECT_DOUBLE_EQ(first.SunScore, 4);
    EXPECT_DOUBLE_EQ(first.MyScore, 2);
    // Count is the number of top-level questions (parents g and h), while the entries are the five
    // sub-questions, and the name reports both figures.
    EXPECT_EQ(results.rows[1].TypeName, QStringLiteral("不定项选择题(共2大题,5小题)"));
    // Five sub-questions × 2.0 for SID 8 gives 10.
    EXPECT_DOUBLE_EQ(results.rows[1].SunScore, 10);
    EXPECT_EQ(results.total.TypeName, QStringLiteral("合计"));
    // QuesNum adds the entries, 4 + 5 = 9. Four are not done (one plus three), so 3 right out of 5
    // answered gives 60.
    EXPECT_EQ(results.total.QuesNum, 9);
    EXPECT_EQ(results.total.IsRight, 3);
    EXPECT_DOUBLE_EQ(results.total.Rate, 60);
    // The rate text has no trailing ".00" when the value is whole.
    EXPECT_EQ(results.sRate, QStringLiteral("60"));
    EXPECT_TRUE(results.resultJson.startsWith(QStringLiteral(
        "[{\"type\":\"单项选择题\",\"sumNum\":\"4\",\"RNum\":\"2\",\"WNum\":\"1\",\"NNum\":\"1\",\"sumScore\":\"4\","
        "\"score\":\"2\",\"rate\":\"66.67\"}")));
    const QJsonArray parsed = QJsonDocument::fromJson(results.resultJson.toUtf8()).array();
    ASSERT_EQ(parsed.size(), 3);
    EXPECT_EQ(parsed[2].toObject().value(QStringLiteral("type")).toString(), QStringLiteral("合计"));

    // Fixed papers score by the paper's own values.
    TPracticeInfo paper;
    paper.sections.push_back(section(QStringLiteral("判断题"), 2, {entry("1", "1", 1, 1.5), entry("1", "0", 1, 1.5)}));
    // Mode 2 takes each entry's own QuesScore and ignores the SID table: 2 × 1.5 = 3 in full, and
    // one right gives 1.5. The table would have given 1.0 each.
    const TrainResults paperResults = TrainResults::count(paper, scores, 2);
    EXPECT_DOUBLE_EQ(paperResults.total.SunScore, 3);
    EXPECT_DOUBLE_EQ(paperResults.total.MyScore, 1.5);
}

TEST(TrainResults, NothingAnsweredRatesZero)
{
    TPracticeInfo info;
    info.sections.push_back(section(QStringLiteral("a"), 2, {entry("0", "0"), entry("0", "0")}));
    // Every question is not done, so nothing is answered, and the rate is 0 instead of a division
    // by zero.
    const TrainResults results = TrainResults::count(info, {}, 0);
    EXPECT_EQ(results.sRate, QStringLiteral("0"));
    EXPECT_DOUBLE_EQ(results.rows[0].Rate, 0);
}

TEST(TrainResults, HalvesGoToTheEvenNeighbour)
{
    // The exact thirty-seconds have a true half in the third decimal, and each rounds to the even
    // neighbour: 3.125 gives 3.12 and 9.375 gives 9.38. The last case has all four not done, so
    // the rate is 0.
    const struct { int right, num, notDone; double rate; } cases[] = {
        {1, 32, 0, 3.12},  // 3.125
        {3, 32, 0, 9.38},  // 9.375
        {5, 32, 0, 15.62}, // 15.625
        {2, 3, 0, 66.67},
        {1, 3, 0, 33.33},
        {3, 3, 0, 100},
        {0, 4, 4, 0},
    };
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(TrainResults::rate(c.right, c.num, c.notDone), c.rate) << c.right << "/" << c.num;
    EXPECT_EQ(TrainResults::decimal(100), QStringLiteral("100"));
    EXPECT_EQ(TrainResults::decimal(66.67), QStringLiteral("66.67"));
}
