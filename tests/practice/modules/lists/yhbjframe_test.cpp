// The notes page on the small bank: its views, the practice of a group and
// what a note written in the practice window changes.
#include "listframefixture.h"

#include "bitmapbutton.h"
#include "querytablemodel.h"
#include "yhbjframe.h"

#include <QPushButton>
#include <QTest>

// Each test gets a new shown TyhbjFrame, and it is destroyed before the base tear-down.
class YhbjFrameTest : public ListFrameFixture
{
protected:
    void SetUp() override
    {
        ListFrameFixture::SetUp();
        frame = std::make_unique<TyhbjFrame>();
        frame->show();
    }

    void TearDown() override
    {
        frame.reset();
        ListFrameFixture::TearDown();
    }

    static void note(const QString &QCID, const QString &text = QStringLiteral("记住"))
    {
        // Only the named row is changed, with no `ParentID` match. An empty `text` clears the
        // note, as the last test relies on.
        exec(QStringLiteral("update Exam_QuesContent set record=? where QCID=?"), {text, QCID});
    }

    std::unique_ptr<TyhbjFrame> frame;
};

TEST_F(YhbjFrameTest, ViewsListTheNotedTopLevelQuestions)
{
    for (const char *id : {"c1-a", "c2-a", "z1-a", "c1-e-1"})
        note(QLatin1String(id));
    frame->initInterFace();
    EXPECT_TRUE(frame->azjBtn->isChecked());
    EXPECT_FALSE(frame->akmBtn->isVisible());
    // A note on a sub-question alone does not list its composite question.
    EXPECT_EQ(listed(*frame), QStringList({"会计基础-会计基础章节练习-第一章 总论 1",
                                           "会计基础-会计基础章节练习-第二章 一二三四五六七八九十一二三四五六七八九十一二三四五六 1",
                                           "会计基础-会计基础真题-真题一 1"}));
    QTest::mouseClick(frame->atxBtn, Qt::LeftButton);
    EXPECT_EQ(listed(*frame), QStringList({"单项选择题 3"}));
    // The type view has three columns, unlike the four-column grid on the wrong-question page.
    EXPECT_EQ(frame->dsDsrc->columnCount(), 3);
    frame->showView(TyhbjFrame::BySubject);
    EXPECT_EQ(listed(*frame), QStringList({"会计基础章节练习 2", "会计基础真题 1"}));
}

TEST_F(YhbjFrameTest, WithoutNotesTheNoticeShowsAndPractiseIsShownGreyed)
{
    frame->initInterFace();
    EXPECT_TRUE(frame->pnlNoData->isVisible());
    EXPECT_EQ(frame->pnlNoData->lbl1->text(), QStringLiteral("暂无笔记，马上去学习吧"));
    EXPECT_TRUE(frame->praBtn->isVisible());
    EXPECT_FALSE(frame->praBtn->isEnabled());
    // The practice button is disabled, so the click starts no run and no window is seen.
    EXPECT_FALSE(practise([this] { QTest::mouseClick(frame->praBtn, Qt::LeftButton); }).shown);
}

// A noted sub-question goes with its composite question, so the practice
// window can show it.
TEST_F(YhbjFrameTest, PractisingAGroupRunsEveryNotedQuestion)
{
    note(QStringLiteral("c1-a"));
    note(QStringLiteral("c1-e-1"));
    frame->initInterFace();
    const Seen seen = practise([this] { QTest::mouseClick(frame->praBtn, Qt::LeftButton); });
    ASSERT_TRUE(seen.shown);
    EXPECT_EQ(seen.title, QStringLiteral("会计基础-会计基础章节练习-第一章 总论[我的笔记]"));
    // The noted sub-question c1-e-1 brings its parent c1-e into the run, although the chapter
    // listing above did not count c1-e.
    EXPECT_EQ(asSet(seen.ids), asSet({"c1-a", "c1-e-1", "c1-e"}));
    EXPECT_EQ(seen.groupMode, 0);
}

TEST_F(YhbjFrameTest, AScoreTypeNameWithAQuoteIsOneGroup)
{
    // In SQL, `''` escapes a single quote, so the stored name holds both a double and a single
    // quote.
    exec(QStringLiteral("update Exam_ScoreOfQues set Sname='单项\"选择''题' where SID=1"));
    for (const char *id : {"c1-a", "c2-a", "z1-a"})
        note(QLatin1String(id));
    frame->showView(TyhbjFrame::ByType);
    EXPECT_EQ(listed(*frame), QStringList({"单项\"选择'题 3"}));
    const Seen seen = practise([this] { frame->DBGridEh1DblClick(); });
    EXPECT_EQ(seen.title, QStringLiteral("单项\"选择'题[我的笔记]"));
    EXPECT_EQ(asSet(seen.ids), asSet({"c1-a", "c2-a", "z1-a"}));
}

TEST_F(YhbjFrameTest, ANoteWrittenOrClearedInThePracticeWindowShowsOnReturn)
{
    note(QStringLiteral("c1-a"));
    frame->initInterFace();
    EXPECT_TRUE(frame->praBtn->isEnabled());
    const auto clickPractise = [this] { QTest::mouseClick(frame->praBtn, Qt::LeftButton); };
    // The note written on c1-c during the run shows on return, raising chapter one to 2.
    ASSERT_TRUE(practise(clickPractise, [] { note(QStringLiteral("c1-c")); }).shown);
    EXPECT_EQ(listed(*frame), QStringList({"会计基础-会计基础章节练习-第一章 总论 2"}));
    ASSERT_TRUE(practise(clickPractise,
                         [] {
                             note(QStringLiteral("c1-a"), QString());
                             note(QStringLiteral("c1-c"), QString());
                         })
                    .shown);
    // Once both notes are cleared in the practice window, the page shows the notice and disables
    // the practice button on return.
    EXPECT_TRUE(frame->pnlNoData->isVisible());
    EXPECT_FALSE(frame->praBtn->isEnabled());
}
