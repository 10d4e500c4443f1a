// A running exam shows no question's reference answer or analysis, whichever
// road the learner takes from the question page: 纠错, 显示答案 or the card.
// Once the exam is handed in, 纠错 shows them as in practice.
#include "trainctfkform.h"
#include "trainfixture.h"

#include "bitmapbutton.h"
#include "dialogs.h"
#include "trainrun.h"
#include "webbrowser.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace {

class ExamAnswersTest : public TrainFixture
{
protected:
    void SetUp() override
    {
        TrainFixture::SetUp();
        feedback = std::make_unique<TtrainCtfkForm>();
    }

    void TearDown() override
    {
        feedback.reset();
        TrainFixture::TearDown();
        ::testID = 0;
    }

    // What the feedback dialog got and showed, opened by 纠错 in the question's head.
    struct Seen
    {
        QVariantMap question;
        QString text;
    };

    Seen feedbackFromThePage(const QString &QCID)
    {
        Seen seen;
        bool opened = false;
        // The dialog's page loads anew each time it is shown and gets the question then.
        QSignalSpy loaded(feedback->WebBrowser1, &WebBrowser::documentComplete);
        dialogs::testing::queueModal([&](QDialog *shown) {
            opened = shown == feedback.get();
            shown->show();
            EXPECT_TRUE(waitFor([&] { return !loaded.isEmpty(); }));
            seen.question = feedback->WebBrowser1->pageVariable(QStringLiteral("shownQuestion")).toMap();
            EXPECT_EQ(seen.question.value(QStringLiteral("QCID")).toString(), QCID);
            feedback->WebBrowser1->execScript(QStringLiteral("window.__probe = document.body.innerText;"));
            seen.text = feedback->WebBrowser1->pageVariable(QStringLiteral("__probe")).toString();
            QTest::mouseClick(feedback->qxBtn, Qt::LeftButton);
            return 2;
        });
        form->WebBrowser1->execScript(
            QStringLiteral("Array.from(document.getElementById('q_%1').closest('.question').querySelectorAll('button.tool'))"
                           ".find(function (b) { return b.textContent === '纠错'; }).click();")
                .arg(QCID));
        EXPECT_TRUE(opened) << "纠错 opened no feedback dialog";
        return seen;
    }

    // Whether the page shows the question's answer box (正确答案 and 解析).
    bool answerShown(const QString &QCID)
    {
        return evaluate(QStringLiteral("getComputedStyle(document.querySelector('#q_%1 .answer-box')).display !== 'none'")
                            .arg(QCID))
            .toBool();
    }

    std::unique_ptr<TtrainCtfkForm> feedback;
};

TEST_F(ExamAnswersTest, NoRoadShowsTheAnswerBeforeHandInAndFeedbackShowsItAfter)
{
    // A question of the chapter that stands alone and has both to hide.
    const QMap<QString, QString> shown = row(
        QStringLiteral("select * from Exam_QuesContent where CID=101 and ParentID='' and TypeNo in (1,2,3) "
                       "and rightAnswer<>'' and Thinking<>'' order by Priority limit 1"));
    const QString QCID = shown.value(QStringLiteral("QCID"));
    ASSERT_FALSE(QCID.isEmpty());
    setChapterRun(101);
    ::testID = 1;
    examGID.clear();
    startRun(QStringLiteral("第一章 总论"));
    ASSERT_TRUE(waitLoaded());
    ASSERT_TRUE(form->Timer1->isActive());
    form->Timer1->stop(); // no time runs out during the test

    // The card takes the learner to the question, whose answer stays hidden.
    QPushButton *card = nullptr;
    for (const TBtnRC &button : form->cardButtons)
        if (button.QCID == QCID)
            card = button.Btn;
    ASSERT_NE(card, nullptr);
    QTest::mouseClick(card, Qt::LeftButton);
    EXPECT_FALSE(answerShown(QCID));
    // 显示答案 is not offered, and a click on it changes nothing.
    EXPECT_TRUE(form->xsdaBtn->isHidden());
    QTest::mouseClick(form->xsdaBtn, Qt::LeftButton);
    EXPECT_FALSE(answerShown(QCID));
    // 纠错: the question without its answer and analysis.
    const Seen during = feedbackFromThePage(QCID);
    EXPECT_EQ(during.question.value(QStringLiteral("rightAnswer")).toString(), QString());
    EXPECT_EQ(during.question.value(QStringLiteral("Thinking")).toString(), QString());
    EXPECT_FALSE(during.text.contains(QStringLiteral("参考答案"))) << during.text.toStdString();
    EXPECT_FALSE(during.text.contains(QStringLiteral("解题思路"))) << during.text.toStdString();
    EXPECT_FALSE(during.text.isEmpty());

    // Handed in: as in practice.
    answer(QCID, shown.value(QStringLiteral("rightAnswer")));
    dialogs::testing::queueModal([](QDialog *) { return 1; }); // the results window
    QTest::mouseClick(form->pyBtn, Qt::LeftButton);
    ASSERT_TRUE(form->alreadyPiyue);
    EXPECT_TRUE(answerShown(QCID));
    const Seen after = feedbackFromThePage(QCID);
    EXPECT_EQ(after.question.value(QStringLiteral("rightAnswer")).toString(), shown.value(QStringLiteral("rightAnswer")));
    EXPECT_EQ(after.question.value(QStringLiteral("Thinking")).toString(), shown.value(QStringLiteral("Thinking")));
    EXPECT_TRUE(after.text.contains(QStringLiteral("参考答案"))) << after.text.toStdString();
    EXPECT_TRUE(after.text.contains(QStringLiteral("解题思路"))) << after.text.toStdString();
    EXPECT_TRUE(dialogs::testing::messages().isEmpty()) << dialogs::testing::messages().join(QLatin1Char('|')).toStdString();
    form->closeBtnClick();
}

} // namespace
