// The home page on a small bank: the recent-chapter list with its limit and
// no-data panel, the two gauges, and reopening a chapter in review.
#include "indexframe.h"
#include "kstkfixture.h"

#include "bitmapbutton.h"
#include "ctl.h"
#include "dbctl.h"
#include "dialogs.h"
#include "inifile.h"
#include "modulegrid.h"
#include "nodatapanel.h"
#include "querytablemodel.h"
#include "termination.h"
#include "trainmainform.h"
#include "trainrun.h"

#include <QLabel>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace {

// Each test gets a fresh bank from KstkFixture and a shown home page whose recent-chapter limit is
// 15.
class IndexFrameTest : public KstkFixture
{
protected:
    void SetUp() override
    {
        KstkFixture::SetUp();
        // The gauge test's composite parent has type 28, one of these, and must not count.
        parentTypeNoStr = QStringLiteral("9,11,28");
        setLimit(QStringLiteral("15"));
        frame = std::make_unique<TindexFrame>();
        frame->show();
    }

    void TearDown() override
    {
        // The page is destroyed before the fixture releases the shared database form and
        // controller.
        frame.reset();
        KstkFixture::TearDown();
    }

    void setLimit(const QString &value)
    {
        // This writes LimitNum under [index] in the folder's Tesvora.ini. The limit test changes
        // it between initInterFace calls and sees each new value take effect.
        IniFile(folder + QStringLiteral("/Tesvora.ini")).writeString(QStringLiteral("index"), QStringLiteral("LimitNum"), value);
    }

    static void record(int CID, const QString &time)
    {
        // RightRate is fixed; the list depends only on the chapter and the time.
        exec(QStringLiteral("insert into Exam_Record (CID,AnsTime,RightRate) values (?,?,'50')"), {CID, time});
    }

    // The rows shown: row number, subject, chapter, time.
    QList<QStringList> rows() const
    {
        QList<QStringList> result;
        // With no data the grid has no model, so this returns an empty list instead of reading
        // dsDsrc.
        if (!frame->DBGridEh1->model())
            return result;
        for (int r = 0; r < frame->dsDsrc->rowCount(); ++r) {
            QStringList cells;
            // Only the four visible columns are read; the test below checks that column 4 is
            // hidden.
            for (int c = 0; c < 4; ++c)
                cells.append(frame->dsDsrc->index(r, c).data().toString());
            result.append(cells);
        }
        return result;
    }

    std::unique_ptr<TindexFrame> frame;
};

TEST_F(IndexFrameTest, WithoutRecordsTheNoDataPanelCoversTheGridAndLeadsToTheQuestionBank)
{
    frame->initInterFace();
    EXPECT_TRUE(frame->pnlNoData->isVisible());
    // The panel takes the grid's exact geometry, so it covers the grid completely.
    EXPECT_EQ(frame->pnlNoData->geometry(), frame->DBGridEh1->geometry());
    EXPECT_EQ(frame->pnlNoData->lbl1->text(), QStringLiteral("暂无学习记录，马上去学习吧"));
    EXPECT_EQ(frame->DBGridEh1->model(), nullptr);
    EXPECT_FALSE(frame->DBGridEh1->isEnabled());
    QSignalSpy opened(frame.get(), &TindexFrame::questionBankRequested);
    QTest::mouseClick(frame->pnlNoData->lbl1, Qt::LeftButton);
    EXPECT_EQ(opened.count(), 1);
    // Pressed on the link and let go after dragging off it: no click.
    QLabel *link = frame->pnlNoData->lbl1;
    QTest::mousePress(link, Qt::LeftButton, {}, link->rect().center());
    QTest::mouseMove(link, link->rect().bottomRight() + QPoint(30, 30));
    QTest::mouseRelease(link, Qt::LeftButton, {}, link->rect().bottomRight() + QPoint(30, 30));
    EXPECT_EQ(opened.count(), 1);
    // Double-clicking an empty list starts nothing.
    frame->DBGridEh1DblClick();
    // With no rows, a double-click must not show the practice window.
    EXPECT_FALSE(trainMainForm->isVisible());
}

TEST_F(IndexFrameTest, ChaptersLatestFirstWithTheTimeOfTheirLatestRecord)
{
    record(1101, QStringLiteral("2015-10-20 09:05:41"));
    // Each chapter shows its latest AnsTime, not its last stored row: 1101 shows 10-20 although
    // the 10-18 row was inserted after it.
    record(1101, QStringLiteral("2015-10-18 17:00:00")); // older, stored later
    record(1102, QStringLiteral("2015-10-19 08:00:00"));
    record(1201, QStringLiteral("2015-10-22 10:30:00"));
    // Records whose CID matches no chapter are left out of the list.
    record(9999, QStringLiteral("2015-10-30 10:30:00")); // no such chapter: not listed
    frame->initInterFace();
    EXPECT_FALSE(frame->pnlNoData->isVisible());
    EXPECT_TRUE(frame->DBGridEh1->isEnabled());
    // Chapter 1102's name is read from the bank instead of written out.
    const QString chapterTwo = value(QStringLiteral("select CName from Exam_QuestionChapter where CID=1102"));
    // The rows are in newest-first order: 1201 at 10-22, then 1101 at 10-20, then 1102 at 10-19.
    // Rows are numbered from 1, and times are shown to the minute.
    EXPECT_EQ(rows(), (QList<QStringList>{
                          {"1", "会计基础真题", "真题一", "2015年10月22日 10:30"},
                          {"2", "会计基础章节练习", "第一章 总论", "2015年10月20日 09:05"},
                          {"3", "会计基础章节练习", chapterTwo, "2015年10月19日 08:00"},
                      }));
    EXPECT_TRUE(frame->DBGridEh1->isColumnHidden(4));
}

TEST_F(IndexFrameTest, LimitNumIsAWholeNumberOrFifteen)
{
    // Five new chapters of subject 11 each get one record on days 1 to 5. The fresh bank has no
    // other records, so at most 5 rows are listed.
    for (int day = 1; day <= 5; ++day)
        exec(QStringLiteral("insert into Exam_QuestionChapter (CID,CName,QID,CPriority) values (?,?,11,?)"),
             {2000 + day, QStringLiteral("章%1").arg(day), 10 + day});
    for (int day = 1; day <= 5; ++day)
        record(2000 + day, QStringLiteral("2015-10-%1 09:00:00").arg(day, 2, 10, QLatin1Char('0')));
    // Only a whole number limits the list. 3 cuts it to 3 rows, and 15 is more than the 5
    // chapters. Text, an appended statement, empty and -1 all fall back to 15, so every chapter
    // shows. 0 lists nothing and shows the panel.
    const struct { const char *limit; int rows; } cases[] = {
        {"3", 3}, {"15", 5}, {"abc", 5}, {"3;drop table Exam_Record", 5}, {"", 5}, {"-1", 5}, {"0", 0},
    };
    for (const auto &c : cases) {
        setLimit(QString::fromUtf8(c.limit));
        frame->initInterFace();
        EXPECT_EQ(rows().size(), c.rows) << c.limit;
        EXPECT_EQ(frame->pnlNoData->isVisible(), c.rows == 0) << c.limit;
    }
    // The last case (0) left the list empty; listing again must neither request termination nor
    // show a message.
    EXPECT_EQ(rows().size(), 0);
    frame->initInterFace();
    EXPECT_FALSE(termination::requested());
    EXPECT_TRUE(dialogs::testing::messages().isEmpty());
    // All five records remain, so the text after the semicolon was never run as SQL.
    EXPECT_EQ(value(QStringLiteral("select count(*) from Exam_Record")), QStringLiteral("5"));
}

// Eight countable questions (two of them sub-questions) and a composite
// parent that is answered right, which must not count.
TEST_F(IndexFrameTest, GaugesCountSubQuestionsButNotCompositeParentsAndRoundHalvesToEven)
{
    // The table is rebuilt: parent p of type 28 answered right, sub-questions q1 and q2 of type 1,
    // and standalone q3 to q8 of type 3.
    exec(QStringLiteral("delete from Exam_QuesContent"));
    exec(QStringLiteral("insert into Exam_QuesContent (QCID,QID,CID,TypeNo,ParentID,AnsROrW) values ('p',11,1101,28,'',1)"));
    for (int i = 1; i <= 8; ++i)
        exec(QStringLiteral("insert into Exam_QuesContent (QCID,QID,CID,TypeNo,ParentID) values (?,11,1101,?,?)"),
             {QStringLiteral("q%1").arg(i), i <= 2 ? 1 : 3, i <= 2 ? QStringLiteral("p") : QString()});
    // Progress is answered of 8 and accuracy is right of answered. After q3, 2 of 8 is 25 and 1 of
    // 2 is 50. After q4, 2 of 3 is 66.7, shown as 67.
    const struct { const char *QCID; int result; int progress; int accuracy; } steps[] = {
        {"q1", 1, 12, 100}, // 1 of 8 is 12.5: the even 12
        {"q3", 2, 25, 50},
        {"q4", 1, 38, 67},  // 3 of 8 is 37.5: the even 38
    };
    // The parent's right answer alone leaves both gauges at 0.
    frame->initInterFace();
    EXPECT_EQ(frame->allGauge->value(), 0);
    EXPECT_EQ(frame->allCorGauge->value(), 0);
    for (const auto &step : steps) {
        setQuestion(QString::fromUtf8(step.QCID), step.result);
        frame->initInterFace();
        EXPECT_EQ(frame->allGauge->value(), step.progress) << step.QCID;
        EXPECT_EQ(frame->allCorGauge->value(), step.accuracy) << step.QCID;
    }
    // With no questions at all, both gauges show 0.
    exec(QStringLiteral("delete from Exam_QuesContent"));
    frame->initInterFace();
    EXPECT_EQ(frame->allGauge->value(), 0);
    EXPECT_EQ(frame->allCorGauge->value(), 0);
}

TEST_F(IndexFrameTest, DoubleClickReopensTheChapterInReviewAndListsAgainAfterIt)
{
    // 1102 has the later record, so it is row 0.
    record(1101, QStringLiteral("2015-10-20 09:05:41"));
    record(1102, QStringLiteral("2015-10-21 09:05:41"));
    frame->initInterFace();
    ASSERT_EQ(rows().size(), 2);
    const QString chapterTwo = frame->dsDsrc->text(0, QStringLiteral("章节"));
    bool shown = false;
    QString title;
    QStringList seen;
    // This fires once the double-click has shown the practice window and an event loop runs. It
    // records the title and the run globals, stores a newer record for 1101 and closes the window
    // so the double-click returns.
    QTimer::singleShot(0, [&] {
        shown = trainMainForm->isVisible();
        title = trainMainForm->titleLabel->text();
        seen = {isWX, reviewRedone, QString::number(groupMode), practiceCID, QString::number(testID), quesIdList};
        // What the learner's redo stores while the window is open.
        record(1101, QStringLiteral("2015-10-25 09:05:41"));
        trainMainForm->closeBtnClick();
    });
    // This is the centre of row 0's chapter cell; the press first makes it the current cell before
    // the double-click.
    const QPoint cell = frame->DBGridEh1->visualRect(frame->dsDsrc->index(0, 2)).center();
    QTest::mousePress(frame->DBGridEh1->viewport(), Qt::LeftButton, {}, cell);
    QTest::mouseDClick(frame->DBGridEh1->viewport(), Qt::LeftButton, {}, cell);
    ASSERT_TRUE(shown);
    // The title is the chapter name followed by the recent-chapter suffix.
    EXPECT_EQ(title, chapterTwo + QStringLiteral("[最近学习章节]"));
    const QString ids = value(QStringLiteral("select group_concat('\"'||QCID||'\"') from Exam_QuesContent where CID=1102"));
    // Expected values: isWX 1, reviewRedone 0, groupMode 1, practiceCID 1102, testID 0, and
    // quesIdList as the chapter's quoted QCIDs in parentheses, in the order SQLite returns them.
    EXPECT_EQ(seen, QStringList({"1", "0", "1", "1102", "0", QLatin1Char('(') + ids + QLatin1Char(')')}));
    // The run returned 8: the page lists again, the redone chapter first.
    EXPECT_EQ(frame->dsDsrc->text(0, QStringLiteral("CID")), QStringLiteral("1101"));
    // After relisting, the first row is the current one again.
    EXPECT_EQ(frame->DBGridEh1->currentRow(), 0);
}

// The links open the addresses of config.ini [WebSite]; without one the
// learner is told, rather than nothing happening.
TEST_F(IndexFrameTest, LinksWithoutAnAddressAreReported)
{
    IniFile ini(folder + QStringLiteral("/config.ini"));
    ini.writeString(QStringLiteral("WebSite"), QStringLiteral("address"), QString());
    ini.writeString(QStringLiteral("WebSite"), QStringLiteral("orderAddress"), QString());
    // Two OK answers are queued, one for the message box each link click raises.
    dialogs::testing::queueAnswer(dialogs::IDOK);
    dialogs::testing::queueAnswer(dialogs::IDOK);
    // Both link buttons find an empty address, and each reports the same message.
    QTest::mouseClick(frame->zxgmBtn, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseClick(frame->gfwzBtn, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(dialogs::testing::messages(),
              QStringList(2, QStringLiteral("打开应用程序失败：没有设置要打开的网址。\n"
                                            "请在程序文件夹的 config.ini 中填写网址后重试。")));
}

// Started without a network, the learner presses 立即升级: the check could not
// be made, and the learner is told so instead of "up to date".
TEST_F(IndexFrameTest, UpdateButtonSaysWhenTheServiceCannotBeReached)
{
    IniFile ini(folder + QStringLiteral("/config.ini"));
    // The endpoint is unreachable on the local machine and the timeout is 3000 ms, so the
    // automatic check fails well within the 20-second wait below.
    ini.writeString(QStringLiteral("WebService"), QStringLiteral("Endpoint"), QStringLiteral("https://127.0.0.1:9"));
    ini.writeString(QStringLiteral("WebService"), QStringLiteral("TimeoutMs"), QStringLiteral("3000"));
    // NotInupdatestate turning true marks the automatic check as finished.
    controller->autoCheckUpdate();
    ASSERT_TRUE(QTest::qWaitFor([] { return controller->NotInupdatestate; }, 20000));
    EXPECT_TRUE(dialogs::testing::shown().isEmpty()); // the automatic check stays quiet
    dialogs::testing::queueAnswer(dialogs::IDOK);
    // Pressed after the failed check, the update button must report the connection failure.
    QTest::mouseClick(frame->rjsjBtn, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(dialogs::testing::messages(), QStringList{QStringLiteral("无法连接升级服务器，请检查网络后重试。")});
}

} // namespace
