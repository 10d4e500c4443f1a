// The whole road of a mock exam in the real practice program, started by its
// own start-up code from a copy of the built program folder: the mock exam
// room, the first paper, answers clicked in the real question page, graded and
// closed; then the exam history lists it under today, and a review with redo
// stores the next attempt of the same exam.
#include "../support/e2esupport.h"

#include "bitmapbutton.h"
#include "dbctrl.h"
#include "dialogs.h"
#include "inifile.h"
#include "mainform.h"
#include "mnkcframe.h"
#include "modulegrid.h"
#include "paths.h"
#include "querytablemodel.h"
#include "testenv.h"
#include "trainmainform.h"
#include "uniquery.h"
#include "webbrowser.h"
#include "wgzxframe.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

using e2e::rows;

class ExamRoomRoad
{
public:
    // Runs inside the program's message loop; ends the program when done.
    void drive()
    {
        run();
        e2e::closeProgram();
    }

    int runs = 0;
    QStringList sections;

private:
    void run()
    {
        QTest::mouseClick(MainForm->mnkcBtn, Qt::LeftButton, {}, QPoint(45, 45));
        TmnkcFrame *room = MainForm->mnkcFrame;
        ASSERT_EQ(MainForm->focusTag(), 4);
        ASSERT_EQ(room->subTitleLabel->text(), QStringLiteral("会计基础"));
        ASSERT_GT(room->dsDsrc->rowCount(), 0);
        const QModelIndex first = room->dsDsrc->index(0, 1);
        QTest::mouseClick(room->DBGridEh1->viewport(), Qt::LeftButton, {}, room->DBGridEh1->visualRect(first).center());
        const QString FID = room->dsDsrc->text(0, QStringLiteral("FID"));
        pickAnswers(FID);
        ASSERT_EQ(answers.size(), 3);

        QTimer::singleShot(0, [this] { takeTheExam(false); });
        QTest::mouseClick(room->praBtn, Qt::LeftButton, {}, QPoint(10, 10));
        ASSERT_EQ(runs, 1);
        EXPECT_EQ(room->DBGridEh1->currentIndex().row(), 0);
        const auto stored = rows(QStringLiteral("select GID, FID, AnswerTH, AnswerEdCount, ErrorCount from Exam_ReQuestion"));
        ASSERT_EQ(stored.size(), 1);
        EXPECT_EQ(stored.at(0).mid(1), QStringList({FID, "1", "3", "0"}));
        const QString GID = stored.at(0).at(0);
        EXPECT_EQ(sections, QStringList({"单项选择题", "多项选择题", "判断题", "计算分析题"}));

        // The exam history, opened as the home page opens it.
        TwgzxFrame *history = MainForm->wgzxFrame;
        history->initInterFace();
        history->raise();
        MainForm->setFocusTag(6);
        ASSERT_EQ(history->dsDsrc->rowCount(), 1);
        EXPECT_TRUE(history->dsDsrc->text(0, QStringLiteral("标题")).startsWith(QStringLiteral("[模拟考试][")));

        QTimer::singleShot(0, [this] { takeTheExam(true); });
        const QPoint cell = history->DBGridEh1->visualRect(history->dsDsrc->index(0, 1)).center();
        QTest::mouseClick(history->DBGridEh1->viewport(), Qt::LeftButton, {}, cell);
        QTest::mouseDClick(history->DBGridEh1->viewport(), Qt::LeftButton, {}, cell);
        ASSERT_EQ(runs, 2);
        const auto attempts = rows(QStringLiteral("select GID, FID, AnswerTH from Exam_ReQuestion order by ID"));
        ASSERT_EQ(attempts.size(), 2);
        EXPECT_EQ(attempts.at(1), QStringList({GID, FID, "2"}));
        // The list again, both attempts of the exam in order, back on the row.
        ASSERT_EQ(history->dsDsrc->rowCount(), 2);
        EXPECT_EQ(history->dsDsrc->text(0, QStringLiteral("答题次数")), QStringLiteral("1"));
        EXPECT_EQ(history->dsDsrc->text(1, QStringLiteral("答题次数")), QStringLiteral("2"));
        EXPECT_EQ(history->DBGridEh1->currentRow(), 0);
        EXPECT_TRUE(history->wxdtBtn->isChecked());
    }

    // The paper's first three questions, answered right.
    void pickAnswers(const QString &FID)
    {
        const auto first = rows(QStringLiteral("select c.QCID, c.rightAnswer from Exam_FixedScore s inner join "
                                               "Exam_QuesContent c on s.QCID=c.QCID where s.FID=? and c.TypeNo=1 "
                                               "order by s.Priority limit 3"),
                                {FID.toInt()});
        for (const QStringList &row : first)
            answers.append({row.at(0), row.at(1)});
    }

    // Runs inside the practice window's modal loop: in a review the learner
    // first presses redo.
    void takeTheExam(bool review)
    {
        TtrainMainForm *window = trainMainForm;
        ASSERT_TRUE(window && window->isVisible());
        ASSERT_TRUE(QTest::qWaitFor([window] { return window->pageLoaded; }, 60000));
        ++runs;
        sections.clear();
        for (const auto &section : window->practiceInfo.sections)
            sections.append(section.BigName);
        if (review)
            QTest::mouseClick(window->pyBtn, Qt::LeftButton, {}, QPoint(5, 5));
        for (const QStringList &answer : answers)
            ASSERT_TRUE(window->WebBrowser1->execScript(
                QStringLiteral("document.querySelector('#q_%1 input[value=\"%2\"]').click();").arg(answer.at(0), answer.at(1))));
        ASSERT_TRUE(window->pyBtn->isEnabled());
        dialogs::testing::queueModal([](QDialog *) { return 1; }); // the results window
        QTest::mouseClick(window->pyBtn, Qt::LeftButton, {}, QPoint(5, 5));
        ASSERT_TRUE(window->alreadyPiyue);
        QTest::mouseClick(window->closeBtn, Qt::LeftButton, {}, QPoint(5, 5));
        EXPECT_FALSE(window->isVisible());
    }

    QList<QStringList> answers;
};

} // namespace

TEST(ExamRoomEndToEnd, AMockExamIsStoredListedReviewedAndRedone)
{
    ASSERT_TRUE(e2e::prepareProgramCopy(QStringLiteral("e2e-mnkc")));

    ExamRoomRoad road;
    e2e::runProgram([&] { road.drive(); });
    EXPECT_EQ(road.runs, 2);
    EXPECT_TRUE(dialogs::testing::messages().isEmpty()) << dialogs::testing::messages().join(QLatin1Char('\n')).toStdString();
    e2e::forgetProgramCopy();
}
