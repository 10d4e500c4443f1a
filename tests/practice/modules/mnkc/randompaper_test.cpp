// Random papers on the exam-room bank: which questions are drawn, in which
// order, composites with all their sub-questions, and shorter papers.
#include "mnkcfixture.h"

#include "mnkcframe.h"
#include "randompaper.h"

class RandomPaperTest : public MnkcFixture
{
};

TEST_F(RandomPaperTest, OneEntryPerTopLevelSubjectInCSPriorityOrder)
{
    TmnkcFrame frame;
    frame.CreateRandomArray();
    ASSERT_EQ(randomPaperList.size(), 3);
    const QString expected[][2] = {{"1", "会计基础"}, {"3", "会计电算化"}, {"2", "财经法规"}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(randomPaperList.at(i).QID, expected[i][0]);
        EXPECT_EQ(randomPaperList.at(i).QName, expected[i][1]);
        EXPECT_TRUE(randomPaperList.at(i).resultString.isEmpty());
    }
    // No Exam_Random rows: an empty paper, still listed.
    EXPECT_TRUE(randomPaperList.at(1).idString.isEmpty());
    const QStringList law = idsOf(randomPaperList.at(2).idString);
    ASSERT_EQ(law.size(), 1);
    EXPECT_TRUE(law.first() == QStringLiteral("b1") || law.first() == QStringLiteral("b2"));
    // The list is rebuilt, not extended.
    frame.CreateRandomArray();
    EXPECT_EQ(randomPaperList.size(), 3);
}

// Score types in their priority order (multiple choice before single choice
// here), each draw at most GetNumber questions filed directly under a child
// subject; a composite brings all its sub-questions, which are never drawn on
// their own; GetNumber 0 draws nothing; asking more than exist gives them all.
TEST_F(RandomPaperTest, PaperFollowsTheScoreTypesAndTakesOnlyChildSubjectQuestions)
{
    // A row whose score type does not exist is left out by the join.
    exec(QStringLiteral("insert into Exam_Random(QID,SID,GetNumber) values(1,99,5)"));
    for (int draw = 0; draw < 5; ++draw) {
        const QStringList ids = idsOf(randompaper::buildRandomPaper(1));
        ASSERT_EQ(ids.size(), 8) << ids.join(',').toStdString();
        EXPECT_EQ(asSet(ids.mid(0, 2)), asSet({"m1", "m2"}));
        QSet<QString> singles = asSet(ids.mid(2, 2));
        EXPECT_EQ(singles.size(), 2);
        EXPECT_TRUE(singles.subtract(asSet({"a1", "a2", "a3", "a4"})).isEmpty()) << ids.join(',').toStdString();
        EXPECT_EQ(asSet(ids.mid(4)), asSet({"k1", "k1-1", "k1-2", "k1-3"}));
    }
}

TEST_F(RandomPaperTest, DrawCountsAndTheirLimits)
{
    const struct { qint64 SID; qint64 n; int size; } cases[] = {
        {1, 0, 0},  {1, 1, 1}, {1, 4, 4}, {1, 50, 4}, // four single choices under the child subject
        {1, -1, 0},                                   // a negative count draws nothing, not everything
        {5, 3, 4},                                    // one composite and its three sub-questions
        {9, 5, 0},                                    // sub-questions alone are never drawn
        {42, 5, 0},                                   // a score type nobody has
    };
    for (const auto &c : cases) {
        const QStringList ids = idsOf(randompaper::pickRandomBySubject(1, c.SID, c.n));
        EXPECT_EQ(ids.size(), c.size) << "SID " << c.SID << " n " << c.n;
        EXPECT_EQ(asSet(ids).size(), ids.size());
        for (const char *never : {"g1", "g2", "t1"})
            EXPECT_FALSE(ids.contains(QLatin1String(never))) << never;
    }
}

TEST_F(RandomPaperTest, TwoDrawsDifferWhenMoreQuestionsExistThanAreDrawn)
{
    QSet<QString> papers;
    for (int draw = 0; draw < 20; ++draw)
        papers.insert(randompaper::buildRandomPaper(1));
    EXPECT_GE(papers.size(), 2);
}

TEST_F(RandomPaperTest, SubjectWithoutRandomRowsOrQuestionsGetsAnEmptyPaper)
{
    EXPECT_EQ(randompaper::buildRandomPaper(3), QString());
    exec(QStringLiteral("delete from Exam_QuesContent where QID=21"));
    EXPECT_EQ(randompaper::buildRandomPaper(2), QString());
}
