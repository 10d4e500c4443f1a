// The question page the practice window keeps loaded between runs: prepared
// ahead of the first run, filled by each run, emptied when a run closes, and
// loaded again when it cannot be trusted.
#include "trainfixture.h"

#include "dialogs.h"
#include "webbrowser.h"

#include <QLabel>
#include <QSignalSpy>
#include <csignal>
#include <sys/types.h>

namespace {

const QString questionsShown = QStringLiteral("document.querySelectorAll('#paper .question').length");

} // namespace

class KeptPageTest : public TrainFixture
{
protected:
    void prepare()
    {
        form->preparePage();
        ASSERT_TRUE(waitFor([this] { return form->pageReady; }));
        // Marks this document: a page loaded again would not have it.
        ASSERT_TRUE(form->WebBrowser1->execScript(QStringLiteral("window.keptMark = 1;")));
    }

    bool sameDocument() { return evaluate(QStringLiteral("window.keptMark === 1")).toBool(); }
};

TEST_F(KeptPageTest, EachRunFillsThePreparedPageWithOnlyItsOwnQuestions)
{
    prepare();
    QSignalSpy loads(form->WebBrowser1, &WebBrowser::documentComplete);
    setChapterRun(201);
    startRun(QStringLiteral("第一章"));
    ASSERT_TRUE(waitLoaded());
    EXPECT_TRUE(sameDocument());
    EXPECT_EQ(evaluate(questionsShown).toInt(), form->practiceInfo.count);

    // Graded, then closed: the page is left empty.
    const QString first = QStringLiteral("cjfg-201-001");
    answer(first, question(first)[QStringLiteral("rightAnswer")]);
    dialogs::testing::queueModal([](QDialog *) { return 1; }); // the results window
    form->pyBtnClick();
    ASSERT_TRUE(form->alreadyPiyue);
    form->closeBtnClick();
    ASSERT_FALSE(form->isVisible());
    EXPECT_EQ(evaluate(questionsShown).toInt(), 0);

    // The next run: the same document, its own questions, open to answers.
    setChapterRun(202);
    startRun(QStringLiteral("第二章"));
    ASSERT_TRUE(waitLoaded());
    EXPECT_TRUE(sameDocument());
    EXPECT_EQ(loads.count(), 0);
    EXPECT_EQ(evaluate(questionsShown).toInt(), form->practiceInfo.count);
    EXPECT_TRUE(evaluate(QStringLiteral("document.getElementById('top_%1') === null").arg(first)).toBool());
    EXPECT_EQ(evaluate(QStringLiteral("document.querySelectorAll('#paper input:checked, #paper input:disabled').length"))
                  .toInt(), 0);
    EXPECT_FALSE(evaluate(QStringLiteral("document.body.classList.contains('graded')")).toBool());
    const QString second = QStringLiteral("cjfg-202-001");
    answer(second, question(second)[QStringLiteral("rightAnswer")]);
    EXPECT_EQ(form->trainInfoLabel->text(),
              QStringLiteral("已做1题/共%1题  剩余%2题").arg(form->practiceInfo.count).arg(form->practiceInfo.count - 1));
    form->closeBtnClick(); // answered and ungraded: the prompt is cancelled by default
    dialogs::testing::queueModal([](QDialog *) { return 1; });
    form->closeBtnClick();
    EXPECT_FALSE(form->isVisible());
}

TEST_F(KeptPageTest, ARunOpenedWhileThePageIsBeingPreparedTakesThatLoad)
{
    QSignalSpy loads(form->WebBrowser1, &WebBrowser::documentComplete);
    form->preparePage();
    setChapterRun(201);
    startRun(QStringLiteral("第一章"));
    ASSERT_TRUE(waitLoaded());
    EXPECT_EQ(loads.count(), 1);
    EXPECT_EQ(evaluate(questionsShown).toInt(), form->practiceInfo.count);
    form->closeBtnClick();
}

TEST_F(KeptPageTest, APageThatWentAwayBetweenRunsIsLoadedAgain)
{
    prepare();
    setChapterRun(201);
    startRun(QStringLiteral("第一章"));
    ASSERT_TRUE(waitLoaded());
    form->closeBtnClick();
    QSignalSpy ended(form->WebBrowser1, &WebBrowser::pageProcessEnded);
    ::kill(pid_t(form->WebBrowser1->page()->renderProcessPid()), SIGKILL);
    ASSERT_TRUE(ended.wait(20000));
    EXPECT_FALSE(form->pageReady);

    setChapterRun(202);
    startRun(QStringLiteral("第二章"));
    ASSERT_TRUE(waitLoaded());
    EXPECT_FALSE(sameDocument());
    EXPECT_EQ(evaluate(questionsShown).toInt(), form->practiceInfo.count);
    EXPECT_TRUE(dialogs::testing::shown().isEmpty());
    form->closeBtnClick();
}
