// The whole road of a chapter practice in the real practice program: started
// by its own start-up code from a copy of the built program folder, the
// question-bank button, a subject, a chapter, "practise all", questions
// answered by clicking their options in the real question page, graded and
// closed; then the page's figures and the stored study record.
#include "../support/e2esupport.h"

#include "bitmapbutton.h"
#include "dialogs.h"
#include "inifile.h"
#include "kstkframe.h"
#include "mainform.h"
#include "paths.h"
#include "querytablemodel.h"
#include "termination.h"
#include "testenv.h"
#include "trainmainform.h"
#include "uniquery.h"
#include "dbctrl.h"
#include "webbrowser.h"

#include <QApplication>
#include <QDateTime>
#include <QLabel>
#include <QProgressBar>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <cmath>
#include <gtest/gtest.h>

namespace {

const QString subjectName = QStringLiteral("财经法规章节练习");
const int chapterRow = 1;

struct Answer
{
    QString QCID;
    QString keys;
    bool right;
};

using e2e::rows;

class ChapterPracticeRoad
{
public:
    // Runs inside the program's message loop; ends the program when done.
    void drive()
    {
        run();
        e2e::closeProgram();
    }

    QString started;
    QString CID;
    int chapterQuestions = 0;
    QList<Answer> answers;
    bool practised = false;

private:
    void run()
    {
        QTest::mouseClick(MainForm->kstkBtn, Qt::LeftButton, {}, QPoint(45, 45));
        TkstkFrame *page = MainForm->kstkFrame;
        ASSERT_EQ(MainForm->focusTag(), 3);
        chooseSubject(page);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        chooseChapter(page);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        pickAnswers();
        ASSERT_EQ(answers.size(), 3);

        QTimer::singleShot(0, [this] { answerInThePage(); });
        QTest::mouseClick(page->praBtn, Qt::LeftButton, {}, QPoint(10, 10));
        ASSERT_TRUE(practised);
        EXPECT_TRUE(MainForm->isVisible());
        checkThePage(page);
    }

    void chooseSubject(TkstkFrame *page)
    {
        const auto found = page->TreeView1->findItems(subjectName, Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_EQ(found.size(), 1);
        QTreeWidgetItem *node = found.first();
        if (node->parent())
            node->parent()->setExpanded(true);
        page->TreeView1->scrollToItem(node);
        QTest::mouseClick(page->TreeView1->viewport(), Qt::LeftButton, {},
                          page->TreeView1->visualItemRect(node).center());
        ASSERT_EQ(page->TreeView1->currentItem(), node);
        ASSERT_TRUE(page->subTitleLabel->text().startsWith(subjectName + QStringLiteral("(共")));
    }

    void chooseChapter(TkstkFrame *page)
    {
        ASSERT_GT(page->dsDsrc->rowCount(), chapterRow);
        const QModelIndex cell = page->dsDsrc->index(chapterRow, 1);
        QTest::mouseClick(page->DBGridEh1->viewport(), Qt::LeftButton, {}, page->DBGridEh1->visualRect(cell).center());
        ASSERT_EQ(page->DBGridEh1->currentIndex().row(), chapterRow);
        CID = page->dsDsrc->text(chapterRow, QStringLiteral("CID"));
        chapterQuestions = page->dsDsrc->number(chapterRow, QStringLiteral("总题数"));
        ASSERT_EQ(page->chapNoLabel->text(), QStringLiteral("未答(%1)").arg(chapterQuestions));
    }

    // Three single-choice questions of the chapter: two answered right, one wrong.
    void pickAnswers()
    {
        const auto singles = rows(QStringLiteral("select QCID, rightAnswer from Exam_QuesContent where CID=? and "
                                                 "ParentID='' and TypeNo=1 order by Priority limit 3"),
                                  {CID.toInt()});
        for (int i = 0; i < singles.size(); ++i) {
            const QString right = singles.at(i).at(1);
            const bool answerRight = i < 2;
            const QString wrong = right == QLatin1String("A") ? QStringLiteral("B") : QStringLiteral("A");
            answers.append({singles.at(i).at(0), answerRight ? right : wrong, answerRight});
        }
    }

    // Runs inside the practice window's modal loop.
    void answerInThePage()
    {
        TtrainMainForm *window = trainMainForm;
        ASSERT_TRUE(window && window->isVisible());
        ASSERT_TRUE(QTest::qWaitFor([window] { return window->pageLoaded; }, 60000));
        for (const Answer &answer : answers)
            ASSERT_TRUE(window->WebBrowser1->execScript(
                QStringLiteral("document.querySelector('#q_%1 input[value=\"%2\"]').click();").arg(answer.QCID, answer.keys)));
        ASSERT_TRUE(window->pyBtn->isEnabled());
        dialogs::testing::queueModal([](QDialog *) { return 1; }); // the results window
        QTest::mouseClick(window->pyBtn, Qt::LeftButton, {}, QPoint(5, 5));
        ASSERT_TRUE(window->alreadyPiyue);
        practised = true;
        QTest::mouseClick(window->closeBtn, Qt::LeftButton, {}, QPoint(5, 5));
        EXPECT_FALSE(window->isVisible());
    }

    void checkThePage(TkstkFrame *page)
    {
        // Back on the chapter that was practised, with its new figures.
        ASSERT_EQ(page->DBGridEh1->currentIndex().row(), chapterRow);
        const int progress = int(std::lround(300.0 / chapterQuestions));
        EXPECT_EQ(page->dsDsrc->text(chapterRow, QStringLiteral("进度")), QStringLiteral("%1%").arg(progress));
        EXPECT_EQ(page->dsDsrc->text(chapterRow, QStringLiteral("正确率")), QStringLiteral("67%"));
        EXPECT_EQ(page->chapNoLabel->text(), QStringLiteral("未答(%1)").arg(chapterQuestions - 3));
        EXPECT_EQ(page->chapErrorLabel->text(), QStringLiteral("错题(1)"));
        EXPECT_EQ(page->RightGauge->value(), 67);
        EXPECT_GT(page->JinDugauge->value(), 0);
        // The run's study record: one row for the chapter, at the time of the run.
        const auto records = rows(QStringLiteral("select AnsTime, RightRate from Exam_Record where CID=?"), {CID.toInt()});
        ASSERT_EQ(records.size(), 1);
        EXPECT_GE(records.at(0).at(0), started);
        EXPECT_NEAR(records.at(0).at(1).toDouble(), 200.0 / 3, 0.01);
        for (const Answer &answer : answers)
            EXPECT_EQ(rows(QStringLiteral("select AnsROrW from Exam_QuesContent where QCID=?"), {answer.QCID})
                          .value(0).value(0),
                      answer.right ? QStringLiteral("1") : QStringLiteral("2"))
                << answer.QCID.toStdString();
    }
};

} // namespace

TEST(ChapterPracticeEndToEnd, PractiseAllFromTheMainWindowIsStoredAndShown)
{
    ASSERT_TRUE(e2e::prepareProgramCopy(QStringLiteral("e2e-kstk")));

    ChapterPracticeRoad road;
    road.started = QDateTime::currentDateTime().addSecs(-2).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // The road starts once the main window has been shown by the message loop.
    e2e::runProgram([&] { road.drive(); });
    EXPECT_TRUE(road.practised);
    EXPECT_TRUE(dialogs::testing::messages().isEmpty()) << dialogs::testing::messages().join(QLatin1Char('\n')).toStdString();
    e2e::forgetProgramCopy();
}
