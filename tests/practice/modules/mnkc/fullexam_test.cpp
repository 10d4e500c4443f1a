// The full exam from the main window on the exam-room bank: one notice and
// one timed exam per subject, the series ending on stop, and the module in
// front before it coming back.
#include "mnkcfixture.h"

#include "bitmapbutton.h"
#include "ctl.h"
#include "dialogs.h"
#include "kcloginform.h"
#include "mainform.h"
#include "mnkcframe.h"
#include "nodatapanel.h"
#include "trainmainform.h"
#include "trainrun.h"

#include "wgzxframe.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

class FullExamTest : public MnkcFixture
{
protected:
    void SetUp() override
    {
        MnkcFixture::SetUp();
        // The main window brings its own controller.
        controller.reset();
        form = std::make_unique<TMainForm>();
        notice = std::make_unique<TkcloginForm>();
        form->show();
        // The third subject gets a paper too.
        exec(QStringLiteral("insert into Exam_Random(QID,SID,GetNumber) values(3,1,1)"));
    }

    void TearDown() override
    {
        notice.reset();
        form.reset();
        MnkcFixture::TearDown();
    }

    // Answers the notices with `answers` in turn (the page shown is recorded),
    // and the grading prompt on closing each of the `handedIn` exams with 1:
    // one answer for each modal form the run is to show, and no more.
    void answerNotices(const QList<int> &answers, int handedIn)
    {
        noticeAnswers = answers;
        modalsBefore = modalsShown();
        modalsExpected = int(answers.size()) + handedIn;
        for (int i = 0; i < modalsExpected; ++i)
            dialogs::testing::queueModal([this](QDialog *dialog) {
                if (dialog != kcloginForm)
                    return 1;
                pagesShown.append(kcloginForm->RzPageControl1->currentIndex());
                return noticeAnswers.isEmpty() ? 2 : noticeAnswers.takeFirst();
            });
    }

    // The full exam; in each run the learner answers the first question and
    // closes the window, which grades and stores the exam.
    int runFullExam()
    {
        const int runs = practise([this] { form->czkcBtnClick(); },
                                  [] { answer(trainrun::questionIds().first(), QStringLiteral("A")); });
        EXPECT_EQ(modalsShown() - modalsBefore, modalsExpected);
        return runs;
    }

    static int modalsShown()
    {
        int modals = 0;
        for (const auto &shown : dialogs::testing::shown())
            modals += shown.kind == QLatin1String("modal") ? 1 : 0;
        return modals;
    }

    QWidget *pageInFront() const
    {
        QWidget *hit = form->childAt(200, 400);
        while (hit && hit->parentWidget() != form.get())
            hit = hit->parentWidget();
        return hit;
    }

    std::unique_ptr<TMainForm> form;
    std::unique_ptr<TkcloginForm> notice;
    QList<int> noticeAnswers;
    QList<int> pagesShown;
    int modalsBefore = 0;
    int modalsExpected = 0;
};

TEST_F(FullExamTest, EachStartedSubjectStoresOneExamUntilTheLearnerStops)
{
    const struct { QList<int> answers; QStringList exams; QList<int> pages; } cases[] = {
        {{1, 1, 1}, {"会计基础", "会计电算化", "财经法规"}, {0, 2, 1}},
        {{1, 2}, {"会计基础"}, {0, 2}},
        {{2}, {}, {0}},
        {{1, 0}, {"会计基础"}, {0, 2}}, // closing the notice stops as well
    };
    for (const auto &c : cases) {
        exec(QStringLiteral("delete from Exam_ReQuestion"));
        pagesShown.clear();
        form->mnkcBtnClick();
        ASSERT_EQ(form->focusTag(), 4);
        answerNotices(c.answers, int(c.exams.size()));
        EXPECT_EQ(runFullExam(), c.exams.size());
        EXPECT_EQ(pagesShown, c.pages);
        const QStringList stored = rows(QStringLiteral("select ExamName, FID from Exam_ReQuestion order by ID"));
        ASSERT_EQ(stored.size(), c.exams.size());
        for (int i = 0; i < stored.size(); ++i) {
            EXPECT_TRUE(stored.at(i).startsWith(QLatin1Char('[') + c.exams.at(i) + QStringLiteral("-全真考试][")))
                << stored.at(i).toStdString();
            EXPECT_TRUE(stored.at(i).endsWith(QStringLiteral("]|0"))) << stored.at(i).toStdString();
        }
        // Each exam is a group of its own.
        EXPECT_EQ(value(QStringLiteral("select count(distinct GID) from Exam_ReQuestion")).toInt(), c.exams.size());
        // The module that was in front is back.
        EXPECT_EQ(form->focusTag(), 4);
        EXPECT_EQ(pageInFront(), form->mnkcFrame);
        EXPECT_TRUE(form->isVisible());
        EXPECT_TRUE(dialogs::testing::messages().isEmpty());
        // The home page, then the full exam again: the home page comes back.
        form->indexBtnClick();
    }
}

TEST_F(FullExamTest, RunsAreTimedExamsGroupedByScoreType)
{
    answerNotices({1, 2}, 0); // closed unanswered: nothing to grade
    QString title;
    int mode = -1;
    int exam = -1;
    QString subject;
    practise([this] { form->czkcBtnClick(); },
             [&] {
                 title = trainMainForm->titleLabel->text();
                 mode = groupMode;
                 exam = testID;
                 subject = practiceCID;
             });
    EXPECT_EQ(title, QStringLiteral("[会计基础-全真考试][") + examStartTime + QLatin1Char(']'));
    EXPECT_EQ(mode, 0);
    EXPECT_EQ(exam, 1);
    EXPECT_EQ(subject, QStringLiteral("1"));
}

TEST_F(FullExamTest, ASubjectWithoutQuestionsIsSkippedWithAMessage)
{
    exec(QStringLiteral("delete from Exam_Random where QID=3"));
    answerNotices({1, 1}, 2);
    dialogs::testing::queueAnswer(dialogs::IDOK); // the skipped subject
    EXPECT_EQ(runFullExam(), 2);
    EXPECT_EQ(pagesShown, QList<int>({0, 1}));
    EXPECT_EQ(dialogs::testing::messages(), QStringList({"科目“会计电算化”暂无可抽取的试题，本科目不进行考试。"}));
    EXPECT_EQ(value(QStringLiteral("select count(*) from Exam_ReQuestion")).toInt(), 2);
}

TEST_F(FullExamTest, AnUnknownSubjectEndsTheSeriesAndKeepsTheExamsTaken)
{
    exec(QStringLiteral("update Exam_QuestionClass set QName='审计' where QID=3"));
    answerNotices({1}, 1); // no notice follows the first exam
    dialogs::testing::queueAnswer(dialogs::IDOK); // the unknown subject
    EXPECT_EQ(runFullExam(), 1);
    EXPECT_EQ(pagesShown, QList<int>({0}));
    EXPECT_EQ(dialogs::testing::messages(), QStringList({"没有科目“审计”的考场须知，全真考试到此结束。"}));
    EXPECT_EQ(value(QStringLiteral("select count(*) from Exam_ReQuestion")).toInt(), 1);
    EXPECT_EQ(form->focusTag(), 1);
}

TEST_F(FullExamTest, APageOpenedFromTheHomePageStaysInFront)
{
    form->wgzxFrame->raise();
    form->setFocusTag(6);
    answerNotices({2}, 0);
    EXPECT_EQ(runFullExam(), 0);
    EXPECT_EQ(pageInFront(), form->wgzxFrame);
    EXPECT_EQ(form->focusTag(), 7);
    // Every module button works again.
    form->kstkBtnClick();
    EXPECT_EQ(form->focusTag(), 3);
}

TEST_F(FullExamTest, WithoutSubjectsNothingRunsAndTheModuleComesBack)
{
    exec(QStringLiteral("delete from Exam_QuestionClass where QparentID=0"));
    form->mnkcBtnClick();
    answerNotices({}, 0); // no notice is shown
    EXPECT_EQ(runFullExam(), 0);
    EXPECT_TRUE(pagesShown.isEmpty());
    EXPECT_EQ(form->focusTag(), 4);
    EXPECT_EQ(pageInFront(), form->mnkcFrame);
}

TEST_F(FullExamTest, NoticeFitsTheSmallestScreenWithItsButtonsOnEveryPage)
{
    notice->show();
    EXPECT_LE(notice->width(), 1024);
    EXPECT_LE(notice->height(), 720);
    EXPECT_EQ(notice->size(), notice->Image1->pixmap().size());
    for (TBitmapButton *start : {notice->BitmapButton1, notice->BitmapButton3, notice->BitmapButton5})
        EXPECT_EQ(start->pos(), QPoint(376, 661));
    for (TBitmapButton *stop : {notice->BitmapButton2, notice->BitmapButton4, notice->BitmapButton6})
        EXPECT_EQ(stop->pos(), QPoint(540, 661));
    EXPECT_TRUE(notice->ActivePageByQname(QStringLiteral("财经法规")));
    EXPECT_EQ(notice->RzPageControl1->currentIndex(), 1);
    EXPECT_FALSE(notice->ActivePageByQname(QStringLiteral("审计")));
    EXPECT_EQ(notice->RzPageControl1->currentIndex(), 1);
    notice->hide();
}

// The exam history's empty notice leads to the mock exam room.
TEST_F(FullExamTest, TheExamHistoryNoticeOpensTheMockExamRoom)
{
    form->wgzxFrame->initInterFace();
    form->wgzxFrame->raise();
    form->setFocusTag(6);
    ASSERT_TRUE(form->wgzxFrame->pnlNoData->isVisible());
    QTest::mouseClick(form->wgzxFrame->pnlNoData->lbl1, Qt::LeftButton);
    EXPECT_EQ(form->focusTag(), 4);
    EXPECT_EQ(pageInFront(), form->mnkcFrame);
    EXPECT_EQ(form->mnkcFrame->subTitleLabel->text(), QStringLiteral("会计基础"));
}
