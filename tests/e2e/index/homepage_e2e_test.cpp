// The home page in the real practice program on the shipped bank: empty at
// first, then, after a chapter practised and graded through the real question
// page, the chapter's row with its time and gauges that agree with counts taken
// on a connection of their own; a double-click reopens the chapter in review.
#include "../support/e2esupport.h"

#include "bitmapbutton.h"
#include "dbctl.h"
#include "dialogs.h"
#include "indexframe.h"
#include "inifile.h"
#include "kstkframe.h"
#include "mainform.h"
#include "modulegrid.h"
#include "nodatapanel.h"
#include "paths.h"
#include "querytablemodel.h"
#include "testenv.h"
#include "trainmainform.h"
#include "trainrun.h"
#include "uniquery.h"
#include "webbrowser.h"

#include <QApplication>
#include <QDateTime>
#include <QLabel>
#include <QProgressBar>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// The first value of a statement run on a second connection to the bank.
QString secondConnectionValue(const QString &sql, const QVariantList &values = {})
{
    // A fresh connection for each call, apart from the program's own; it closes when the pointer
    // goes out of scope.
    const std::unique_ptr<TUniConnection> connection = TdbCtl::getNewUniConnection();
    TUniQuery query(connection.get());
    query.setSQL(sql, values);
    query.execute();
    // Empty text when the statement returns no row; otherwise the first column as text, for
    // example "1" for a count.
    return query.eof() ? QString() : query.fieldAsString(query.fieldNames().first());
}

int percent(const QString &part, const QString &whole)
{
    // Rounded to the nearest whole percent, and 0 when whole is 0: 1 of 3 gives 33, 2 of 3 gives
    // 67. In the default rounding mode halves go to the even neighbour, so 1 of 8 gives 12.
    return whole.toInt() == 0 ? 0 : int(std::nearbyint(100.0 * part.toInt() / whole.toInt()));
}

class HomePageRoad
{
public:
    // Runs inside the program's message loop; ends the program when done.
    void drive()
    {
        // A failed ASSERT only returns from run, so closeProgram still ends the program.
        run();
        e2e::closeProgram();
    }

    bool practised = false;
    bool reviewed = false;

private:
    void run()
    {
        TindexFrame *home = MainForm->indexFrame;
        ASSERT_TRUE(home->pnlNoData->isVisible());
        ASSERT_EQ(home->DBGridEh1->model(), nullptr);

        practiseTheFirstChapter();
        ASSERT_TRUE(practised);
        QTest::mouseClick(MainForm->indexBtn, Qt::LeftButton, {}, QPoint(45, 45));
        ASSERT_EQ(MainForm->focusTag(), 1);
        checkTheRow(home);
        // ASSERTs inside checkTheRow return only from that method, so the failure is checked here
        // before the gauges are read.
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        checkTheGauges(home);
        reopen(home);
    }

    // The question bank's first chapter, one single-choice question answered right.
    void practiseTheFirstChapter()
    {
        QTest::mouseClick(MainForm->kstkBtn, Qt::LeftButton, {}, QPoint(45, 45));
        TkstkFrame *page = MainForm->kstkFrame;
        ASSERT_GT(page->dsDsrc->rowCount(), 0);
        CID = page->dsDsrc->text(page->DBGridEh1->currentIndex().row(), QStringLiteral("CID"));
        // The chapter's first top-level single-choice question by Priority, returned as
        // "QCID|rightAnswer" and split into two parts below.
        const QString question = secondConnectionValue(
            QStringLiteral("select QCID||'|'||rightAnswer from Exam_QuesContent where CID=? and ParentID='' and TypeNo=1 "
                           "order by Priority limit 1"),
            {CID.toInt()});
        const QStringList parts = question.split(QLatin1Char('|'));
        ASSERT_EQ(parts.size(), 2);
        // Scheduled before the click because praBtn opens the practice window modally; the timer
        // fires inside that window's loop.
        QTimer::singleShot(0, [this, parts] { answerInThePage(parts.at(0), parts.at(1)); });
        QTest::mouseClick(page->praBtn, Qt::LeftButton, {}, QPoint(10, 10));
    }

    // Runs inside the practice window's modal loop.
    void answerInThePage(const QString &QCID, const QString &key)
    {
        TtrainMainForm *window = trainMainForm;
        // Waits up to 60 seconds for the question page to load.
        ASSERT_TRUE(QTest::qWaitFor([window] { return window->pageLoaded; }, 60000));
        ASSERT_TRUE(window->WebBrowser1->execScript(
            QStringLiteral("document.querySelector('#q_%1 input[value=\"%2\"]').click();").arg(QCID, key)));
        // Answers the results window with 1 when grading opens it.
        dialogs::testing::queueModal([](QDialog *) { return 1; }); // the results window
        QTest::mouseClick(window->pyBtn, Qt::LeftButton, {}, QPoint(5, 5));
        ASSERT_TRUE(window->alreadyPiyue);
        practised = true;
        QTest::mouseClick(window->closeBtn, Qt::LeftButton, {}, QPoint(5, 5));
    }

    void checkTheRow(TindexFrame *home)
    {
        ASSERT_EQ(home->DBGridEh1->model(), home->dsDsrc);
        ASSERT_EQ(home->dsDsrc->rowCount(), 1);
        EXPECT_FALSE(home->pnlNoData->isVisible());
        const QString time = secondConnectionValue(QStringLiteral("select max(AnsTime) from Exam_Record where CID=?"),
                                                   {CID.toInt()});
        const QDateTime stored = QDateTime::fromString(time, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        ASSERT_TRUE(stored.isValid()) << time.toStdString();
        chapter = secondConnectionValue(QStringLiteral("select CName from Exam_QuestionChapter where CID=?"), {CID.toInt()});
        EXPECT_EQ(home->dsDsrc->text(0, QStringLiteral("章节")), chapter);
        // The grid shows the stored time without seconds, in Chinese date form.
        EXPECT_EQ(home->dsDsrc->text(0, QStringLiteral("学习时间")),
                  stored.toString(QStringLiteral("yyyy年MM月dd日 HH:mm")));
    }

    void checkTheGauges(TindexFrame *home)
    {
        // Question types 9, 11 and 28 are left out of every count.
        const QString counted = QStringLiteral("select count(*) from Exam_QuesContent where TypeNo not in (9,11,28)");
        const QString all = secondConnectionValue(counted);
        const QString answered = secondConnectionValue(counted + QStringLiteral(" and AnsROrW>0"));
        const QString right = secondConnectionValue(counted + QStringLiteral(" and AnsROrW=1"));
        ASSERT_EQ(right, QStringLiteral("1"));
        EXPECT_EQ(home->allGauge->value(), percent(answered, all));
        EXPECT_EQ(home->allCorGauge->value(), percent(right, answered));
        // With the only answered question answered right, the correct-rate gauge reads 100.
        EXPECT_EQ(home->allCorGauge->value(), 100);
    }

    void reopen(TindexFrame *home)
    {
        // Scheduled before the double-click, which opens the practice window modally; inside it
        // the window is checked, given time to load, and closed.
        QTimer::singleShot(0, [this] {
            TtrainMainForm *window = trainMainForm;
            EXPECT_TRUE(window->isVisible());
            EXPECT_EQ(window->titleLabel->text(), chapter + QStringLiteral("[最近学习章节]"));
            EXPECT_EQ(isWX, QStringLiteral("1"));
            EXPECT_TRUE(QTest::qWaitFor([window] { return window->pageLoaded; }, 60000));
            reviewed = true;
            window->closeBtnClick();
        });
        const QPoint cell = home->DBGridEh1->visualRect(home->dsDsrc->index(0, 2)).center();
        // A press selects the cell before the double-click reopens the chapter.
        QTest::mousePress(home->DBGridEh1->viewport(), Qt::LeftButton, {}, cell);
        QTest::mouseDClick(home->DBGridEh1->viewport(), Qt::LeftButton, {}, cell);
    }

    QString CID;
    QString chapter;
};

} // namespace

TEST(HomePageEndToEnd, EmptyThenTheChapterPractisedWithItsTimeAndGauges)
{
    // The program runs on its own copy, named e2e-index, which forgetProgramCopy drops at the end
    // of the test.
    ASSERT_TRUE(e2e::prepareProgramCopy(QStringLiteral("e2e-index")));

    HomePageRoad road;
    e2e::runProgram([&] { road.drive(); });
    EXPECT_TRUE(road.practised);
    EXPECT_TRUE(road.reviewed);
    EXPECT_TRUE(dialogs::testing::messages().isEmpty()) << dialogs::testing::messages().join(QLatin1Char('\n')).toStdString();
    e2e::forgetProgramCopy();
}
