// The favourites page on the small bank: its views, removing a group's
// favourite marks, the time groups, and the practice of a group.
#include "listframefixture.h"

#include "bitmapbutton.h"
#include "dialogs.h"
#include "querytablemodel.h"
#include "wdscframe.h"

#include <QPushButton>
#include <QTest>

// Each test gets a new shown TwdscFrame, and it is destroyed before the base tear-down.
class WdscFrameTest : public ListFrameFixture
{
protected:
    void SetUp() override
    {
        ListFrameFixture::SetUp();
        frame = std::make_unique<TwdscFrame>();
        frame->show();
    }

    void TearDown() override
    {
        frame.reset();
        ListFrameFixture::TearDown();
    }

    // Marks a question and its sub-questions as favourites at `when`, as the
    // practice window does.
    static void favourite(const QString &QCID, const QString &when = hoursAgo(0))
    {
        // As on the wrong-question page, matching `ParentID` also marks the sub-questions.
        // `CollRecord=1` is what `favourites` selects.
        exec(QStringLiteral("update Exam_QuesContent set CollRecord=1, CollDate=? where QCID=? or ParentID=?"),
             {when, QCID, QCID});
    }

    static void markSome()
    {
        exec(QStringLiteral("update Exam_QuesContent set CollRecord=0"));
        // c1-a and c1-b fall in chapter one, c2-a in chapter two and z1-a in the past-papers
        // subject, which gives the 2/1/1 chapter listing below.
        for (const char *id : {"c1-a", "c1-b", "c2-a", "z1-a"})
            favourite(QLatin1String(id));
    }

    static QStringList favourites()
    {
        return ids(QStringLiteral("select QCID from Exam_QuesContent where CollRecord=1 order by QCID"));
    }

    std::unique_ptr<TwdscFrame> frame;
};

TEST_F(WdscFrameTest, EveryViewGroupsTheTopLevelFavourites)
{
    markSome();
    frame->initInterFace();
    EXPECT_TRUE(frame->azjBtn->isChecked());
    // The page opens on the chapter view, and the subject button is hidden on this page.
    EXPECT_FALSE(frame->akmBtn->isVisible());
    EXPECT_TRUE(frame->scBtn->isVisible());
    EXPECT_EQ(listed(*frame), QStringList({"会计基础-会计基础章节练习-第一章 总论 2",
                                           "会计基础-会计基础章节练习-第二章 一二三四五六七八九十一二三四五六七八九十一二三四五六 1",
                                           "会计基础-会计基础真题-真题一 1"}));
    QTest::mouseClick(frame->atxBtn, Qt::LeftButton);
    EXPECT_EQ(listed(*frame), QStringList({"单项选择题 3", "不定项选择题 1"}));
    QTest::mouseClick(frame->asjBtn, Qt::LeftButton);
    EXPECT_EQ(listed(*frame), QStringList({"今天 4", "最近三天 4", "最近七天 4", "更久... 0"}));
    frame->showView(TwdscFrame::BySubject);
    EXPECT_EQ(listed(*frame), QStringList({"会计基础章节练习 3", "会计基础真题 1"}));
}

// After an empty view the next views still list, and a chapter whose subject
// has no parent subject is listed with the subject's name alone.
TEST_F(WdscFrameTest, AnEmptyViewLeavesTheOthersWorking)
{
    frame->initInterFace();
    EXPECT_TRUE(frame->pnlNoData->isVisible());
    EXPECT_EQ(frame->pnlNoData->lbl1->text(), QStringLiteral("暂无收藏，马上去学习吧"));
    EXPECT_FALSE(frame->scBtn->isVisible());
    EXPECT_FALSE(frame->praBtn->isVisible());
    // The time view lists its four groups even when all are 0.
    QTest::mouseClick(frame->asjBtn, Qt::LeftButton);
    EXPECT_EQ(listed(*frame), QStringList({"今天 0", "最近三天 0", "最近七天 0", "更久... 0"}));
    EXPECT_FALSE(frame->pnlNoData->isVisible());

    favourite(QStringLiteral("c1-a"));
    // Clearing QparentID takes the parent subject out of the chapter title, so the first part of
    // the title is dropped.
    exec(QStringLiteral("update Exam_QuestionClass set QparentID=0 where QID=11"));
    QTest::mouseClick(frame->atxBtn, Qt::LeftButton);
    EXPECT_EQ(listed(*frame), QStringList({"单项选择题 1"}));
    QTest::mouseClick(frame->azjBtn, Qt::LeftButton);
    EXPECT_EQ(listed(*frame), QStringList({"会计基础章节练习-第一章 总论 1"}));
}

TEST_F(WdscFrameTest, RemovingAGroupClearsItsFavouritesAtEveryLevel)
{
    const struct
    {
        int view;
        const char *group;
        QStringList remaining;
    } cases[] = {
        {TwdscFrame::ByChapter, "会计基础-会计基础章节练习-第一章 总论", {"c2-a", "z1-a"}},
        {TwdscFrame::ByType, "单项选择题", {"c1-b", "c1-b-1", "c1-b-2"}},
        {TwdscFrame::ByTime, "今天", {}},
        {TwdscFrame::BySubject, "会计基础真题", {"c1-a", "c1-b", "c1-b-1", "c1-b-2", "c2-a"}},
    };
    for (const auto &c : cases) {
        markSome();
        frame->showView(c.view);
        // Every case starts from `markSome`, so each removal is checked against the same six
        // favourites.
        ASSERT_TRUE(select(*frame, QString::fromUtf8(c.group))) << c.group;
        dialogs::testing::clear();
        dialogs::testing::queueAnswer(dialogs::IDOK); // 是否移除所选收藏试题
        QTest::mouseClick(frame->scBtn, Qt::LeftButton);
        ASSERT_EQ(dialogs::testing::shown().size(), 1);
        EXPECT_EQ(dialogs::testing::shown().first().text, QStringLiteral("是否移除所选收藏试题"));
        EXPECT_EQ(favourites(), c.remaining) << c.group;
    }
    // The removal time is kept; cancelled, nothing changes.
    EXPECT_EQ(value(QStringLiteral("select substr(CollDate,1,10) from Exam_QuesContent where QCID='z1-a'")),
              QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    markSome();
    frame->showView(TwdscFrame::ByChapter);
    dialogs::testing::queueAnswer(dialogs::IDCANCEL);
    frame->scBtnClick();
    // Six is c1-a, c1-b with its two sub-questions, c2-a and z1-a, which is the full `markSome`
    // set.
    EXPECT_EQ(favourites().size(), 6);
}

TEST_F(WdscFrameTest, PractisingAGroupRunsItsFavourites)
{
    markSome();
    frame->initInterFace();
    ASSERT_TRUE(select(*frame, QStringLiteral("会计基础-会计基础章节练习-第一章 总论")));
    const Seen seen = practise([this] { QTest::mouseClick(frame->praBtn, Qt::LeftButton); });
    ASSERT_TRUE(seen.shown);
    EXPECT_EQ(seen.title, QStringLiteral("会计基础-会计基础章节练习-第一章 总论[我的收藏]"));
    EXPECT_EQ(asSet(seen.ids), asSet({"c1-a", "c1-b", "c1-b-1", "c1-b-2"}));
    EXPECT_EQ(frame->DBGridEh1->currentRow(), 0);

    // Two score types of one name are two groups, and each practises its own rows.
    exec(QStringLiteral("update Exam_ScoreOfQues set Sname='单项选择题' where SID=2"));
    exec(QStringLiteral("update Exam_QuesContent set SID=2 where QCID='c2-b'"));
    favourite(QStringLiteral("c2-b"));
    frame->showView(TwdscFrame::ByType);
    EXPECT_EQ(listed(*frame), QStringList({"单项选择题 3", "单项选择题 1", "不定项选择题 1"}));
    frame->DBGridEh1->setCurrentRow(1);
    EXPECT_EQ(practise([this] { frame->praBtnClick(); }).ids, QStringList({"c2-b"}));
}

TEST_F(WdscFrameTest, TimeGroupsCountFromNowInLocalTime)
{
    useZoneAwayFromUtcDate();
    // As on the wrong-question page, 47, 73 and 192 hours fall into the three-day, seven-day and
    // older groups respectively. The empty CollDate on c1-g puts it in no group.
    favourite(QStringLiteral("c1-a"), hoursAgo(0));
    favourite(QStringLiteral("c1-c"), hoursAgo(47));
    favourite(QStringLiteral("c1-d"), hoursAgo(73));
    favourite(QStringLiteral("c1-f"), hoursAgo(8 * 24));
    favourite(QStringLiteral("c1-g"), QStringLiteral(""));
    frame->showView(TwdscFrame::ByTime);
    EXPECT_EQ(listed(*frame), QStringList({"今天 1", "最近三天 2", "最近七天 3", "更久... 1"}));
    ASSERT_TRUE(select(*frame, QStringLiteral("最近三天")));
    EXPECT_EQ(asSet(practise([this] { frame->praBtnClick(); }).ids), asSet({"c1-a", "c1-c"}));
    ASSERT_TRUE(select(*frame, QStringLiteral("更久...")));
    dialogs::testing::queueAnswer(dialogs::IDOK); // 是否移除所选收藏试题
    frame->scBtnClick();
    EXPECT_EQ(dialogs::testing::messages(), QStringList({QStringLiteral("是否移除所选收藏试题")}));
    // Removing 更久... clears only c1-f; c1-g's empty date keeps it a favourite.
    EXPECT_EQ(favourites(), QStringList({"c1-a", "c1-c", "c1-d", "c1-g"}));
}
