// The exam countdown, driven through its tick handler.
#include "trainfixture.h"

#include "bitmapbutton.h"
#include "dialogs.h"
#include "kevro.h"
#include "trainrun.h"
#include "webbrowser.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

// Each run is started from config.ini and then driven by calling the tick handler by hand, so time
// passes only when the test says so.
class TimerTest : public TrainFixture
{
protected:
    // The length is written before the run starts because the run reads it at start. The timer is
    // then stopped and the elapsed count reset, so a real tick cannot add to the test's count.
    void examRun(const QString &minutes)
    {
        TKevro::wirteINIValue(QStringLiteral("config.ini"), QStringLiteral("NorConfig"), QStringLiteral("ExamTestTime"),
                              minutes);
        setExamRun(QStringLiteral("2"));
        startRun(QStringLiteral("财经法规模拟试卷（一）"));
        ASSERT_TRUE(waitLoaded());
        ASSERT_TRUE(form->Timer1->isActive());
        // The test gives the ticks itself, from the start of the exam.
        form->Timer1->stop();
        form->elapsedSeconds = 0;
    }

    // Each call stands for one second of the countdown.
    void tick(int times)
    {
        for (int i = 0; i < times; ++i)
            form->Timer1Timer();
    }

    // Counts the stored exam records, so the tests can see whether a run was saved.
    int exams() { return count(QStringLiteral("select count(*) as n from Exam_ReQuestion")); }
};

TEST_F(TimerTest, LabelTexts)
{
    examRun(QStringLiteral("1"));
    // One minute in config.ini gives 60 seconds.
    EXPECT_EQ(form->examSeconds, 60);
    const QString counter = form->PCaptionTiInfo;
    tick(1);
    // Under a minute only seconds are shown, then two spaces and the question counter.
    EXPECT_EQ(form->trainInfoLabel->text(), QStringLiteral("59 秒  ") + counter);
    tick(58);
    // After 59 ticks one second remains, so the time-up message has not appeared yet.
    EXPECT_EQ(form->trainInfoLabel->text(), QStringLiteral("1 秒  ") + counter);
    EXPECT_TRUE(dialogs::testing::shown().isEmpty());
    form->elapsedSeconds = 0;
    // With 62 seconds and one tick, 61 remain, shown as one minute and one second.
    form->examSeconds = 62;
    tick(1);
    EXPECT_EQ(form->PCaptionInfo, QStringLiteral("剩余：1分钟1秒"));
    form->closeBtnClick();

    examRun(QStringLiteral("120"));
    tick(1);
    // With 120 minutes, one tick leaves 119 minutes 59 seconds.
    EXPECT_EQ(form->trainInfoLabel->text(), QStringLiteral("剩余：119分钟59秒  ") + form->PCaptionTiInfo);
    // Answering refreshes the counter beside the time.
    const QString first = form->practiceInfo.sections[0].QuesList.at(0).QCID;
    answer(first, QStringLiteral("A"));
    EXPECT_TRUE(form->trainInfoLabel->text().startsWith(QStringLiteral("剩余：119分钟59秒  已做1题/共")));
    // Closing after an answer opens a modal dialog, answered here with 1.
    dialogs::testing::queueModal([](QDialog *) { return 1; });
    form->closeBtnClick();
}

// The guide sends the learner to config.ini to set the length by hand.
TEST_F(TimerTest, ExamLengthIsReadAsTheLearnerWroteIt)
{
    // Full-width digits, surrounding spaces and a minutes suffix are accepted. Empty text silently
    // falls back to 120 minutes. Non-numbers, negatives, overflowing values and fractions also
    // fall back to 120 minutes, but with a message.
    const struct { const char *stored; int seconds; bool told; } cases[] = {
        {"１２０", 7200, false},  {" 90 ", 5400, false}, {"45分钟", 2700, false}, {"３０ 分钟", 1800, false},
        {"60分", 3600, false},    {"", 7200, false},     {"abc", 7200, true},     {"-5", 7200, true},
        {"99999999", 7200, true}, {"1.5", 7200, true},
    };
    for (const auto &c : cases) {
        dialogs::testing::clear();
        // The message waits for OK, so one answer is queued before the run starts.
        if (c.told)
            dialogs::testing::queueAnswer(dialogs::IDOK);
        examRun(QString::fromUtf8(c.stored));
        EXPECT_EQ(form->examSeconds, c.seconds) << c.stored;
        const QStringList told = dialogs::testing::messages();
        if (c.told) {
            ASSERT_EQ(told.size(), 1) << c.stored;
            EXPECT_EQ(told[0], QStringLiteral("考试时长设置（config.ini 中 [NorConfig] 节的 ExamTestTime 项）“")
                                   + QString::fromUtf8(c.stored) + QStringLiteral("”不是分钟数，本次考试按120分钟计时。"));
            EXPECT_EQ(dialogs::testing::shown()[0].caption, QStringLiteral("考试提示"));
        } else {
            EXPECT_TRUE(told.isEmpty()) << c.stored << ": " << told.join(QLatin1Char('|')).toStdString();
        }
        // A real click on the close button must close the form in every case, messages or not.
        QTest::mouseClick(form->closeBtn, Qt::LeftButton);
        EXPECT_FALSE(form->isVisible()) << c.stored;
    }
}

TEST_F(TimerTest, TimeUpWithAnswersGradesAndStores)
{
    examRun(QStringLiteral("1"));
    const QString first = form->practiceInfo.sections[0].QuesList.at(0).QCID;
    // One correct answer means time-up takes the grading path instead of asking to leave.
    answer(first, question(first)[QStringLiteral("rightAnswer")]);
    const int before = exams();
    dialogs::testing::queueAnswer(dialogs::IDOK); // 交卷时间已到，请交卷
    dialogs::testing::queueModal([](QDialog *) { return 1; }); // the results window
    // Sixty ticks use up the one-minute exam.
    tick(60);
    ASSERT_EQ(dialogs::testing::shown().size(), 2);
    EXPECT_EQ(dialogs::testing::shown()[0].text, QStringLiteral("交卷时间已到，请交卷"));
    EXPECT_EQ(dialogs::testing::shown()[0].caption, QStringLiteral("考试提示"));
    EXPECT_EQ(dialogs::testing::shown()[0].flags, unsigned(dialogs::MB_OK | dialogs::MB_ICONQUESTION));
    EXPECT_EQ(dialogs::testing::shown()[1].kind, QStringLiteral("modal"));
    // Time-up grades the exam, stops the timer, disables the button and shows zero seconds left.
    EXPECT_TRUE(form->alreadyPiyue);
    EXPECT_FALSE(form->Timer1->isActive());
    EXPECT_FALSE(form->ksdtbtn->isEnabled());
    EXPECT_EQ(form->PCaptionInfo, QStringLiteral("剩余：0 秒"));
    EXPECT_TRUE(form->trainInfoLabel->text().startsWith(QStringLiteral("剩余：0 秒  ")));
    EXPECT_EQ(question(first)[QStringLiteral("AnsROrW")], QStringLiteral("1"));
    form->closeBtnClick();
    // One exam record has been added by the time the form is closed.
    EXPECT_EQ(exams(), before + 1);
}

TEST_F(TimerTest, TimeUpWithoutAnswersYesLeaves)
{
    examRun(QStringLiteral("1"));
    const int before = exams();
    // Yes to the time-up question closes the form with result 8 and stores no exam.
    dialogs::testing::queueAnswer(dialogs::IDYES);
    tick(60);
    ASSERT_EQ(dialogs::testing::messages(), QStringList{QStringLiteral("交卷时间已到，您未作答是否退出考试？")});
    EXPECT_EQ(dialogs::testing::shown()[0].flags, unsigned(dialogs::MB_YESNO));
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->result(), 8);
    EXPECT_EQ(exams(), before);
}

TEST_F(TimerTest, TimeUpWithoutAnswersNoShowsTheEndAndOffersRedo)
{
    examRun(QStringLiteral("1"));
    const int before = exams();
    // No keeps the form open and shows the end notice. The grading button becomes a redo button
    // (tag 2, its own image), and nothing is graded.
    dialogs::testing::queueAnswer(dialogs::IDNO);
    tick(60);
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(evaluate(QStringLiteral("!document.getElementById('notice').hidden")).toBool());
    EXPECT_TRUE(form->pyBtn->isEnabled());
    EXPECT_EQ(TtrainMainForm::tagOf(form->pyBtn), 2);
    EXPECT_EQ(TtrainMainForm::faceOf(form->pyBtn), QStringLiteral("Image\\Main\\cxdt.bmp"));
    EXPECT_EQ(TtrainMainForm::tagOf(form->xsdaBtn), 1);
    EXPECT_FALSE(form->alreadyPiyue);

    // Redo starts the exam again from the full length.
    form->pyBtnClick();
    // Redo restarts the timer from zero elapsed and hides the notice again.
    EXPECT_TRUE(form->Timer1->isActive());
    EXPECT_EQ(form->elapsedSeconds, 0);
    EXPECT_FALSE(evaluate(QStringLiteral("!document.getElementById('notice').hidden")).toBool());
    // The timer is stopped again so no real tick runs while the form closes.
    form->Timer1->stop();
    form->closeBtnClick();
    // Leaving after a redo still ends with result 8 and no stored exam.
    EXPECT_EQ(form->result(), 8);
    EXPECT_EQ(exams(), before);
}
