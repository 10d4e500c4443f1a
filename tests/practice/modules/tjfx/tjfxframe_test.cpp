// The statistics page: the totals and gauges on a bank of known counts, the
// daily accuracy as list and chart, and the two panel buttons.
#include "tjfxframe.h"
#include "kstkfixture.h"

#include "bitmapbutton.h"
#include "ctl.h"
#include "modulegrid.h"
#include "querytablemodel.h"
#include "dialogs.h"
#include "termination.h"

#include <QBarCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QLabel>
#include <QLegend>
#include <QLineSeries>
#include <QImage>
#include <QProgressBar>

namespace {

// Each test gets a fresh frame sized 1002 by 494 after the fixture's own setup. The composite-type
// list contains 9, the type of the parent row that eightQuestions inserts.
class TjfxFrameTest : public KstkFixture
{
protected:
    void SetUp() override
    {
        KstkFixture::SetUp();
        parentTypeNoStr = QStringLiteral("9,11,28");
        frame = std::make_unique<TtjfxFrame>();
        frame->resize(1002, 494);
    }

    void TearDown() override
    {
        // The frame is destroyed before the fixture tears down, while the fixture's state is still
        // in place.
        frame.reset();
        KstkFixture::TearDown();
    }

    // Eight countable questions and one composite question that is answered
    // right and a favourite, so that counting it would show.
    static void eightQuestions()
    {
        // Builds parent 'p' of type 9 plus q1..q8, all in CID 1101. q1 and q2 are type-4 children
        // of 'p', and q3..q8 are type-1 top-level rows. The expected total is therefore 8: the two
        // children are counted and 'p' is not.
        exec(QStringLiteral("delete from Exam_QuesContent"));
        exec(QStringLiteral("insert into Exam_QuesContent (QCID,QID,CID,TypeNo,ParentID,AnsROrW,CollRecord) "
                            "values ('p',11,1101,9,'',1,1)"));
        for (int i = 1; i <= 8; ++i)
            exec(QStringLiteral("insert into Exam_QuesContent (QCID,QID,CID,TypeNo,ParentID) values (?,11,1101,?,?)"),
                 {QStringLiteral("q%1").arg(i), i <= 2 ? 4 : 1, i <= 2 ? QStringLiteral("p") : QString()});
    }

    // Adds one practice record for CID 1101. The time and the rate are given as text.
    static void record(const QString &time, const QString &rate)
    {
        exec(QStringLiteral("insert into Exam_Record (CID,AnsTime,RightRate) values (1101,?,?)"), {time, rate});
    }

    // The label order here matches the order of the expected lists: total, answered, unanswered,
    // wrong, right, favourites.
    QStringList totals() const
    {
        QStringList texts;
        for (const QLabel *label : {frame->allQuesLabel, frame->allAnseredLabel, frame->allnoAnseredLabel,
                                    frame->allErrorLabel, frame->lblOK, frame->allCollLabel})
            texts.append(label->text());
        return texts;
    }

    std::unique_ptr<TtjfxFrame> frame;
};

TEST_F(TjfxFrameTest, TotalsCountSubQuestionsButNotCompositeParents)
{
    eightQuestions();
    setQuestion(QStringLiteral("q1"), 1, 1);
    frame->initInterFace();
    EXPECT_EQ(totals(), QStringList({"总题量：8 题", "已答：1 题", "未答：7 题", "答错：0 题", "答对：1题", "收藏：1 题"}));
    EXPECT_EQ(frame->allGauge->value(), 12); // 12.5 goes to the even 12
    // One question answered and it is the right one, so the accuracy gauge reads 1 / 1 = 100.
    EXPECT_EQ(frame->allCorGauge->value(), 100);

    // "答对" is answered minus wrong; the accuracy counts only AnsROrW = 1.
    setQuestion(QStringLiteral("q2"), 2);
    setQuestion(QStringLiteral("q3"), 3);
    frame->initInterFace();
    EXPECT_EQ(totals(), QStringList({"总题量：8 题", "已答：3 题", "未答：5 题", "答错：1 题", "答对：2题", "收藏：1 题"}));
    EXPECT_EQ(frame->allGauge->value(), 38); // 37.5 goes to the even 38
    // One of the three answered questions counts toward accuracy, so 33.3% shows as 33.
    EXPECT_EQ(frame->allCorGauge->value(), 33);
    EXPECT_FALSE(termination::requested());
}

TEST_F(TjfxFrameTest, ATypoInTheCompositeTypesAndAnEmptyBankShowZeroesNotAnError)
{
    eightQuestions();
    // Even with the second entry misspelled, the list still names type 9, so 'p' stays excluded
    // and the total stays 8.
    parentTypeNoStr = QStringLiteral("9,1l");
    frame->initInterFace();
    EXPECT_EQ(frame->allQuesLabel->text(), QStringLiteral("总题量：8 题"));

    // With no questions, every count is zero and both gauges show 0. The test also checks that no
    // message dialog is raised.
    exec(QStringLiteral("delete from Exam_QuesContent"));
    frame->initInterFace();
    EXPECT_EQ(totals(), QStringList({"总题量：0 题", "已答：0 题", "未答：0 题", "答错：0 题", "答对：0题", "收藏：0 题"}));
    EXPECT_EQ(frame->allGauge->value(), 0);
    EXPECT_EQ(frame->allCorGauge->value(), 0);
    EXPECT_FALSE(termination::requested());
    EXPECT_TRUE(dialogs::testing::messages().isEmpty());
}

TEST_F(TjfxFrameTest, OneRowAndOnePointPerDayInDateOrder)
{
    // The records are inserted out of date order. The two records on 10-20 average (50 + 75) / 2 =
    // 62.5, and 10-21 has only 40, so the expected rows come out sorted by date.
    record(QStringLiteral("2015-10-21 08:00:00"), QStringLiteral("40"));
    record(QStringLiteral("2015-10-20 09:05:00"), QStringLiteral("50"));
    record(QStringLiteral("2015-10-20 21:30:00"), QStringLiteral("75"));
    frame->initInterFace();
    ASSERT_EQ(frame->DBGridEh1->model(), frame->dsDsrc);
    ASSERT_EQ(frame->dsDsrc->rowCount(), 2);
    const auto cell = [this](int row, int column) { return frame->dsDsrc->index(row, column).data().toString(); };
    EXPECT_EQ(cell(0, 0), QStringLiteral("2015-10-20"));
    EXPECT_EQ(cell(0, 1), QStringLiteral("62.5%"));
    EXPECT_EQ(cell(1, 0), QStringLiteral("2015-10-21"));
    EXPECT_EQ(cell(1, 1), QStringLiteral("40.0%"));
    // The grid keeps only the date and rate columns visible; column 2 is hidden.
    EXPECT_TRUE(frame->DBGridEh1->isColumnHidden(2));
    // Each point's x is the row index and its y is the numeric rate, so the points line up with
    // the rows above.
    EXPECT_EQ(frame->Series1->points(), (QList<QPointF>{{0, 62.5}, {1, 40}}));

    QChart *chart = frame->DBChart1->chart();
    EXPECT_EQ(chart->title(), QStringLiteral("正确率趋势图"));
    EXPECT_FALSE(chart->legend()->isVisible());
    EXPECT_EQ(frame->Series1->pen().color(), QColor(35, 123, 160));
    EXPECT_EQ(frame->Series1->pen().width(), 2);
}

// A record whose time reads as no date makes a day without a date; it has no
// place on the axis, so neither its label nor its point is drawn, and every
// other point stays under its own date.
TEST_F(TjfxFrameTest, ADayWithoutADateLeavesLabelsAndPointsPaired)
{
    record(QStringLiteral("2015-10-21 08:00:00"), QStringLiteral("40"));
    // This record's day becomes a third row in the list. It gets no axis category, and the points
    // keep x = 0 and 1 for the two dated days.
    record(QStringLiteral("not a time"), QStringLiteral("90"));
    record(QStringLiteral("2015-10-20 09:05:00"), QStringLiteral("50"));
    record(QStringLiteral("2015-10-20 21:30:00"), QStringLiteral("75"));
    frame->initInterFace();
    ASSERT_EQ(frame->dsDsrc->rowCount(), 3);
    auto *axis = qobject_cast<QBarCategoryAxis *>(frame->DBChart1->chart()->axes(Qt::Horizontal).value(0));
    ASSERT_NE(axis, nullptr);
    EXPECT_EQ(axis->categories(), (QStringList{QStringLiteral("2015-10-20"), QStringLiteral("2015-10-21")}));
    EXPECT_EQ(frame->Series1->points(), (QList<QPointF>{{0, 62.5}, {1, 40}}));
}

// The points of the series colour that the shown chart paints.
int paintedSeriesPixels(QChartView *view)
{
    const QImage image = view->grab().toImage();
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
        {
            const QColor pixel = image.pixelColor(x, y);
            if (qAbs(pixel.red() - 35) + qAbs(pixel.green() - 123) + qAbs(pixel.blue() - 160) < 24)
                ++count;
        }
    return count;
}

// The learner's first day of practice is on the chart as one point.
TEST_F(TjfxFrameTest, OneDayIsDrawnAsOnePoint)
{
    // The frame is shown so that grab() renders real pixels, and zqlfxButtonClick brings up the
    // chart panel. With no records, nothing in the series colour is painted.
    frame->show();
    frame->initInterFace();
    frame->zqlfxButtonClick();
    EXPECT_EQ(paintedSeriesPixels(frame->DBChart1), 0);
    record(QStringLiteral("2015-10-20 09:05:00"), QStringLiteral("50"));
    frame->initInterFace();
    frame->zqlfxButtonClick();
    ASSERT_EQ(frame->Series1->points(), (QList<QPointF>{{0, 50}}));
    // More than ten matching pixels means the single point is visibly drawn, not reduced to an
    // invisible zero-length line.
    EXPECT_GT(paintedSeriesPixels(frame->DBChart1), 10);
}

TEST_F(TjfxFrameTest, WithoutRecordsTheListIsEmptyAndTheChartHasNoPoints)
{
    record(QStringLiteral("2015-10-20 09:05:00"), QStringLiteral("50"));
    frame->initInterFace();
    ASSERT_EQ(frame->Series1->count(), 1);
    exec(QStringLiteral("delete from Exam_Record"));
    frame->initInterFace();
    // When no records remain, the grid is left with no model at all rather than an empty one, and
    // the series is cleared.
    EXPECT_EQ(frame->DBGridEh1->model(), nullptr);
    EXPECT_EQ(frame->Series1->count(), 0);
}

TEST_F(TjfxFrameTest, ButtonsSwitchThePanelsAndInitialisingShowsTheTotals)
{
    // isVisible only reports true for a shown top-level widget, so the frame must be shown first.
    frame->show();
    frame->initInterFace();
    EXPECT_TRUE(frame->Panel1->isVisible());
    EXPECT_FALSE(frame->Panel2->isVisible());
    EXPECT_TRUE(frame->qjtjButton->Down());
    frame->zqlfxButtonClick();
    EXPECT_FALSE(frame->Panel1->isVisible());
    EXPECT_TRUE(frame->Panel2->isVisible());
    EXPECT_TRUE(frame->zqlfxButton->Down());
    EXPECT_FALSE(frame->qjtjButton->Down());
    // Initialising again returns to the totals panel and presses the qjtj button, whichever panel
    // was showing before.
    frame->initInterFace();
    EXPECT_TRUE(frame->Panel1->isVisible());
    EXPECT_TRUE(frame->qjtjButton->Down());
}

} // namespace
