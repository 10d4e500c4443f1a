// The exam history on the exam-room bank, in a time zone east of UTC: the four
// periods at their boundaries, the list's order and rates, the no-data panel,
// and the review of a stored exam in the practice window.
#include "mnkcfixture.h"

#include "bitmapbutton.h"
#include "dialogs.h"
#include "localdates.h"
#include "modulegrid.h"
#include "nodatapanel.h"
#include "querytablemodel.h"
#include "trainmainform.h"
#include "trainrun.h"
#include "wgzxframe.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <ctime>

namespace {

// Builds the "yyyy-MM-dd hh:mm:ss" text that the exam table stores. For example, at(QDate(2026,
// 12, 14), "07:59:59") gives "2026-12-14 07:59:59", so boundary times can be written as plain
// literals.
QString at(const QDate &day, const char *time)
{
    return day.toString(QStringLiteral("yyyy-MM-dd ")) + QLatin1String(time);
}

} // namespace

// Each test gets a newly shown TwgzxFrame over the fixture's database. Exams go in through exec
// and are read back through value, so every test starts from the rows it adds itself.
class WgzxFrameTest : public MnkcFixture
{
protected:
    // The zone has to be in place before the base suite setup and before any frame exists, so that
    // both the frame's ranges and the test's QDate::currentDate agree on UTC+8. In a POSIX TZ
    // string the sign is inverted, so "CST-8" means eight hours east.
    static void SetUpTestSuite()
    {
        // Eight hours east of UTC, where UTC's day starts at 08:00 local time.
        qputenv("TZ", "CST-8");
        // tzset makes the C library reread TZ; without it, local times could still follow the zone
        // read at start.
        tzset();
        MnkcFixture::SetUpTestSuite();
    }

    void SetUp() override
    {
        MnkcFixture::SetUp();
        // A frame per test keeps one test's checked period button and cuType from carrying into
        // the next.
        frame = std::make_unique<TwgzxFrame>();
        // The frame is shown because the tests check isVisible on its children, and that is false
        // for every child of a hidden parent.
        frame->show();
    }

    void TearDown() override
    {
        // The frame goes before the fixture's own teardown, the reverse of the order in SetUp.
        frame.reset();
        MnkcFixture::TearDown();
    }

    // Stores an exam as the practice window does, with one stored answer
    // unless the caller stores its own; returns its ID.
    QString addExam(int GID, int FID, const QString &name, const QString &end, const QString &rate, int attempt = 1,
                    bool withAnswer = true)
    {
        // Total 10, ErrorCount 2 and AnswerEdCount 8 are fixed. The rate is stored as the caller's
        // text, the attempt goes into AnswerTH, and both StartDate and EndDate get end, so any
        // period filter sees the same time whichever column it reads.
        exec(QStringLiteral("insert into Exam_ReQuestion(GID,FID,ExamName,Total,ErrorCount,AnswerEdCount,RightPerCent,"
                            "AnswerTH,StartDate,EndDate) values(?,?,?,10,2,8,?,?,?,?)"),
             {GID, FID, name, rate, attempt, end, end});
        // max(ID) picks the row just inserted, as long as IDs grow with each insert.
        const QString ID = value(QStringLiteral("select max(ID) from Exam_ReQuestion"));
        // The default answer is one correct row for question a1, tied to the exam through rid. The
        // review test passes false and stores its own answers.
        if (withAnswer)
            exec(QStringLiteral("insert into exam_reinfo(rid,qcid,answer,isok) values(?,'a1','A','1')"), {ID});
        return ID;
    }

    // Reads one grid column as text, row by row, taking the row count from dsDsrc. In these tests
    // column 0 holds the running number, 1 the exam name, 2 the time, 5 the rate and 6 the
    // attempt.
    QStringList listed(int column = 1) const
    {
        QStringList texts;
        for (int row = 0; row < frame->dsDsrc->rowCount(); ++row)
            texts.append(frame->DBGridEh1->model()->index(row, column).data().toString());
        return texts;
    }

    std::unique_ptr<TwgzxFrame> frame;
};

TEST_F(WgzxFrameTest, PeriodsAreLocalCalendarRangesWithHalfOpenEnds)
{
    // With a Wednesday 2026-12-16 as today, dayOfWeek is 3, so monday is 12-14, first is 12-01 and
    // last is 12-31.
    const QDate today = QDate::currentDate();
    const QDate monday = today.addDays(1 - today.dayOfWeek());
    const QDate first(today.year(), today.month(), 1);
    const QDate last = first.addMonths(1).addDays(-1);
    // The ranges themselves, at a Monday, a Sunday and the first of a month.
    EXPECT_EQ(localdates::weekOf(QDate(2026, 12, 14)).from, QStringLiteral("2026-12-14 00:00:00"));
    EXPECT_EQ(localdates::weekOf(QDate(2026, 12, 14)).to, QStringLiteral("2026-12-21 00:00:00"));
    EXPECT_EQ(localdates::weekOf(QDate(2026, 12, 20)).from, QStringLiteral("2026-12-14 00:00:00"));
    EXPECT_EQ(localdates::monthOf(QDate(2026, 12, 1)).from, QStringLiteral("2026-12-01 00:00:00"));
    EXPECT_EQ(localdates::monthOf(QDate(2026, 12, 31)).to, QStringLiteral("2027-01-01 00:00:00"));
    EXPECT_EQ(localdates::monthOf(QDate(2028, 2, 10)).to, QStringLiteral("2028-03-01 00:00:00"));

    // Stored exams around today's boundaries: name -> in today, this week, this month.
    const struct { QString end; bool day, week, month; } exams[] = {
        {at(today, "00:00:00"), true, true, true},
        {at(today, "07:59:59"), true, true, true}, // still yesterday in UTC
        {at(today, "23:59:59"), true, true, true},
        {at(today.addDays(-1), "23:59:59"), false, today != monday, today.day() != 1},
        {at(monday, "00:00:00"), today == monday, true, monday >= first},
        {at(monday.addDays(-1), "23:59:59"), false, false, monday.addDays(-1) >= first},
        {at(monday.addDays(7), "00:00:00"), false, false, monday.addDays(7) <= last},
        {at(first, "00:00:00"), today == first, first >= monday, true},
        {at(last, "23:59:59"), today == last, last < monday.addDays(7), true},
        {at(first.addDays(-1), "23:59:59"), false, first.addDays(-1) >= monday, false},
        {at(last.addDays(1), "00:00:00"), false, last.addDays(1) < monday.addDays(7), false},
    };
    // Each exam's flags follow from today itself. For example, yesterday 23:59:59 falls in this
    // week unless today is Monday, and in this month unless today is the 1st. 07:59:59 today still
    // counts as today although UTC has not reached today's date yet, so a filter on UTC dates
    // would fail that case.
    QStringList day, week, month, all;
    // The group ID grows with each exam, so every exam is its own group, and the name carries both
    // the group and the end time so that no two names are equal.
    int gid = 0;
    for (const auto &exam : exams) {
        ++gid;
        const QString name = QStringLiteral("exam %1 %2").arg(gid).arg(exam.end);
        // All exams share FID 0 and rate "50"; only the end time and group differ.
        addExam(gid, 0, name, exam.end, QStringLiteral("50"));
        // Listed newest group first.
        if (exam.day)
            day.prepend(name);
        if (exam.week)
            week.prepend(name);
        if (exam.month)
            month.prepend(name);
        all.prepend(name);
    }
    // Today comes last, so its button is clicked while another period is checked, which checks the
    // switch back to Today.
    const struct { QPushButton *button; int period; QStringList names; } periods[] = {
        {frame->wxbzBtn, TwgzxFrame::ThisWeek, week},
        {frame->wxbyBtn, TwgzxFrame::ThisMonth, month},
        {frame->wxqbBtn, TwgzxFrame::All, all},
        {frame->wxdtBtn, TwgzxFrame::Today, day},
    };
    for (const auto &period : periods) {
        // The click alone must set cuType, the checked state and the listed rows; nothing else is
        // called.
        QTest::mouseClick(period.button, Qt::LeftButton);
        EXPECT_EQ(frame->cuType, period.period);
        EXPECT_TRUE(period.button->isChecked());
        // Exactly one of the four period buttons is checked after each click.
        for (QPushButton *other : {frame->wxdtBtn, frame->wxbzBtn, frame->wxbyBtn, frame->wxqbBtn})
            EXPECT_EQ(other->isChecked(), other == period.button);
        EXPECT_EQ(listed(), period.names) << "period " << period.period;
    }
}

TEST_F(WgzxFrameTest, ListShowsGroupsNewestFirstWithAttemptsInOrderAndRoundedRates)
{
    // The time uses the same text format the practice window stores, so all three exams fall
    // within today.
    const QString now = trainrun::examTimeText();
    // Group 1 gets attempts 1 and 2 and group 2 gets one. The expected order puts group 2 first
    // and then group 1's attempts in ascending order, even though group 1 was inserted first.
    addExam(1, 1, QStringLiteral("[模拟考试][a]"), now, QStringLiteral("85"));
    addExam(2, 0, QStringLiteral("[会计基础-全真考试][b]"), now, QStringLiteral("66.666"));
    addExam(1, 1, QStringLiteral("[模拟考试][c]"), now, QStringLiteral("100"), 2);
    // initInterFace starts on the Today period.
    frame->initInterFace();
    EXPECT_EQ(frame->cuType, TwgzxFrame::Today);
    EXPECT_TRUE(frame->wxdtBtn->isChecked());
    ASSERT_EQ(frame->dsDsrc->rowCount(), 3);
    // Column 0 is a running number from 1, not the exam's ID.
    EXPECT_EQ(listed(0), QStringList({"1", "2", "3"}));
    EXPECT_EQ(listed(1), QStringList({"[会计基础-全真考试][b]", "[模拟考试][a]", "[模拟考试][c]"}));
    // Stored rates are rounded for display: "66.666" shows as "66.67%", "85" as "85.0%" and "100"
    // as "100.0%".
    EXPECT_EQ(listed(5), QStringList({"66.67%", "85.0%", "100.0%"}));
    EXPECT_EQ(listed(6), QStringList({"1", "1", "2"}));
    // The time column shows the stored text unchanged.
    EXPECT_EQ(listed(2).first(), now);
    // Column 7 stays hidden while columns 0 to 6 are shown.
    EXPECT_TRUE(frame->DBGridEh1->isColumnHidden(7));
    for (int column = 0; column < 7; ++column)
        EXPECT_FALSE(frame->DBGridEh1->isColumnHidden(column)) << column;
    EXPECT_TRUE(frame->DBGridEh1->isEnabled());
    EXPECT_FALSE(frame->pnlNoData->isVisible());
    EXPECT_TRUE(frame->wxBtn->isVisible());
    // The time stays on one line: its column is as wide as its widest cell
    // needs, and the title takes what the other columns leave.
    const QTableView *grid = frame->DBGridEh1;
    // The estimate of cell padding is the style's focus-frame horizontal margin plus one, on each
    // side.
    const int textMargins = 2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1);
    // A wider time text widens column 2, which never drops below 130 pixels.
    EXPECT_GE(grid->columnWidth(2), grid->fontMetrics().horizontalAdvance(now) + textMargins);
    EXPECT_GE(frame->DBGridEh1->columnWidth(2), 130);
    int others = 0;
    for (int column : {0, 2, 3, 4, 5, 6})
        others += frame->DBGridEh1->columnWidth(column);
    // The title column takes exactly the grid width left after the six other columns, so the
    // columns fill the grid with no gap.
    EXPECT_EQ(frame->DBGridEh1->columnWidth(1), frame->DBGridEh1->width() - others);
}

TEST_F(WgzxFrameTest, AnEmptyPeriodShowsTheNoDataPanel)
{
    // An exam from 2001 lies outside the Today range, so the default period lists nothing.
    addExam(1, 0, QStringLiteral("old"), QStringLiteral("2001-01-01 10:00:00"), QStringLiteral("50"));
    frame->initInterFace();
    EXPECT_EQ(frame->dsDsrc->rowCount(), 0);
    EXPECT_TRUE(frame->pnlNoData->isVisible());
    EXPECT_EQ(frame->pnlNoData->lbl1->text(), QStringLiteral("暂无模拟考试记录，马上去学习吧"));
    // The no-data panel takes exactly the grid's place.
    EXPECT_EQ(frame->pnlNoData->geometry(), frame->DBGridEh1->geometry());
    // With no rows, the grid is disabled and the review button hidden.
    EXPECT_FALSE(frame->DBGridEh1->isEnabled());
    EXPECT_FALSE(frame->wxBtn->isVisible());
    // Neither the button nor a double click reviews anything.
    EXPECT_EQ(practise([this] { frame->wxBtnClick(); }), 0);
    EXPECT_EQ(practise([this] { frame->DBGridEh1DblClick(); }), 0);
    // The All period lists the 2001 exam, and the panel hides again.
    QTest::mouseClick(frame->wxqbBtn, Qt::LeftButton);
    EXPECT_EQ(frame->dsDsrc->rowCount(), 1);
    EXPECT_FALSE(frame->pnlNoData->isVisible());
}

// The answers go back to the page exactly as stored, whatever they hold; the
// run is a review of the same exam group, grouped as the exam was.
TEST_F(WgzxFrameTest, ReviewOpensTheExamWithItsStoredAnswers)
{
    const QString now = trainrun::examTimeText();
    // The answer mixes a quote, a backslash, a newline, a tab and further text, to check that JSON
    // encoding keeps it intact.
    const QString tricky = QStringLiteral("A\"B\\C\n\t(velkorkejiB)x(velkorkejiA)");
    // Group 4 with FID 1 and a bracketed name; its answers are stored just below instead of the
    // default one.
    const QString paperExam =
        addExam(4, 1, QStringLiteral("[模拟考试][2026-01-01 08:00:00]"), now, QStringLiteral("50"), 1, false);
    // Two answers: a1 holds the tricky text and is marked wrong, k1-1 is marked right.
    exec(QStringLiteral("insert into exam_reinfo(rid,qcid,answer,isok) values(?,'a1',?,'0'),(?,'k1-1','A','1')"),
         {paperExam, tricky, paperExam});
    // Group 5 with FID 0 and a name without brackets, answered only with b1.
    const QString fullExam = addExam(5, 0, QStringLiteral("没有括号的标题"), now, QStringLiteral("50"), 1, false);
    exec(QStringLiteral("insert into exam_reinfo(rid,qcid,answer,isok) values(?,'b1','B','1')"), {fullExam});
    // Group 6 has no stored answers at all.
    addExam(6, 0, QStringLiteral("[未作答]"), now, QStringLiteral("0"), 1, false);
    frame->initInterFace();
    // A row whose answers were never stored is not listed as a normal exam.
    ASSERT_EQ(listed(), QStringList({"[未作答]（无答题记录）", "没有括号的标题", "[模拟考试][2026-01-01 08:00:00]"}));

    // An exam without stored answers opens nothing, and the learner is told why.
    dialogs::testing::clear();
    // The queued OK answers the message box that the click below raises.
    dialogs::testing::queueAnswer(dialogs::IDOK);
    // The click reviews the grid's current row; the expected message is the one for an exam
    // without stored answers, and no run opens.
    EXPECT_EQ(practise([this] { QTest::mouseClick(frame->wxBtn, Qt::LeftButton); }), 0);
    EXPECT_EQ(dialogs::testing::messages(), QStringList{QStringLiteral("这次考试没有保存答题记录，不能温习。")});

    // Row 2 is the group-4 exam and row 1 the group-5 exam. practiceCID and examGID are the exam's
    // FID and GID as text, and the expected question IDs include "k1" besides the stored a1 and
    // k1-1.
    const struct { int row; int groupMode; QString cid; QString gid; QStringList ids; QString titleStart; } cases[] = {
        {2, 2, "1", "4", {"a1", "k1-1", "k1"}, "[模拟考试]"},
        {1, 0, "0", "5", {"b1"}, ""},
    };
    for (const auto &c : cases) {
        frame->DBGridEh1->setCurrentRow(c.row);
        QString title;
        QString review;
        int mode = -1;
        // The second callback reads the practice window's title and the run's flags while the run
        // is open; the values are compared once practise returns.
        const int runs = practise([this] { frame->wxBtnClick(); },
                                  [&] {
                                      title = trainMainForm->titleLabel->text();
                                      review = isWX;
                                      mode = groupMode;
                                  });
        ASSERT_EQ(runs, 1);
        EXPECT_EQ(review, QStringLiteral("1"));
        EXPECT_EQ(mode, c.groupMode);
        EXPECT_EQ(reviewRedone, QStringLiteral("0"));
        // testID 1 marks the run as an exam.
        EXPECT_EQ(testID, 1);
        EXPECT_EQ(practiceCID, c.cid);
        EXPECT_EQ(examGID, c.gid);
        EXPECT_EQ(idsOf(quesIdList), c.ids);
        // The title is the name's leading bracketed part, empty for an unbracketed name, followed
        // by the exam start time in brackets.
        EXPECT_EQ(title, c.titleStart + QLatin1Char('[') + examStartTime + QLatin1Char(']'));
        // examName is the name exactly as the grid lists it on that row.
        EXPECT_EQ(examName, listed().at(c.row));
        // A review leaves the grid's current row where it was.
        EXPECT_EQ(frame->DBGridEh1->currentRow(), c.row);
    }
    // The first review's answers, read back as the practice window reads them.
    frame->DBGridEh1->setCurrentRow(2);
    QString answers;
    int mode = -1;
    practise([this] { frame->DBGridEh1DblClick(); },
             [&] {
                 answers = examAnswerJson;
                 mode = groupMode;
             });
    EXPECT_EQ(mode, 2);
    // examAnswerJson holds one object per stored answer row, in insertion order, with QCID, Answer
    // and IsOK as strings.
    const QJsonArray list = QJsonDocument::fromJson(answers.toUtf8()).array();
    ASSERT_EQ(list.size(), 2) << answers.toStdString();
    EXPECT_EQ(list.at(0).toObject().value(QStringLiteral("QCID")).toString(), QStringLiteral("a1"));
    // The tricky answer must come back as this exact text after the JSON round trip.
    EXPECT_EQ(list.at(0).toObject().value(QStringLiteral("Answer")).toString(),
              QStringLiteral("A\"B\\C\n\t\"x'"));
    EXPECT_EQ(list.at(0).toObject().value(QStringLiteral("IsOK")).toString(), QStringLiteral("0"));
    EXPECT_EQ(list.at(1).toObject().value(QStringLiteral("IsOK")).toString(), QStringLiteral("1"));
}
