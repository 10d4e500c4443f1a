// A question page whose process dies in the middle of a run: the window loads
// the page again and the run goes on.
#include "trainfixture.h"

#include "bitmapbutton.h"
#include "dialogs.h"
#include "inifile.h"
#include "webbrowser.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTimer>
#include <csignal>
#include <sys/types.h>

namespace {

void killPageProcess(WebBrowser *browser)
{
    const qint64 pid = browser->page()->renderProcessPid();
    if (pid > 0)
        ::kill(pid_t(pid), SIGKILL);
}

} // namespace

using PageFailureTest = TrainFixture;

TEST_F(PageFailureTest, AKilledQuestionPageIsLoadedAgainAndTheRunGoesOn)
{
    setChapterRun(201);
    startRun(QStringLiteral("第一章 会计法律制度"));
    ASSERT_TRUE(waitLoaded());
    const QString first = QStringLiteral("cjfg-201-001"), second = QStringLiteral("cjfg-201-002");
    const QString firstRight = question(first)[QStringLiteral("rightAnswer")];
    const QString secondWrong = wrongKeys(question(second)[QStringLiteral("rightAnswer")]);
    answer(first, firstRight);
    answer(second, secondWrong);
    const QString itemsShown = QStringLiteral("document.querySelectorAll('#paper [id^=\"q_\"]').length");
    const int items = evaluate(itemsShown).toInt();
    ASSERT_GT(items, 0);
    const int testCount = question(first)[QStringLiteral("testCount")].toInt();

    // The process dies while the window waits for the page to move to a question.
    QPushButton *card = nullptr;
    for (const TBtnRC &entry : form->cardButtons)
        if (entry.QCID == second)
            card = entry.Btn;
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(form->WebBrowser1->execScript(QStringLiteral("locationGo = function () { for (;;) {} };")));
    QSignalSpy complete(form->WebBrowser1, &WebBrowser::documentComplete);
    QTimer::singleShot(200, [this] { killPageProcess(form->WebBrowser1); });
    QElapsedTimer clock;
    clock.start();
    form->cardButtonClick(card);
    EXPECT_LT(clock.elapsed(), 3000); // released by the process's end, not by the time limit

    // The page comes back with the run's questions; the run is as it was.
    ASSERT_TRUE(complete.wait(20000));
    ASSERT_TRUE(waitFor([this] { return !form->pageReloading; }));
    EXPECT_EQ(evaluate(itemsShown).toInt(), items);
    EXPECT_EQ(form->practiceInfo.count, 12);
    EXPECT_EQ(form->trainInfoLabel->text(), QStringLiteral("已做2题/共12题  剩余10题"));
    EXPECT_TRUE(form->pyBtn->isEnabled());
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(dialogs::testing::shown().isEmpty());

    // Answering and grading go on in the new page, its first report included
    // (the lost move to a question left nothing behind that would swallow it).
    answer(QStringLiteral("cjfg-201-003"), QStringLiteral("A"));
    EXPECT_EQ(form->trainInfoLabel->text(), QStringLiteral("已做3题/共12题  剩余9题"));
    answer(first, firstRight);
    answer(second, secondWrong);
    dialogs::testing::queueModal([](QDialog *) { return 1; }); // the results window
    form->pyBtnClick();
    EXPECT_TRUE(form->alreadyPiyue);
    const auto graded = question(first);
    EXPECT_EQ(graded[QStringLiteral("doAnswer")], firstRight);
    EXPECT_EQ(graded[QStringLiteral("AnsROrW")], QStringLiteral("1"));
    EXPECT_EQ(graded[QStringLiteral("testCount")].toInt(), testCount + 1);
    EXPECT_EQ(question(second)[QStringLiteral("AnsROrW")], QStringLiteral("2"));
}

TEST_F(PageFailureTest, AKilledOperationPageIsLoadedAgain)
{
    setChapterRun(201);
    startRun(QStringLiteral("第一章 会计法律制度"));
    ASSERT_TRUE(waitLoaded());
    ASSERT_TRUE(waitFor([this] { return !form->WebBrowser2->isBusy(); }));
    QSignalSpy complete(form->WebBrowser2, &WebBrowser::documentComplete);
    killPageProcess(form->WebBrowser2);
    ASSERT_TRUE(complete.wait(20000));
    EXPECT_TRUE(form->WebBrowser2->execScript(QStringLiteral("setBodyHtml('<p>x</p>')")))
        << form->WebBrowser2->lastScriptError().toStdString();
    EXPECT_TRUE(dialogs::testing::shown().isEmpty());
}

// A page that does not answer a grading in time: nothing is stored as graded,
// a report that comes late is not stored either, and the run goes on.
TEST_F(PageFailureTest, AGradingThePageDoesNotAnswerInTimeStoresNothing)
{
    IniFile config(folder + QStringLiteral("/config.ini"));
    const auto restore = qScopeGuard([&] {
        config.writeInteger(QStringLiteral("WebPage"), QStringLiteral("scriptTimeoutMs"), WebBrowser::defaultScriptTimeout);
    });
    config.writeInteger(QStringLiteral("WebPage"), QStringLiteral("scriptTimeoutMs"), 700);
    form.reset();
    form = std::make_unique<TtrainMainForm>();

    setChapterRun(201);
    startRun(QStringLiteral("第一章 会计法律制度"));
    ASSERT_TRUE(waitLoaded());
    const QString first = QStringLiteral("cjfg-201-001");
    const QString firstRight = question(first)[QStringLiteral("rightAnswer")];
    answer(first, firstRight);
    const auto before = question(first);
    const int records = count(QStringLiteral("select count(*) as n from Exam_Record where CID=201"));

    // The page grades, but only after the window has given up on it.
    ASSERT_TRUE(form->WebBrowser1->execScript(QStringLiteral(
        "var gradeNow = PiYue;"
        "PiYue = function (t) { var until = Date.now() + 1500; while (Date.now() < until) {} gradeNow(t); };")));
    QElapsedTimer clock;
    clock.start();
    form->pyBtnClick();
    EXPECT_LT(clock.elapsed(), 1400);
    EXPECT_FALSE(form->alreadyPiyue);
    EXPECT_EQ(TtrainMainForm::tagOf(form->pyBtn), 1);
    EXPECT_TRUE(form->pyBtn->isEnabled());
    EXPECT_TRUE(dialogs::testing::shown().isEmpty()); // no results window
    waitFor([] { return false; }, 1500);               // the late report arrives meanwhile
    EXPECT_EQ(question(first), before);

    // Graded again once the page answers: counted once.
    ASSERT_TRUE(form->WebBrowser1->execScript(QStringLiteral("PiYue = gradeNow; ReRead();")));
    answer(first, firstRight);
    dialogs::testing::queueModal([](QDialog *) { return 1; }); // the results window
    form->pyBtnClick();
    EXPECT_TRUE(form->alreadyPiyue);
    EXPECT_EQ(question(first)[QStringLiteral("testCount")].toInt(), before[QStringLiteral("testCount")].toInt() + 1);
    EXPECT_EQ(question(first)[QStringLiteral("AnsROrW")], QStringLiteral("1"));
    EXPECT_EQ(count(QStringLiteral("select count(*) as n from Exam_Record where CID=201")), records + 1);

    // Redo, answer, and close with a page that never grades: the window closes
    // and stores neither grades nor another study record.
    form->pyBtnClick();
    answer(first, firstRight);
    const auto graded = question(first);
    ASSERT_TRUE(form->WebBrowser1->execScript(QStringLiteral("PiYue = function () { for (;;) {} };")));
    dialogs::testing::queueModal([](QDialog *) { return 1; }); // "grade before leaving?"
    form->closeBtnClick();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->result(), 8);
    EXPECT_EQ(question(first), graded);
    EXPECT_EQ(count(QStringLiteral("select count(*) as n from Exam_Record where CID=201")), records + 1);
}
