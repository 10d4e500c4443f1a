// The wrong-question page on the small bank: its four views, clearing a
// group's wrong marks, the date groups in the learner's time zone, and the
// practice of a group.
#include "listframefixture.h"

#include "bitmapbutton.h"
#include "ctczframe.h"
#include "dialogs.h"
#include "querytablemodel.h"
#include "trainmainform.h"

#include <QPushButton>
#include <QTest>

// Each test gets a new TctczFrame, shown so that `isVisible` on its child widgets can report true;
// Qt reports a child as hidden while its parent window is hidden.
class CtczFrameTest : public ListFrameFixture
{
protected:
    void SetUp() override
    {
        ListFrameFixture::SetUp();
        frame = std::make_unique<TctczFrame>();
        frame->show();
    }

    void TearDown() override
    {
        // The frame is destroyed before the base tear-down, so it goes while the database the base
        // set up is still open.
        frame.reset();
        ListFrameFixture::TearDown();
    }

    // A top-level question answered wrong `count` times, last at `when`; a
    // composite question's sub-questions are wrong with it.
    static void wrong(const QString &QCID, int count, const QString &when = hoursAgo(0))
    {
        // Matching `ParentID` as well marks a composite question's sub-questions. `AnsROrW=2` is
        // the value `stillWrong` selects, so these rows are the ones a clear must reset.
        exec(QStringLiteral("update Exam_QuesContent set AnsROrW=2, errorCount=?, ErrorDate=? where QCID=? or ParentID=?"),
             {count, when, QCID, QCID});
    }

    // c1-a once, the composite c1-b twice, c2-a three times (all in the
    // chapter subject), z1-a five times (in the past-papers subject).
    static void markSome()
    {
        // Every row is reset first, so marks in the bank or from an earlier loop pass cannot leak
        // into the counts the tests expect.
        exec(QStringLiteral("update Exam_QuesContent set AnsROrW=0, errorCount=0, ErrorDate=null"));
        wrong(QStringLiteral("c1-a"), 1);
        wrong(QStringLiteral("c1-b"), 2);
        wrong(QStringLiteral("c2-a"), 3);
        wrong(QStringLiteral("z1-a"), 5);
    }

    static QStringList stillWrong()
    {
        // Sub-questions are included here, so a wrong c1-b also brings c1-b-1 and c1-b-2 into the
        // result.
        return ids(QStringLiteral("select QCID from Exam_QuesContent where AnsROrW=2 order by QCID"));
    }

    std::unique_ptr<TctczFrame> frame;
};

TEST_F(CtczFrameTest, EveryViewGroupsTheWrongTopLevelQuestions)
{
    markSome();
    frame->initInterFace();
    EXPECT_TRUE(frame->bySubButton->isChecked());
    EXPECT_FALSE(frame->pnlNoData->isVisible());
    EXPECT_TRUE(frame->praBtn->isVisible());
    EXPECT_TRUE(frame->bjwwdBtn->isVisible());
    EXPECT_FALSE(frame->bjwwdBtn->Picture().isNull());
    EXPECT_TRUE(frame->DBGridEh1->isColumnHidden(3));
    // c1-b's two sub-questions are wrong too, but only top-level questions are counted, so the
    // chapter subject gives 3 (c1-a, c1-b, c2-a) rather than 5.
    EXPECT_EQ(listed(*frame), QStringList({"会计基础章节练习 3", "会计基础真题 1"}));
    // Column 0 shows the row number.
    EXPECT_EQ(frame->dsDsrc->index(1, 0).data().toString(), QStringLiteral("2"));

    // c1-a once, c1-b twice and c2-a three times land in 错1次, 错2次 and 错3次; z1-a's five lands in
    // 错3次以上. All four were marked just now, so each nested date window holds 4 and 更久... holds 0.
    // Checking the subject view last shows that switching back restores the first listing.
    const struct
    {
        QPushButton *button;
        int view;
        QStringList rows;
    } views[] = {
        {frame->byTypeButton, TctczFrame::ByType, {"单项选择题 3", "不定项选择题 1"}},
        {frame->byRateButton, TctczFrame::ByErrorCount, {"错1次 1", "错2次 1", "错3次 1", "错3次以上 1"}},
        {frame->byDateButton, TctczFrame::ByDate, {"今天 4", "最近三天 4", "最近七天 4", "更久... 0"}},
        {frame->bySubButton, TctczFrame::BySubject, {"会计基础章节练习 3", "会计基础真题 1"}},
    };
    for (const auto &v : views) {
        QTest::mouseClick(v.button, Qt::LeftButton);
        EXPECT_EQ(frame->cuType, v.view);
        EXPECT_TRUE(v.button->isChecked());
        EXPECT_EQ(listed(*frame), v.rows) << v.view;
    }
}

// Nothing is marked wrong here, so every view must show the notice and hide both action buttons.
TEST_F(CtczFrameTest, WithoutWrongQuestionsEveryViewShowsTheNotice)
{
    frame->initInterFace();
    for (QPushButton *button : {frame->bySubButton, frame->byTypeButton, frame->byRateButton, frame->byDateButton}) {
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_TRUE(frame->pnlNoData->isVisible()) << frame->cuType;
        EXPECT_EQ(frame->pnlNoData->lbl1->text(), QStringLiteral("暂未有错题，马上去学习吧"));
        EXPECT_FALSE(frame->praBtn->isVisible());
        EXPECT_FALSE(frame->bjwwdBtn->isVisible());
    }
    // The date view has its four rows, all 0, and still counts as empty.
    EXPECT_EQ(frame->dsDsrc->rowCount(), 4);
    // `practise` waits for its timer whether or not a window opens. `shown` false means the
    // practice button started no run on the empty date groups.
    const Seen seen = practise([this] { frame->praBtnClick(); });
    EXPECT_FALSE(seen.shown);
    // With nothing wrong, clearing must not even ask for confirmation.
    frame->bjwwdBtnMouseUp();
    EXPECT_TRUE(dialogs::testing::messages().isEmpty());
}

TEST_F(CtczFrameTest, ClearingAGroupClearsItsWrongRowsOnly)
{
    const struct
    {
        int view;
        const char *group;
        QStringList remaining;
    } cases[] = {
        {TctczFrame::BySubject, "会计基础章节练习", {"z1-a"}},
        {TctczFrame::ByType, "单项选择题", {"c1-b", "c1-b-1", "c1-b-2"}},
        {TctczFrame::ByErrorCount, "错2次", {"c1-a", "c2-a", "z1-a"}},
        {TctczFrame::ByErrorCount, "错3次以上", {"c1-a", "c1-b", "c1-b-1", "c1-b-2", "c2-a"}},
        {TctczFrame::ByDate, "今天", {}},
    };
    for (const auto &c : cases) {
        // The marks are restored on each pass, so each case starts from the same six wrong rows.
        markSome();
        frame->showView(c.view);
        ASSERT_TRUE(select(*frame, QString::fromUtf8(c.group))) << c.group;
        // The dialog record is emptied so that `shown()` holds only the prompt from this click.
        dialogs::testing::clear();
        dialogs::testing::queueAnswer(dialogs::IDOK); // 是否移除所选错题
        QTest::mouseClick(frame->bjwwdBtn, Qt::LeftButton);
        ASSERT_EQ(dialogs::testing::shown().size(), 1);
        EXPECT_EQ(dialogs::testing::shown().first().text, QStringLiteral("是否移除所选错题"));
        EXPECT_EQ(dialogs::testing::shown().first().caption, QStringLiteral("提示"));
        EXPECT_EQ(stillWrong(), c.remaining) << c.group;
        // The view is listed again without the group.
        EXPECT_FALSE(select(*frame, QString::fromUtf8(c.group)) && c.view != TctczFrame::ByDate) << c.group;
        EXPECT_EQ(frame->cuType, c.view);
    }
    // Cancelled, nothing changes.
    markSome();
    frame->showView(TctczFrame::BySubject);
    dialogs::testing::queueAnswer(dialogs::IDCANCEL);
    frame->bjwwdBtnMouseUp();
    EXPECT_EQ(stillWrong(), QStringList({"c1-a", "c1-b", "c1-b-1", "c1-b-2", "c2-a", "z1-a"}));
    EXPECT_EQ(listed(*frame), QStringList({"会计基础章节练习 3", "会计基础真题 1"}));
}

// The groups follow the learner's calendar, also when UTC's date is another,
// and listing, practising and clearing a group agree on its rows, midnight
// included.
TEST_F(CtczFrameTest, DateGroupsAreTheLearnersDays)
{
    // The zone is chosen so that the local date differs from UTC's. If rows were grouped by UTC
    // date, they would fall on the wrong days.
    useZoneAwayFromUtcDate();
    wrong(QStringLiteral("c1-a"), 1, hoursAgo(0));
    // At 47 hours the row is inside the three-day window but not in today. At 73 hours it is only
    // inside seven days. At 8 days it falls into 更久....
    wrong(QStringLiteral("c1-c"), 1, hoursAgo(47));
    wrong(QStringLiteral("c1-d"), 1, hoursAgo(73));
    wrong(QStringLiteral("c1-f"), 1, hoursAgo(8 * 24));
    // An empty ErrorDate puts c1-g in no group, and it stays wrong after today is cleared.
    wrong(QStringLiteral("c1-g"), 1, QString());
    // Local midnight today is the lower edge of 今天, so c2-a must count as today in listing,
    // practice and clearing alike.
    wrong(QStringLiteral("c2-a"), 1, QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd 00:00:00")));
    frame->showView(TctczFrame::ByDate);
    EXPECT_EQ(listed(*frame), QStringList({"今天 2", "最近三天 3", "最近七天 4", "更久... 1"}));

    const struct
    {
        const char *group;
        QStringList ids;
    } groups[] = {
        {"今天", {"c1-a", "c2-a"}},
        {"最近三天", {"c1-a", "c1-c", "c2-a"}},
        {"最近七天", {"c1-a", "c1-c", "c1-d", "c2-a"}},
        {"更久...", {"c1-f"}},
    };
    for (const auto &g : groups) {
        ASSERT_TRUE(select(*frame, QString::fromUtf8(g.group)));
        const Seen seen = practise([this] { frame->praBtnClick(); });
        EXPECT_EQ(asSet(seen.ids), asSet(g.ids)) << g.group;
        // Each run's title is the group's title followed by the wrong-question suffix.
        EXPECT_EQ(seen.title, QString::fromUtf8(g.group) + QStringLiteral("[错题重做]"));
    }
    ASSERT_TRUE(select(*frame, QStringLiteral("今天")));
    dialogs::testing::queueAnswer(dialogs::IDOK); // 是否移除所选错题
    frame->bjwwdBtnMouseUp();
    EXPECT_EQ(dialogs::testing::messages(), QStringList({QStringLiteral("是否移除所选错题")}));
    // Only today's c1-a and c2-a are cleared; rows in wider windows and the undated c1-g remain.
    EXPECT_EQ(stillWrong(), QStringList({"c1-c", "c1-d", "c1-f", "c1-g"}));
}

TEST_F(CtczFrameTest, PractisingAGroupRunsItsQuestionsWithTheirSubQuestionsAndReturnsToTheRow)
{
    markSome();
    frame->showView(TctczFrame::ByType);
    ASSERT_TRUE(select(*frame, QStringLiteral("不定项选择题")));
    // The row is remembered to check that the grid returns to it after the practice window closes.
    const int row = frame->DBGridEh1->currentRow();
    // The learner answers the composite question right.
    const Seen seen = practise([this] { QTest::mouseClick(frame->praBtn, Qt::LeftButton); },
                               [] { exec(QStringLiteral("update Exam_QuesContent set AnsROrW=1 where QCID='c1-b-2'")); });
    ASSERT_TRUE(seen.shown);
    EXPECT_EQ(seen.title, QStringLiteral("不定项选择题[错题重做]"));
    // The composite c1-b goes into the run with both its sub-questions, in this order.
    EXPECT_EQ(seen.ids, QStringList({"c1-b", "c1-b-1", "c1-b-2"}));
    EXPECT_EQ(seen.groupMode, 0);
    EXPECT_EQ(practiceCID, QStringLiteral("0"));
    EXPECT_EQ(frame->DBGridEh1->currentRow(), row);

    // At most 300 top-level questions of a group.
    exec(QStringLiteral("update Exam_QuesContent set AnsROrW=0, errorCount=0"));
    // A recursive CTE inserts rows m-1 to m-305, each a top-level question wrong once as of now.
    // The earlier marks were cleared just above, so only these 305 count.
    exec(QStringLiteral("with recursive n(i) as (select 1 union all select i+1 from n where i<305) "
                        "insert into Exam_QuesContent (QCID, QID, CID, SID, TypeNo, ParentID, Priority, AnsROrW, "
                        "errorCount, ErrorDate) select 'm-'||i, 11, 1103, 1, 1, '', 100+i, 2, 1, ? from n"),
         {hoursAgo(0)});
    frame->showView(TctczFrame::BySubject);
    EXPECT_EQ(listed(*frame), QStringList({"会计基础章节练习 305"}));
    // A double-click on the row starts practice as the button does; the run is cut to 300 of the
    // 305 questions.
    const Seen many = practise([this] { frame->DBGridEh1DblClick(); });
    EXPECT_EQ(many.ids.size(), 300);
}
