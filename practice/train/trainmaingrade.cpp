// Grading, redo, statistics and the learner's records.
#include "trainmainform.h"

#include "bitmapbutton.h"
#include "ctl.h"
#include "dbctrl.h"
#include "dbctl.h"
#include "dberror.h"
#include "dialogs.h"
#include "mainlinks.h"
#include "traingrading.h"
#include "trainresultform.h"
#include "trainresults.h"
#include "trainrun.h"
#include "webbrowser.h"

#include <QClipboard>
#include <QDateTime>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <memory>

void TtrainMainForm::pyBtnClick()
{
    Timer1->stop();
    testTitle = QStringLiteral("本次");
    gradeOrRedo();
}

void TtrainMainForm::gradeOrRedo()
{
    const int tag = tagOf(pyBtn);
    if (tag == 1) {
        if (!gradeInPage(QStringLiteral("PiYue(0)"))) {
            // Without the page's grading there is nothing to count or show: the
            // run stays ungraded and an exam's countdown goes on.
            if (::testID == 1)
                Timer1->start();
            return;
        }
        countResults();
        showResultsWindow();
        alreadyPiyue = true;
        paintCard();
        pyBtn->setEnabled(true);
        pyBtn->setProperty("Tag", 2);
        setFace(pyBtn, QStringLiteral("Image\\Main\\cxdt.bmp"));
        updateDoneCounter();
        setFace(xsdaBtn, QStringLiteral("Image\\Main\\ycda.bmp"));
        xsdaBtn->setProperty("Tag", 1);
        // A handed-in exam takes no more work: an operation question started
        // now would count as answered on its card but not in the result.
        if (::testID == 1)
            ksdtbtn->setEnabled(false);
        refreshOperationQuestion();
    } else if (tag == 2) {
        if (mainlinks::OperationBar *bar = mainlinks::operationBar())
            bar->clearAnswers();
        pyBtn->setProperty("Tag", 1);
        setFace(pyBtn, ::testID == 1 ? QStringLiteral("Image\\Main\\jg.bmp") : QStringLiteral("Image\\Main\\py.bmp"));
        pyBtn->setEnabled(false);
        ksdtbtn->setEnabled(true);
        runScript(QStringLiteral("ReRead()"));
        setFace(xsdaBtn, QStringLiteral("Image\\Main\\xsda.bmp"));
        xsdaBtn->setProperty("Tag", 0);
        alreadyPiyue = false;
        sRate.clear();
        operationAnswers.clear();
        if (isWX == QLatin1String("1"))
            reviewRedone = QStringLiteral("1");
        if (::testID == 1) {
            elapsedSeconds = 0;
            examAnswerJson.clear();
            Timer1->start();
        }
        for (TDescInfo &section : practiceInfo.sections)
            for (TActionQuestion &entry : section.QuesList)
                entry.IsDo = entry.IsOK = QStringLiteral("0");
        paintCard();
        Resizebtnbox();
        updateDoneCounter();
        refreshOperationQuestion();
    }
}

// Grading shows the analysis and the comparison of the operation question on
// the panel, and redo takes them away: the panel is shown anew from the run's
// new state, as when the learner steps to the question.
void TtrainMainForm::refreshOperationQuestion()
{
    if (!Panel4->isHidden() && currentQuestion.TypeNo == QLatin1String("27"))
        gotoQuestion(currentQuestion.QCID);
}

// The page's grading, the study record and an exam's record are written in
// one transaction when the run is graded: what was handed in is kept whole
// whatever happens to the window afterwards, or, when it cannot be written
// (a full disk), none of it is, and the learner can hand in again.
void TtrainMainForm::storeGrading()
{
    const QString now = nowText();
    const QVariant data = WebBrowser1->pageVariable(QStringLiteral("mySuperData"));
    const TrainGrading grading = TrainGrading::build(data.toString(), operationAnswers, ::testID, now);
    if (!grading.valid)
        return;
    grading.applyTo(practiceInfo);
    examAnswerJson = grading.examAnswerJson;
    const bool handedIn = practiceInfo.anyAnswered();
    if (handedIn)
        countResults();
    // A review of wrong questions counts only once the learner redid it.
    const bool studyRecord = handedIn && groupMode == 1 && (isWX != QLatin1String("1") || reviewRedone == QLatin1String("1"));
    const bool examRecord = handedIn && ::testID == 1 && !sRate.isEmpty();
    if (grading.statements.isEmpty() && !studyRecord && !examRecord)
        return;
    if (examRecord) {
        if (examName.isEmpty())
            examName = titleLabel->text();
        if (QClipboard *clipboard = QGuiApplication::clipboard())
            clipboard->setText(examAnswerJson);
    }
    const QString keptGID = examGID;
    const bool kept = TdbCtl::exeInTransaction([&] {
        for (const SqlStatement &statement : grading.statements)
            TdbCtl::exeSQL2(*trainZQuery, statement.sql, statement.params);
        if (studyRecord)
            TdbCtl::exeSQL2(*trainZQuery, QStringLiteral("insert into Exam_Record(CID,AnsTime,RightRate)values(?,?,?);"),
                            {practiceCID, now, sRate});
        if (examRecord)
            writeExamRecord();
    });
    if (!kept) {
        examGID = keptGID;
        gradingStoreFailed = true;
    }
}

void TtrainMainForm::countResults()
{
    TUniQuery query(DbCtrlForm ? &DbCtrlForm->UniCtn : nullptr);
    ctl->execSQL(query, QStringLiteral("select * from Exam_ScoreOfQues where Type2=1"));
    QHash<int, double> scores;
    for (query.first(); query.active() && !query.eof(); query.next()) {
        const int sid = query.fieldAsString(QStringLiteral("SID")).toInt();
        if (!scores.contains(sid))
            scores.insert(sid, query.fieldAsString(QStringLiteral("Score")).toDouble());
    }
    const TrainResults results = TrainResults::count(practiceInfo, scores, groupMode);
    sRate = results.sRate;
    totalTestData = results.total;
    resultJson = results.resultJson;
}

// The exam's row and its answers, inside the transaction of its grading: a
// summary without its answers could be listed but never reviewed.
void TtrainMainForm::writeExamRecord()
{
    QString attempt = QStringLiteral("1");
    if (!examGID.isEmpty()) {
        TdbCtl::exeSQL2(*trainZQuery, QStringLiteral("select max(AnswerTH) as myAnswerTH from Exam_ReQuestion where GID=?"),
                        {examGID});
        if (!trainZQuery->eof() && !trainZQuery->fieldIsNull(QStringLiteral("myAnswerTH")))
            attempt = QString::number(trainZQuery->fieldAsString(QStringLiteral("myAnswerTH")).toInt() + 1);
    } else {
        TdbCtl::exeSQL2(*trainZQuery, QStringLiteral("select max(GID) as myGID from Exam_ReQuestion"));
        examGID = (!trainZQuery->eof() && !trainZQuery->fieldIsNull(QStringLiteral("myGID")))
                      ? QString::number(trainZQuery->fieldAsString(QStringLiteral("myGID")).toInt() + 1)
                      : QStringLiteral("1");
    }
    TdbCtl::exeSQL2(*trainZQuery,
                    QStringLiteral("insert into Exam_ReQuestion(GID,FID,ExamName,Total,ErrorCount,AnswerEdCount,"
                                   "RightPerCent,AnswerTH,StartDate,EndDate)values(?,?,?,?,?,?,?,?,?,?);"),
                    {examGID, groupMode == 2 ? practiceCID : QStringLiteral("0"), examName, totalTestData.QuesNum,
                     totalTestData.IsError, totalTestData.QuesNum - totalTestData.IsNoDo,
                     TrainResults::decimal(totalTestData.Rate), attempt, examStartTime, examTimeText()});
    TdbCtl::exeSQL2(*trainZQuery, QStringLiteral("select max(ID) as ID from Exam_ReQuestion"));
    QString rid;
    for (trainZQuery->first(); !trainZQuery->eof(); trainZQuery->next())
        rid = trainZQuery->fieldAsString(QStringLiteral("ID"));
    for (const auto &value : QJsonDocument::fromJson(examAnswerJson.toUtf8()).array()) {
        const QJsonObject answer = value.toObject();
        TdbCtl::exeSQL2(*trainZQuery, QStringLiteral("insert into exam_reinfo(rid,qcid,answer,isok)values(?,?,?,?);"),
                        {rid, answer.value(QStringLiteral("QCID")).toString(),
                         answer.value(QStringLiteral("Answer")).toString(),
                         answer.value(QStringLiteral("IsOK")).toString()});
    }
}

// The results window of the start-up, or one for this showing when there is none.
void TtrainMainForm::showResultsWindow()
{
    std::unique_ptr<TtrainResultForm> own;
    TtrainResultForm *results = trainResultForm;
    if (!results) {
        own = std::make_unique<TtrainResultForm>(this);
        results = own.get();
    }
    dialogs::showModal(results);
}

void TtrainMainForm::btnDTJGClick()
{
    if (!alreadyPiyue) {
        dialogs::showMessage(QStringLiteral("请先完成答题，并交卷批阅才能显示结果！"));
        return;
    }
    showResultsWindow();
}
