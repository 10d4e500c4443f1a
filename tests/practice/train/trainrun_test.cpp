// Whole runs through the real question page on the shipped bank: answering in
// the page, grading, closing, and every row written.
#include "trainfixture.h"

#include "bitmapbutton.h"
#include "dialogs.h"
#include "trainksbjform.h"
#include "trainrun.h"
#include "webbrowser.h"

#include <QApplication>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTimer>
#include "dbctrl.h"
#include "uniquery.h"

namespace {

// Queues the answer to the next modal dialog, so it must be called before the action that opens
// it. It returns the same value so calls read as the answer they give.
int answerResult(int result)
{
    dialogs::testing::queueModal([result](QDialog *) { return result; });
    return result;
}

} // namespace

using TrainRunTest = TrainFixture;

TEST_F(TrainRunTest, ChapterRunStoresAnswersCountersParentsAndTheStudyRecord)
{
    setChapterRun(201);
    startRun(QStringLiteral("第一章 会计法律制度"));
    ASSERT_TRUE(waitLoaded());
    // Chapter 201 has 12 questions in the shipped bank.
    EXPECT_EQ(form->practiceInfo.count, 12);
    EXPECT_EQ(form->trainInfoLabel->text(), QStringLiteral("已做0题/共12题  剩余12题"));
    // The grade button stays disabled until something is answered.
    EXPECT_FALSE(form->pyBtn->isEnabled());

    // These are the two sub-questions of the composite question cjfg-201-012.
    const QString son1 = QStringLiteral("cjfg-201-012-1"), son2 = QStringLiteral("cjfg-201-012-2");
    const QString son2Wrong = wrongKeys(question(son2)[QStringLiteral("rightAnswer")]);
    answer(QStringLiteral("cjfg-201-001"), question(QStringLiteral("cjfg-201-001"))[QStringLiteral("rightAnswer")]);
    answer(QStringLiteral("cjfg-201-002"), wrongKeys(question(QStringLiteral("cjfg-201-002"))[QStringLiteral("rightAnswer")]));
    answer(QStringLiteral("cjfg-201-005"), question(QStringLiteral("cjfg-201-005"))[QStringLiteral("rightAnswer")]);
    // A fixed "A" is used here. The later checks expect it graded wrong, so the bank's right
    // answer for this question is not A.
    answer(QStringLiteral("cjfg-201-006"), QStringLiteral("A"));
    answer(QStringLiteral("cjfg-201-009"), question(QStringLiteral("cjfg-201-009"))[QStringLiteral("rightAnswer")]);
    answer(QStringLiteral("cjfg-201-010"), wrongKeys(question(QStringLiteral("cjfg-201-010"))[QStringLiteral("rightAnswer")]));
    answer(son1, question(son1)[QStringLiteral("rightAnswer")]);
    answer(son2, son2Wrong);
    EXPECT_TRUE(form->pyBtn->isEnabled());
    EXPECT_EQ(form->trainInfoLabel->text(), QStringLiteral("已做6题/共12题  剩余6题"));

    const int records = count(QStringLiteral("select count(*) as n from Exam_Record where CID=201"));
    // The results window opens inside pyBtnClick, so its answer is queued first.
    answerResult(1); // the results window
    // Two seconds are taken off to allow for whole-second timestamps. The comparisons below are on
    // text, which orders correctly in this format.
    const QString before = QDateTime::currentDateTime().addSecs(-2).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    form->pyBtnClick();
    EXPECT_TRUE(form->alreadyPiyue);
    // Tag 2 and the new face image show that the grade button has switched to redo.
    EXPECT_EQ(TtrainMainForm::tagOf(form->pyBtn), 2);
    EXPECT_EQ(TtrainMainForm::faceOf(form->pyBtn), QStringLiteral("Image\\Main\\cxdt.bmp"));
    // The 4 right entries are 001, 005, 009 and the first sub-question. The wrong ones are 002,
    // 006, 010 and the second sub-question.
    EXPECT_EQ(form->sRate, QStringLiteral("50")); // 8 of 16 entries done, 4 right
    ASSERT_EQ(dialogs::testing::shown().size(), 1);
    EXPECT_EQ(dialogs::testing::shown().at(0).kind, QStringLiteral("modal"));

    const auto right = question(QStringLiteral("cjfg-201-001"));
    EXPECT_EQ(right[QStringLiteral("doAnswer")], question(QStringLiteral("cjfg-201-001"))[QStringLiteral("rightAnswer")]);
    EXPECT_EQ(right[QStringLiteral("AnsROrW")], QStringLiteral("1"));
    EXPECT_EQ(right[QStringLiteral("testCount")], QStringLiteral("1"));
    EXPECT_EQ(right[QStringLiteral("errorCount")], QStringLiteral("0"));
    EXPECT_TRUE(right[QStringLiteral("ErrorDate")].isEmpty());
    const auto multi = question(QStringLiteral("cjfg-201-005"));
    EXPECT_EQ(multi[QStringLiteral("doAnswer")], multi[QStringLiteral("rightAnswer")]);
    EXPECT_EQ(multi[QStringLiteral("AnsROrW")], QStringLiteral("1"));
    for (const char *id : {"cjfg-201-002", "cjfg-201-006", "cjfg-201-010"}) {
        const auto wrong = question(QString::fromLatin1(id));
        EXPECT_EQ(wrong[QStringLiteral("AnsROrW")], QStringLiteral("2")) << id;
        EXPECT_EQ(wrong[QStringLiteral("testCount")], QStringLiteral("1")) << id;
        EXPECT_EQ(wrong[QStringLiteral("errorCount")], QStringLiteral("1")) << id;
        EXPECT_GE(wrong[QStringLiteral("ErrorDate")], before) << id;
    }
    EXPECT_EQ(question(QStringLiteral("cjfg-201-006"))[QStringLiteral("doAnswer")], QStringLiteral("A"));
    // An unanswered question keeps a zero test count and an AnsROrW of 0.
    const auto untouched = question(QStringLiteral("cjfg-201-003"));
    EXPECT_EQ(untouched[QStringLiteral("testCount")], QStringLiteral("0"));
    EXPECT_EQ(untouched[QStringLiteral("AnsROrW")], QStringLiteral("0"));

    // The composite question: one right and one wrong sub-question make it wrong.
    EXPECT_EQ(question(son1)[QStringLiteral("AnsROrW")], QStringLiteral("1"));
    EXPECT_EQ(question(son2)[QStringLiteral("AnsROrW")], QStringLiteral("2"));
    const auto parent = question(QStringLiteral("cjfg-201-012"));
    EXPECT_EQ(parent[QStringLiteral("AnsROrW")], QStringLiteral("2"));
    EXPECT_EQ(parent[QStringLiteral("errorCount")], QStringLiteral("1"));
    EXPECT_EQ(parent[QStringLiteral("testCount")], QStringLiteral("1"));
    // The parent stores the wrong sub-question's answer as its own.
    EXPECT_EQ(parent[QStringLiteral("doAnswer")], son2Wrong);
    EXPECT_GE(parent[QStringLiteral("ErrorDate")], before);

    // Grading wrote the study record; closing adds nothing.
    EXPECT_EQ(count(QStringLiteral("select count(*) as n from Exam_Record where CID=201")), records + 1);
    // No answer is queued here because closing after grading raises no prompt.
    form->closeBtnClick();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->result(), 8);
    EXPECT_EQ(count(QStringLiteral("select count(*) as n from Exam_Record where CID=201")), records + 1);
    const auto record = row(QStringLiteral("select * from Exam_Record where CID=201 order by rowid desc limit 1"));
    EXPECT_EQ(record[QStringLiteral("RightRate")].toDouble(), 50.0);
    EXPECT_GE(record[QStringLiteral("AnsTime")], before);
    EXPECT_EQ(isWX, QStringLiteral("0"));
    // Closing resets the group mode to 0, which is why every further run calls setChapterRun
    // again.
    EXPECT_EQ(groupMode, 0);

    // A review run without redo writes nothing; with redo it counts again.
    setChapterRun(201);
    // isWX "1" reopens the chapter as a review. The page comes up graded and no rate is computed.
    isWX = QStringLiteral("1");
    const auto parentBefore = question(QStringLiteral("cjfg-201-012"));
    form->show();
    ASSERT_TRUE(waitLoaded());
    EXPECT_TRUE(form->alreadyPiyue);
    EXPECT_EQ(TtrainMainForm::tagOf(form->pyBtn), 2);
    EXPECT_TRUE(form->sRate.isEmpty());
    EXPECT_EQ(evaluate(QStringLiteral("document.body.classList.contains('graded')")).toBool(), true);
    form->closeBtnClick();
    EXPECT_EQ(form->result(), 8);
    EXPECT_EQ(count(QStringLiteral("select count(*) as n from Exam_Record where CID=201")), records + 1);
    // The whole row is compared, so any column changed by the review would fail this check.
    EXPECT_EQ(question(QStringLiteral("cjfg-201-012")), parentBefore);

    setChapterRun(201);
    isWX = QStringLiteral("1");
    form->show();
    ASSERT_TRUE(waitLoaded());
    // In a graded review the grade button acts as redo first. It marks the review redone and
    // clears the graded state.
    form->pyBtnClick(); // redo
    EXPECT_EQ(reviewRedone, QStringLiteral("1"));
    EXPECT_FALSE(form->alreadyPiyue);
    answer(QStringLiteral("cjfg-201-002"), question(QStringLiteral("cjfg-201-002"))[QStringLiteral("rightAnswer")]);
    answerResult(1);
    form->pyBtnClick();
    // Only 002 is answered in the redo, and it is right, so the rate is 1 of 1, which is 100.
    EXPECT_EQ(form->sRate, QStringLiteral("100"));
    form->closeBtnClick();
    const auto redone = question(QStringLiteral("cjfg-201-002"));
    EXPECT_EQ(redone[QStringLiteral("AnsROrW")], QStringLiteral("1"));
    // The test count is 2 after two graded runs. The error count stays 1 because the redo was
    // right.
    EXPECT_EQ(redone[QStringLiteral("testCount")], QStringLiteral("2"));
    EXPECT_EQ(redone[QStringLiteral("errorCount")], QStringLiteral("1"));
    // The plain review added no record and the redone review added one, so the total is two more
    // than at the start.
    EXPECT_EQ(count(QStringLiteral("select count(*) as n from Exam_Record where CID=201")), records + 2);
}

TEST_F(TrainRunTest, ExamIsStoredWithItsAnswersAndARetakeIsTheNextAttempt)
{
    // Subject "1" with the group cleared asks for a new random exam.
    setExamRun(QStringLiteral("1"));
    // Exam names and answers with quotes are stored and read back as they are.
    examName = QStringLiteral("模拟\"一\"'s");
    examStartTime = QStringLiteral("2026-12-12 09:00:00");
    startRun(QStringLiteral("会计基础模拟试卷（一）"));
    ASSERT_TRUE(waitLoaded());
    // An exam runs a countdown, and practice-only controls such as xsdaBtn stay hidden.
    EXPECT_TRUE(form->Timer1->isActive());
    EXPECT_FALSE(form->xsdaBtn->isVisible());
    EXPECT_EQ(TtrainMainForm::faceOf(form->pyBtn), QStringLiteral("Image\\Main\\jg.bmp"));
    ASSERT_FALSE(form->practiceInfo.sections.empty());
    // The first two entries of the first section are used: one is answered right and one wrong.
    const QString first = form->practiceInfo.sections[0].QuesList.at(0).QCID;
    const QString second = form->practiceInfo.sections[0].QuesList.at(1).QCID;
    answer(first, question(first)[QStringLiteral("rightAnswer")]);
    answer(second, wrongKeys(question(second)[QStringLiteral("rightAnswer")]));

    const int before = count(QStringLiteral("select count(*) as n from Exam_ReQuestion"));
    answerResult(1);
    form->pyBtnClick();
    // Handing in stops the countdown.
    EXPECT_FALSE(form->Timer1->isActive());
    // Handed in is stored: closing adds nothing.
    EXPECT_EQ(count(QStringLiteral("select count(*) as n from Exam_ReQuestion")), before + 1);
    // The handed-in answers hold one element per entry across all sections, answered or not.
    const QJsonArray answers = QJsonDocument::fromJson(examAnswerJson.toUtf8()).array();
    int entries = 0;
    for (const TDescInfo &section : form->practiceInfo.sections)
        entries += int(section.QuesList.size());
    EXPECT_EQ(answers.size(), entries);

    form->closeBtnClick();
    ASSERT_EQ(count(QStringLiteral("select count(*) as n from Exam_ReQuestion")), before + 1);
    const auto exam = row(QStringLiteral("select * from Exam_ReQuestion order by ID desc limit 1"));
    EXPECT_EQ(exam[QStringLiteral("GID")], QStringLiteral("1"));
    // AnswerTH is the attempt number. This is attempt 1, and the retake below expects 2.
    EXPECT_EQ(exam[QStringLiteral("AnswerTH")], QStringLiteral("1"));
    EXPECT_EQ(exam[QStringLiteral("FID")], QStringLiteral("1"));
    EXPECT_EQ(exam[QStringLiteral("ExamName")], QStringLiteral("模拟\"一\"'s"));
    EXPECT_EQ(exam[QStringLiteral("Total")].toInt(), entries);
    EXPECT_EQ(exam[QStringLiteral("ErrorCount")], QStringLiteral("1"));
    // Two entries were answered with one wrong, which gives 50 percent.
    EXPECT_EQ(exam[QStringLiteral("AnswerEdCount")], QStringLiteral("2"));
    EXPECT_EQ(exam[QStringLiteral("RightPerCent")].toDouble(), 50.0);
    EXPECT_EQ(exam[QStringLiteral("StartDate")], QStringLiteral("2026-12-12 09:00:00"));
    EXPECT_TRUE(exam[QStringLiteral("EndDate")].startsWith(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))));
    const QString rid = exam[QStringLiteral("ID")];
    // One exam_reinfo row is stored per entry, including unanswered ones.
    EXPECT_EQ(count(QStringLiteral("select count(*) as n from exam_reinfo where rid=?"), {rid}), entries);
    const auto kept = row(QStringLiteral("select * from exam_reinfo where rid=? and qcid=?"), {rid, first});
    EXPECT_EQ(kept[QStringLiteral("answer")], question(first)[QStringLiteral("rightAnswer")]);
    EXPECT_EQ(kept[QStringLiteral("isok")], QStringLiteral("1"));
    EXPECT_EQ(row(QStringLiteral("select * from exam_reinfo where rid=? and qcid=?"), {rid, second})[QStringLiteral("isok")],
              QStringLiteral("0"));

    // Reopening the exam shows it graded; a re-take after redo is attempt 2 of group 1.
    QStringList stored;
    // Rebuilds the answer JSON from the stored rows under the keys QCID, Answer and IsOK, so the
    // exam is reopened exactly as stored.
    TUniQuery reinfo(&db->UniCtn);
    reinfo.setSQL(QStringLiteral("select * from exam_reinfo where rid=?"), {rid});
    reinfo.execute();
    QJsonArray reopened;
    for (reinfo.first(); !reinfo.eof(); reinfo.next())
        reopened.append(QJsonObject{{"QCID", reinfo.fieldAsString(QStringLiteral("qcid"))},
                                    {"Answer", reinfo.fieldAsString(QStringLiteral("answer"))},
                                    {"IsOK", reinfo.fieldAsString(QStringLiteral("isok"))}});
    examAnswerJson = QString::fromUtf8(QJsonDocument(reopened).toJson(QJsonDocument::Compact));
    // Group 1 together with isWX "1" reopens the stored exam for review instead of drawing a new
    // one.
    examGID = QStringLiteral("1");
    groupMode = 2;
    isWX = QStringLiteral("1");
    form->show();
    ASSERT_TRUE(waitLoaded());
    EXPECT_FALSE(form->Timer1->isActive());
    EXPECT_TRUE(form->alreadyPiyue);
    // Redo restarts the countdown and clears the reopened answers, as the next two checks show.
    form->pyBtnClick(); // redo: the countdown starts again
    EXPECT_TRUE(form->Timer1->isActive());
    EXPECT_TRUE(examAnswerJson.isEmpty());
    answer(second, question(second)[QStringLiteral("rightAnswer")]);
    answerResult(1);
    form->pyBtnClick();
    form->closeBtnClick();
    const auto retake = row(QStringLiteral("select * from Exam_ReQuestion order by ID desc limit 1"));
    EXPECT_EQ(retake[QStringLiteral("GID")], QStringLiteral("1"));
    EXPECT_EQ(retake[QStringLiteral("AnswerTH")], QStringLiteral("2"));
    // Only the second entry is answered in the retake, so the answered count is 1.
    EXPECT_EQ(retake[QStringLiteral("AnswerEdCount")], QStringLiteral("1"));
}

TEST_F(TrainRunTest, NotesWithQuotesAndLineBreaksAreStoredAndShownIntact)
{
    setChapterRun(203);
    startRun(QStringLiteral("第三章"));
    ASSERT_TRUE(waitLoaded());
    const QString id = QStringLiteral("cjfg-203-012");
    const QString note = QStringLiteral("他说\"借\"和'贷'\r\n第二行\r\n第三行");
    // The handler types the note into the note dialog and returns 1, which saves it.
    dialogs::testing::queueModal([&](QDialog *dialog) {
        static_cast<TtrainKsbjForm *>(dialog)->Memo1->setPlainText(note);
        return 1;
    });
    // Runs the note command for the question directly, which opens the note dialog handled above.
    form->runPageCommand(QStringLiteral("QCID=%1#cmd=biji#arg=").arg(id));
    // The expected stored text keeps the quotes and puts the marker shown in place of each CR LF.
    // It is read back below with a single newline for each marker.
    EXPECT_EQ(question(id)[QStringLiteral("record")], QStringLiteral("他说\"借\"和'贷'velkor002第二行velkor002第三行"));
    // The sub-questions share the composite question's note.
    EXPECT_EQ(question(id + QStringLiteral("-1"))[QStringLiteral("record")], question(id)[QStringLiteral("record")]);
    // Once a note exists, the question's second tool shows the view-note label.
    EXPECT_EQ(evaluate(QStringLiteral("document.querySelector('#top_%1 .tool:nth-child(2)').textContent").arg(id)).toString(),
              QStringLiteral("查看笔记"));
    QString shown;
    dialogs::testing::queueModal([&](QDialog *dialog) {
        shown = static_cast<TtrainKsbjForm *>(dialog)->Memo1->toPlainText();
        // Returning 2 closes the dialog after the shown text has been captured.
        return 2;
    });
    form->runPageCommand(QStringLiteral("QCID=%1#cmd=biji#arg=").arg(id));
    EXPECT_EQ(shown, QStringLiteral("他说\"借\"和'贷'\n第二行\n第三行"));

    // The next run hands the note to the page as it is.
    form->closeBtnClick();
    setChapterRun(203);
    form->show();
    ASSERT_TRUE(waitLoaded());
    // Every question is rendered, so the stored note with quotes and line breaks does not stop the
    // page from building.
    EXPECT_EQ(evaluate(QStringLiteral("document.querySelectorAll('.question').length")).toInt(), form->practiceInfo.count);

    // Favourites through the page command, also on the sub-questions; other letter case does nothing.
    form->runPageCommand(QStringLiteral("a=%1#b=ShouCang#c=1").arg(id));
    EXPECT_EQ(question(id)[QStringLiteral("CollRecord")], QStringLiteral("0"));
    form->runPageCommand(QStringLiteral("a=%1#b=shoucang#c=1").arg(id));
    EXPECT_EQ(question(id)[QStringLiteral("CollRecord")], QStringLiteral("1"));
    // Favouriting the composite question also marks its sub-questions.
    EXPECT_EQ(question(id + QStringLiteral("-2"))[QStringLiteral("CollRecord")], QStringLiteral("1"));
    EXPECT_FALSE(question(id)[QStringLiteral("CollDate")].isEmpty());
    form->closeBtnClick();
}

TEST_F(TrainRunTest, ClosePaths)
{
    // Nothing answered: no prompt, no record.
    setChapterRun(204);
    startRun(QStringLiteral("第四章"));
    ASSERT_TRUE(waitLoaded());
    const int records = count(QStringLiteral("select count(*) as n from Exam_Record where CID=204"));
    // Nothing has been answered, so no dialog is expected and none is queued.
    form->closeBtnClick();
    EXPECT_TRUE(dialogs::testing::shown().isEmpty());
    EXPECT_EQ(form->result(), 8);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(count(QStringLiteral("select count(*) as n from Exam_Record where CID=204")), records);

    // Answered and not graded: cancelling the prompt keeps the run.
    setChapterRun(204);
    form->show();
    ASSERT_TRUE(waitLoaded());
    const QString id = QStringLiteral("cjfg-204-001");
    answer(id, question(id)[QStringLiteral("rightAnswer")]);
    // Answering 2 refuses the close prompt, so the window, its answers and the page stay as they
    // are.
    answerResult(2);
    form->closeBtnClick();
    ASSERT_EQ(dialogs::testing::shown().size(), 1);
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(form->practiceInfo.anyAnswered());
    EXPECT_EQ(evaluate(QStringLiteral("document.querySelector('#q_%1 input:checked') !== null").arg(id)).toBool(), true);
    // The run was not graded, so no counter has been written yet.
    EXPECT_EQ(question(id)[QStringLiteral("testCount")], QStringLiteral("0"));

    // Confirming grades, stores and closes.
    answerResult(1);
    // form->close() goes through the same prompt and grading as the close button.
    form->close(); // the system close takes the same path
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->result(), 8);
    EXPECT_EQ(question(id)[QStringLiteral("AnsROrW")], QStringLiteral("1"));
    EXPECT_EQ(question(id)[QStringLiteral("testCount")], QStringLiteral("1"));
    EXPECT_EQ(count(QStringLiteral("select count(*) as n from Exam_Record where CID=204")), records + 1);
    // Only one question was answered, and it was right, so the rate is 100.
    EXPECT_EQ(row(QStringLiteral("select * from Exam_Record where CID=204 order by rowid desc limit 1"))
                  [QStringLiteral("RightRate")].toDouble(), 100.0);
}

// The real modal run: a refused close keeps it going, a completed one returns 8.
TEST_F(TrainRunTest, ShowModalReturnsEightOnlyWhenTheRunCloses)
{
    setChapterRun(204);
    form->titleLabel->setText(QStringLiteral("第四章"));
    const QString id = QStringLiteral("cjfg-204-002");
    bool keptAfterRefusal = false, closed = false;
    // ShowModal blocks in its own event loop, so the test steps are queued to run inside that
    // loop.
    QTimer::singleShot(0, [&] {
        if (!waitLoaded()) {
            ADD_FAILURE() << "the run did not load";
            form->closeBtnClick();
            return;
        }
        answer(id, question(id)[QStringLiteral("rightAnswer")]);
        answerResult(2);
        form->closeBtnClick();
        // Control goes back to the run's loop before the learner tries again.
        QTimer::singleShot(0, [&] {
            // The window must still be both visible and the active modal widget after the refusal.
            keptAfterRefusal = form->isVisible() && QApplication::activeModalWidget() == form.get();
            answerResult(1);
            form->closeBtnClick();
            closed = true;
        });
    });
    // Returns only after the confirmed close ends the modal loop.
    EXPECT_EQ(form->ShowModal(), 8);
    EXPECT_TRUE(closed);
    EXPECT_TRUE(keptAfterRefusal);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(question(id)[QStringLiteral("testCount")], QStringLiteral("1"));
}
