// The wrong-question, favourites and notes pages in the real practice
// program, started from a copy of the built program folder: questions
// answered wrong, favoured and noted through the real question page, then
// listed, practised, cleared and removed from their pages.
#include "../support/e2esupport.h"

#include "bitmapbutton.h"
#include "ctczframe.h"
#include "dbctrl.h"
#include "dialogs.h"
#include "indexframe.h"
#include "inifile.h"
#include "kstkframe.h"
#include "mainform.h"
#include "paths.h"
#include "querytablemodel.h"
#include "testenv.h"
#include "trainksbjform.h"
#include "trainmainform.h"
#include "trainrun.h"
#include "uniquery.h"
#include "wdscframe.h"
#include "webbrowser.h"
#include "yhbjframe.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The subject node in the question-bank tree whose chapter every step works on; the wrong-question
// and favourites pages are checked against this title.
const QString subjectName = QStringLiteral("财经法规章节练习");
// Row 1 is the second chapter of the grid; openChapter asserts the grid has more than one row
// before selecting it.
const int chapterRow = 1;
// QCID of a question with sub-questions. The favourites step expects it together with the five
// questions whose ParentID is this value.
const QString composite = QStringLiteral("cjfg-202-012");

using e2e::openFromHome;
using e2e::rows;

// Keeps only the first column of each row from rows(). A count(*) query gives a one-element list,
// and value(0) on an empty result gives an empty string rather than failing.
QStringList column(const QString &sql, const QVariantList &values = {})
{
    QStringList values_;
    for (const QStringList &row : rows(sql, values))
        values_.append(row.value(0));
    return values_;
}

// Gives back the practice window only when it exists, is shown and has set pageLoaded within 60
// seconds. Otherwise it returns nullptr, and practise then skips its callback so that it reports
// false.
TtrainMainForm *pageLoaded()
{
    TtrainMainForm *window = trainMainForm;
    if (!window || !window->isVisible() || !QTest::qWaitFor([window] { return window->pageLoaded; }, 60000))
        return nullptr;
    return window;
}

void inPage(TtrainMainForm *window, const QString &script)
{
    // The script is streamed with a failure so the selector that found nothing can be seen. The
    // assertion only leaves this helper, so callers check HasFatalFailure.
    ASSERT_TRUE(window->WebBrowser1->execScript(script)) << script.toStdString();
}

// Clicks an answer key of a question in the page.
void answer(TtrainMainForm *window, const QString &QCID, const QString &key)
{
    // For QCID 123 and key B the selector is '#q_123 input[value="B"]', the option input inside
    // that question's block.
    inPage(window, QStringLiteral("document.querySelector('#q_%1 input[value=\"%2\"]').click();").arg(QCID, key));
}

// Clicks one of a question's tool buttons: 0 favourite, 1 note.
void tool(TtrainMainForm *window, const QString &QCID, int index)
{
    // Picks the button by its position among the children of the question's .q-tools row, so it
    // depends on the order of buttons in the page.
    inPage(window, QStringLiteral("document.querySelector('#top_%1 .q-tools').children[%2].click();").arg(QCID).arg(index));
}

// The results window opened by grading is modal. The answer queued first lets the click return,
// and alreadyPiyue shows that grading ran.
void grade(TtrainMainForm *window)
{
    ASSERT_TRUE(window->pyBtn->isEnabled());
    dialogs::testing::queueModal([](QDialog *) { return 1; }); // the results window
    QTest::mouseClick(window->pyBtn, Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_TRUE(window->alreadyPiyue);
}

// Starts a practice with `start`; `during` runs inside the practice window
// once its page has loaded, and the window is closed afterwards.
bool practise(const std::function<void()> &start, const std::function<void(TtrainMainForm *)> &during)
{
    bool ran = false;
    // A zero timer fires once start() has entered the practice window's modal loop. The reference
    // captures stay valid because start() does not return until that window closes.
    QTimer::singleShot(0, [&] {
        TtrainMainForm *window = pageLoaded();
        if (!window)
            return;
        during(window);
        ran = true;
        QTest::mouseClick(window->closeBtn, Qt::LeftButton, {}, QPoint(5, 5));
    });
    // Blocks until the practice window is closed. If the page never loaded, no one closes it here
    // and ran stays false.
    start();
    return ran;
}

class ListsRoad
{
public:
    void drive()
    {
        // The program is closed even after a failed step, so runProgram returns and the test can
        // report.
        run();
        e2e::closeProgram();
    }

    // Set only when run() reaches its end with no failure at all; an early fatal return leaves it
    // false.
    bool done = false;

private:
    // The steps must run in this order. chapterRun leaves the wrong answers, the favourite and the
    // note that the later pages list, and each later step also changes what the next one sees.
    void run()
    {
        openChapter();
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        // The first three top-level single-choice questions by Priority; the later steps use them
        // again.
        singles = column(QStringLiteral("select QCID from Exam_QuesContent where CID=? and ParentID='' and TypeNo=1 "
                                        "order by Priority limit 3"),
                         {CID.toInt()});
        ASSERT_EQ(singles.size(), 3);
        chapterRun();
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        wrongQuestions();
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        favourites();
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        notes();
        done = !::testing::Test::HasFailure();
    }

    void openChapter()
    {
        QTest::mouseClick(MainForm->kstkBtn, Qt::LeftButton, {}, QPoint(45, 45));
        TkstkFrame *page = MainForm->kstkFrame;
        const auto found = page->TreeView1->findItems(subjectName, Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_EQ(found.size(), 1);
        page->TreeView1->setCurrentItem(found.first());
        ASSERT_GT(page->dsDsrc->rowCount(), chapterRow);
        page->DBGridEh1->setCurrentIndex(page->dsDsrc->index(chapterRow, 1));
        CID = page->dsDsrc->text(chapterRow, QStringLiteral("CID"));
        // The chapter title becomes the last part of the favourites page's row title.
        chapterTitle = page->dsDsrc->text(chapterRow, QStringLiteral("标题"));
    }

    // Practise the chapter: three single choices answered wrong, the
    // composite question favoured and the first single choice noted.
    void chapterRun()
    {
        TkstkFrame *page = MainForm->kstkFrame;
        const bool ran = practise([page] { QTest::mouseClick(page->praBtn, Qt::LeftButton, {}, QPoint(10, 10)); },
                                  [this](TtrainMainForm *window) {
                                      for (const QString &id : singles)
                                          answer(window, id, wrongKey(id));
                                      tool(window, composite, 0);
                                      // Queued before the note button is clicked: the note editor
                                      // gets its text and is accepted with 1.
                                      dialogs::testing::queueModal([](QDialog *editor) {
                                          static_cast<TtrainKsbjForm *>(editor)->Memo1->setPlainText(
                                              QStringLiteral("票据的记账规则"));
                                          return 1;
                                      });
                                      tool(window, singles.first(), 1);
                                      grade(window);
                                  });
        ASSERT_TRUE(ran);
        // AnsROrW "2" is stored for a question answered wrong; all three were given a wrong key.
        ASSERT_EQ(column(QStringLiteral("select AnsROrW from Exam_QuesContent where QCID in (?,?,?)"),
                         {singles.at(0), singles.at(1), singles.at(2)}),
                  QStringList({"2", "2", "2"}));
    }

    QString wrongKey(const QString &QCID)
    {
        const QString right = column(QStringLiteral("select rightAnswer from Exam_QuesContent where QCID=?"), {QCID}).value(0);
        // Any key but the right one. If the right answer is "A" this gives "B"; for "C" it gives
        // "A".
        return right == QLatin1String("A") ? QStringLiteral("B") : QStringLiteral("A");
    }

    // The subject of the chapter lists 3 wrong questions; practised right
    // again, nothing is left and the notice shows.
    void wrongQuestions()
    {
        QTest::mouseClick(MainForm->ctczBtn, Qt::LeftButton, {}, QPoint(45, 45));
        TctczFrame *page = MainForm->ctczFrame;
        // Exactly one row, since only this subject has wrongly answered questions.
        ASSERT_EQ(page->dsDsrc->rowCount(), 1);
        EXPECT_EQ(page->dsDsrc->text(0, QStringLiteral("标题")), subjectName);
        EXPECT_EQ(page->dsDsrc->text(0, QStringLiteral("错题数")), QStringLiteral("3"));
        QStringList run;
        const bool ran = practise([page] { QTest::mouseClick(page->praBtn, Qt::LeftButton, {}, QPoint(10, 10)); },
                                  [&](TtrainMainForm *window) {
                                      // Taken inside the run so the set of questions the redo
                                      // offers can be compared after the window closes.
                                      run = trainrun::questionIds();
                                      EXPECT_EQ(window->titleLabel->text(), subjectName + QStringLiteral("[错题重做]"));
                                      for (const QString &id : singles)
                                          answer(window, id, column(QStringLiteral("select rightAnswer from "
                                                                                   "Exam_QuesContent where QCID=?"),
                                                                    {id}).value(0));
                                      grade(window);
                                  });
        ASSERT_TRUE(ran);
        // Compared as sets, since the run's order of questions is not assumed.
        EXPECT_EQ(QSet<QString>(run.begin(), run.end()), QSet<QString>(singles.begin(), singles.end()));
        EXPECT_TRUE(page->pnlNoData->isVisible());
        // Counted over the whole table: answering right again must clear every wrong mark.
        EXPECT_EQ(column(QStringLiteral("select count(*) from Exam_QuesContent where AnsROrW=2")).value(0),
                  QStringLiteral("0"));
    }

    // The composite question is listed in its chapter, practised with its
    // sub-questions and removed with them.
    void favourites()
    {
        // Opened with the home page's button, the way a learner reaches the page.
        openFromHome(MainForm->indexFrame->wdscBtn);
        TwdscFrame *page = MainForm->wdscFrame;
        ASSERT_EQ(page->dsDsrc->rowCount(), 1);
        // Example of the title: "财经法规-", the subject, '-', then the chapter title read in
        // openChapter.
        EXPECT_EQ(page->dsDsrc->text(0, QStringLiteral("标题")), QStringLiteral("财经法规-") + subjectName
                                                                      + QLatin1Char('-') + chapterTitle);
        const QStringList expected = QStringList{composite}
                                     + column(QStringLiteral("select QCID from Exam_QuesContent where ParentID=?"), {composite});
        // Six: the composite question and its five sub-questions.
        ASSERT_EQ(expected.size(), 6);
        QStringList run;
        const bool ran = practise([page] { QTest::mouseClick(page->praBtn, Qt::LeftButton, {}, QPoint(10, 10)); },
                                  [&](TtrainMainForm *) { run = trainrun::questionIds(); });
        ASSERT_TRUE(ran);
        EXPECT_EQ(QSet<QString>(run.begin(), run.end()), QSet<QString>(expected.begin(), expected.end()));
        // Pre-answers the confirmation box with OK. Its text is recorded, and the next check
        // expects it to be the only message.
        dialogs::testing::queueAnswer(dialogs::IDOK); // 是否移除所选收藏试题
        QTest::mouseClick(page->scBtn, Qt::LeftButton, {}, QPoint(10, 10));
        EXPECT_EQ(dialogs::testing::messages(), QStringList{QStringLiteral("是否移除所选收藏试题")});
        EXPECT_EQ(column(QStringLiteral("select count(*) from Exam_QuesContent where CollRecord=1")).value(0),
                  QStringLiteral("0"));
        EXPECT_TRUE(page->pnlNoData->isVisible());
        // Resets the recorded messages so the test's end state does not carry this expected
        // prompt.
        dialogs::testing::clear();
    }

    // The note is listed in its chapter; cleared in a run, the notice shows.
    void notes()
    {
        openFromHome(MainForm->indexFrame->yhbjBtn);
        TyhbjFrame *page = MainForm->yhbjFrame;
        ASSERT_EQ(page->dsDsrc->rowCount(), 1);
        // One question noted: the first single choice, noted during chapterRun.
        EXPECT_EQ(page->dsDsrc->text(0, QStringLiteral("题数")), QStringLiteral("1"));
        const bool ran = practise([page] { QTest::mouseClick(page->praBtn, Qt::LeftButton, {}, QPoint(10, 10)); },
                                  [this](TtrainMainForm *window) {
                                      EXPECT_EQ(trainrun::questionIds(), QStringList{singles.first()});
                                      EXPECT_TRUE(window->titleLabel->text().endsWith(QStringLiteral("[我的笔记]")));
                                      // Accepting an empty editor clears the note, so once the
                                      // window is closed the list has nothing left and shows its
                                      // notice.
                                      dialogs::testing::queueModal([](QDialog *editor) {
                                          static_cast<TtrainKsbjForm *>(editor)->Memo1->clear();
                                          return 1;
                                      });
                                      tool(window, singles.first(), 1);
                                  });
        ASSERT_TRUE(ran);
        EXPECT_TRUE(page->pnlNoData->isVisible());
    }

    QString CID;
    QString chapterTitle;
    QStringList singles;
};

} // namespace

TEST(ListsEndToEnd, WrongFavouriteAndNotedQuestionsFromTheRealPages)
{
    ASSERT_TRUE(e2e::prepareProgramCopy(QStringLiteral("e2e-lists")));

    ListsRoad road;
    e2e::runProgram([&] { road.drive(); });
    // False if any step failed, including a fatal failure that ended run() early.
    EXPECT_TRUE(road.done);
    e2e::forgetProgramCopy();
}
