// The three ways of dividing a run into sections, read from the shipped bank.
#include "trainfixture.h"

#include "trainrun.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

class SectionModesTest : public TrainFixture
{
protected:
    // The run-wide values are reset before each load so a previous load's exam answers or test id
    // cannot leak into the sections.
    QJsonArray load()
    {
        isWX = QStringLiteral("0");
        ::testID = 0;
        examAnswerJson.clear();
        form->loadQuestions(); // no page: the sections are built all the same
        return QJsonDocument::fromJson(form->questionJson.toUtf8()).array();
    }

    // Going through toVariant turns numeric values such as BID into text, so numbers and strings
    // compare alike.
    static QStringList field(const QJsonArray &sections, const char *key)
    {
        QStringList values;
        for (const auto &s : sections)
            values.append(s.toObject().value(QLatin1String(key)).toVariant().toString());
        return values;
    }
};

TEST_F(SectionModesTest, BigQuestionSections)
{
    quesIdList = chapterIds(201);
    // Mode 1 groups by big question type, and the sections are numbered from 1 in order.
    groupMode = 1;
    const QJsonArray sections = load();
    EXPECT_EQ(field(sections, "BID"), (QStringList{"1", "2", "3", "4"}));
    EXPECT_EQ(field(sections, "TypeName"), (QStringList{"单项选择题", "多项选择题", "判断题", "不定项选择题"}));
    EXPECT_FALSE(sections[0].toObject().value(QStringLiteral("Desc")).toString().isEmpty());
    // The composite section holds one top-level question with its five sub-questions in SonList.
    const QJsonArray composite = sections[3].toObject().value(QStringLiteral("List")).toArray();
    ASSERT_EQ(composite.size(), 1);
    EXPECT_EQ(composite[0].toObject().value(QStringLiteral("SonList")).toArray().size(), 5);
    EXPECT_EQ(sections[3].toObject().value(QStringLiteral("TypeNo")).toString(), QStringLiteral("9"));
    // On the card the composite question is one entry per sub-question.
    EXPECT_EQ(form->practiceInfo.count, 12);
    // On the card that section has five entries but a Count of 1, the single top-level question.
    EXPECT_EQ(form->practiceInfo.sections[3].QuesList.size(), 5);
    EXPECT_EQ(form->practiceInfo.sections[3].Count, 1);
    // Sub-question entries on the card have no TypeNo, while plain questions keep theirs.
    EXPECT_TRUE(form->practiceInfo.sections[3].QuesList[0].TypeNo.isEmpty());
    EXPECT_EQ(form->practiceInfo.sections[0].QuesList[0].TypeNo, QStringLiteral("1"));
}

TEST_F(SectionModesTest, ScoreTypesGiveTheSIDAndNoDescription)
{
    quesIdList = chapterIds(201);
    // Mode 0 divides by score type, and its sections carry an empty Desc.
    groupMode = 0;
    const QJsonArray sections = load();
    EXPECT_EQ(field(sections, "BID"), (QStringList{"1", "2", "3", "4"}));
    EXPECT_EQ(field(sections, "Desc"), (QStringList{"", "", "", ""}));
    EXPECT_EQ(field(sections, "TypeName")[3], QStringLiteral("不定项选择题"));
    EXPECT_EQ(sections[3].toObject().value(QStringLiteral("List")).toArray()[0].toObject()
                  .value(QStringLiteral("SonList")).toArray().size(), 5);
}

TEST_F(SectionModesTest, FixedPaperSectionsWithThePapersScores)
{
    // Mode 2 reads the fixed paper named by practiceCID instead of the id list.
    groupMode = 2;
    practiceCID = QStringLiteral("1");
    const QJsonArray sections = load();
    EXPECT_EQ(field(sections, "TypeName"), (QStringList{"单项选择题", "多项选择题", "判断题", "计算分析题"}));
    const QJsonObject first = sections[0].toObject().value(QStringLiteral("List")).toArray()[0].toObject();
    EXPECT_EQ(first.value(QStringLiteral("QCID")).toString(), QStringLiteral("kjjc-101-001"));
    // QuesScore is the paper's own value for the question, here 1.
    EXPECT_EQ(first.value(QStringLiteral("QuesScore")).toString().toDouble(), 1.0);
    const QJsonArray composites = sections[3].toObject().value(QStringLiteral("List")).toArray();
    ASSERT_FALSE(composites.isEmpty());
    EXPECT_FALSE(composites[0].toObject().value(QStringLiteral("SonList")).toArray().isEmpty());

    practiceCID = QStringLiteral("99"); // no such paper
    // An unknown paper yields the empty array text and no card sections, not an error.
    EXPECT_TRUE(load().isEmpty());
    EXPECT_EQ(form->questionJson, QStringLiteral("[]"));
    EXPECT_TRUE(form->practiceInfo.sections.empty());
}

TEST_F(SectionModesTest, IdsWithQuotesCannotChangeTheStatement)
{
    // The id list holds quotes and a trailing condition after the real id.
    quesIdList = QStringLiteral("(\"cjfg-201-001\",\"x\") or 1=1 --\")");
    groupMode = 1;
    const QJsonArray sections = load();
    // Only the one real question comes back, so the text was taken as ids and not as part of the
    // statement.
    ASSERT_EQ(sections.size(), 1);
    EXPECT_EQ(sections[0].toObject().value(QStringLiteral("List")).toArray().size(), 1);
}
