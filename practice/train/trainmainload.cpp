// Loading the run's questions into the question page and the answer card.
#include "trainmainform.h"

#include "ctl.h"
#include "dbctrl.h"
#include "kevro.h"
#include "questionidtable.h"
#include "sectionjson.h"
#include "trainrun.h"
#include "webbrowser.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QTimer>

namespace {

// The run's ids go into a temporary table, so every statement takes them as a
// subselect: bound values, and no limit on how many ids a run has.
const QString idSet = QStringLiteral("(select QCID from trainQuesIds)");

TUniConnection *connection()
{
    return DbCtrlForm ? &DbCtrlForm->UniCtn : nullptr;
}

QString jsonValue(const QJsonObject &object, const char *key)
{
    const QJsonValue v = object.value(QLatin1String(key));
    return v.isString() ? v.toString() : v.isDouble() ? QString::number(v.toDouble(), 'g', 15) : QString();
}

} // namespace

// Loads the page ahead of any run, only while the window is hidden, the page is not ready and the
// browser is idle; a visible window loads the page itself. preparingPage makes the coming
// completion only mark the page ready, so no questions are loaded into it.
void TtrainMainForm::preparePage()
{
    if (pageReady || WebBrowser1->isBusy() || isVisible())
        return;
    preparingPage = true;
    loadQuestionPage();
}

void TtrainMainForm::loadQuestionPage()
{
    // Cleared before navigating, so fillKeptPage and emptyQuestionPage never script a page that is
    // still loading; WebBrowser1DocumentComplete sets it again.
    pageReady = false;
    WebBrowser1->navigate(QStringLiteral("css\\test.htm"));
}

// From the event loop, as the load of a page would come: the window has shown
// and the learner's launcher has returned to its loop before the page is filled.
void TtrainMainForm::fillKeptPage()
{
    // pageLoaded means this run has already filled the page. A hidden window has no run to fill.
    if (pageLoaded || !isVisible())
        return;
    if (pageReady)
        WebBrowser1DocumentComplete();
    else if (!WebBrowser1->isBusy())
        loadQuestionPage(); // the page went away meanwhile
}

// A closed run leaves the kept page empty: the next run never shows the last
// one's questions, and the page holds no more than it needs while it waits.
void TtrainMainForm::emptyQuestionPage()
{
    // Only a ready page takes the script; a page that is still loading or gone is left as it is.
    if (pageReady)
        runScript(QStringLiteral("Load([],0);"));
}

void TtrainMainForm::prepareAfterFirstPaint()
{
    // A moment after the main window has painted, so that its own pages come first.
    mainWindow->removeEventFilter(this);
    mainWindow.clear();
    // The 300 ms delay lets the main window's own pages load first. preparePage checks again, so a
    // run opened meanwhile is not disturbed.
    QTimer::singleShot(300, this, &TtrainMainForm::preparePage);
}

void TtrainMainForm::WebBrowser1DocumentComplete()
{
    pageReady = true;
    // The order of checks matters. A prepared page only becomes ready. A reload after a lost
    // process refills from questionJson. Only a first completion in a run calls loadQuestions,
    // which rebuilds practiceInfo and would reset the card's states if it ran twice.
    if (preparingPage) {
        preparingPage = false;
        return;
    }
    if (pageReloading) {
        pageReloading = false;
        reloadQuestions();
        return;
    }
    if (pageLoaded)
        return;
    loadQuestions();
    pageLoaded = true;
    // Placed after loadQuestions, because the card buttons only exist once buildPracticeList has
    // created them.
    Resizebtnbox();
}

void TtrainMainForm::WebBrowser1PageProcessEnded()
{
    // The page and what it showed are gone with its process; the run itself
    // (card, counters, timer, what was stored) lives in this window. A page that
    // never finished its first load is retried by the load handler instead.
    pageReady = false;
    // Before the first fill, the load handler retries, and a hidden window has nothing to restore.
    if (!pageLoaded || !isVisible())
        return;
    // Set before navigating, because pageLoaded is still true and the completion would otherwise
    // return without filling the new page.
    pageReloading = true;
    loadQuestionPage();
}

void TtrainMainForm::WebBrowser2PageProcessEnded()
{
    // The operation page is filled each time a question is shown there.
    if (isVisible())
        WebBrowser2->navigate(QStringLiteral("css\\kszn.htm"));
}

void TtrainMainForm::reloadQuestions()
{
    // The same questions again, in the same order and look; the answers the
    // learner chose in the lost page went with it, what the page reported stays.
    ownNavigation = false;
    // Reuses the stored questionJson and leaves practiceInfo, the card and the timer untouched;
    // only the page is filled again.
    runScript(QStringLiteral("Load(") + questionJson + QLatin1Char(',') + isWX + QStringLiteral(");"));
    setHtmlFormat();
}

bool TtrainMainForm::fillQuestionIds()
{
    // The temporary table must be filled before any statement that uses idSet, because that
    // subselect reads the run's ids from it.
    questionidtable::fill(QStringLiteral("trainQuesIds"), trainrun::questionIds());
    return true;
}

void TtrainMainForm::loadQuestions()
{
    // The timings restart for each load. sql, json and card add up over every section, while page
    // covers Load and setHtmlFormat.
    loadTimings = LoadTimings();
    QElapsedTimer clock;
    clock.start();
    TUniQuery query(connection());
    QString joined;
    // Mode 2 reads the paper row by its FID and needs no id table. Modes 1 and 0 take one row for
    // each group that holds any of the run's ids: BID for mode 1, and SID with Type=1 for mode 0,
    // both in Priority order.
    if (groupMode == 2) {
        ctl->execSQL(query, QStringLiteral("Select * from Exam_FixedExamination where FID=?"), {practiceCID});
    } else {
        fillQuestionIds();
        if (groupMode == 1)
            ctl->execSQL(query, QStringLiteral("select  c.* from Exam_QuesContent a  inner join Exam_DescOfBigQues c "
                                               "on a.[BID]=c.[BID] where a.[QCID] in ")
                                    + idSet + QStringLiteral(" group by c.[BID]  order by  c.[Priority] asc"));
        else
            ctl->execSQL(query, QStringLiteral("select  s.* from Exam_QuesContent a  inner join Exam_ScoreOfQues s "
                                               "on a.[SID]=s.[SID] where s.Type=1 and a.[QCID] in ")
                                    + idSet + QStringLiteral(" group by s.[SID]  order by  s.[Priority] asc"));
    }
    loadTimings.sql += clock.nsecsElapsed();
    for (query.first(); query.active() && !query.eof(); query.next()) {
        QString piece;
        if (groupMode == 1) {
            piece = buildSectionJson(query.fieldAsString(QStringLiteral("BigType")),
                                     query.fieldAsString(QStringLiteral("BigDesc")),
                                     query.fieldAsString(QStringLiteral("BID")).toInt());
        } else if (groupMode == 0) {
            piece = buildSectionJson(query.fieldAsString(QStringLiteral("Sname")), QString(),
                                     query.fieldAsString(QStringLiteral("SID")).toInt());
        } else {
            // A paper row holds its sections as a JSON array in BIDInfo, and each one becomes a
            // section of its own. Sections that yield no text are skipped.
            QStringList papers;
            const QJsonArray info =
                QJsonDocument::fromJson(query.fieldAsString(QStringLiteral("BIDInfo")).toUtf8()).array();
            for (const auto &value : info) {
                const QJsonObject element = value.toObject();
                const QString text = buildSectionJson(element.value(QStringLiteral("BName")).toString(),
                                                      element.value(QStringLiteral("BDesc")).toString(),
                                                      element.value(QStringLiteral("BID")).toInt());
                if (!text.isEmpty())
                    papers.append(text);
            }
            piece = papers.join(QLatin1Char(','));
        }
        // Each piece is preceded by a comma, and mid(1) drops the first one. For example, pieces
        // {A} and {B} give ",{A},{B}", which becomes "[{A},{B}]"; no pieces give "[]".
        if (!piece.isEmpty())
            joined += QLatin1Char(',') + piece;
    }
    questionJson = QLatin1Char('[') + joined.mid(1) + QLatin1Char(']');
    clock.restart();
    // isWX is passed to the page as the second argument of Load, as in reloadQuestions.
    runScript(QStringLiteral("Load(") + questionJson + QLatin1Char(',') + isWX + QStringLiteral(");"));
    loadTimings.page += clock.nsecsElapsed();
    clock.restart();
    buildPracticeList();
    loadTimings.card += clock.nsecsElapsed();
    clock.restart();
    // Its time counts toward the page, because it formats what Load has drawn.
    setHtmlFormat();
    loadTimings.page += clock.nsecsElapsed();
}

QString TtrainMainForm::buildSectionJson(const QString &TypeName, const QString &Desc, int BID)
{
    QElapsedTimer clock;
    clock.start();
    TUniQuery query(connection());
    QList<TQuestion> rows;
    // Appends every row of the current statement, so a mode that runs two statements gets both
    // result sets in one list, in statement order.
    const auto readAll = [&] {
        for (query.first(); query.active() && !query.eof(); query.next())
            rows.append(SectionJson::readQuestion(query));
    };
    if (groupMode == 1) {
        ctl->execSQL(query, QStringLiteral("select * from Exam_QuesContent  where BID=? and QCID in ") + idSet
                                + QStringLiteral(" order by Priority asc"), {BID});
        readAll();
    } else if (groupMode == 0) {
        ctl->execSQL(query, QStringLiteral("select * from Exam_QuesContent where  SID=? and QCID in ") + idSet
                                + QStringLiteral(" order by Priority asc"), {BID});
        readAll();
        // These rows are all child questions among the run's ids, with no SID condition, appended
        // after the section's own rows.
        ctl->execSQL(query, QStringLiteral("select * from Exam_QuesContent  where parentID<>\"\" and QCID in ")
                                + idSet + QStringLiteral(" order by Priority asc"));
        readAll();
    } else {
        // The paper's score column is named, so it reaches QuesScore whatever the engine calls it.
        ctl->execSQL(query,
                     QStringLiteral("SELECT B.*,A.Priority,A.QuesScore as QuesScore FROM Exam_FixedScore A INNER JOIN "
                                    "Exam_QuesContent B on A.QCID=B.QCID WHERE B.ParentID=\"\" and  A.FID=? AND A.BID=? "
                                    "UNION  SELECT C.*,A.Priority,A.QuesScore as QuesScore FROM Exam_FixedScore A "
                                    "INNER JOIN Exam_QuesContent B INNER JOIN Exam_QuesContent C on A.QCID=B.QCID and "
                                    "B.ParentID=C.QCID WHERE B.ParentID<>\"\" and A.FID=? AND A.BID=? GROUP BY "
                                    "B.ParentID  ORDER BY A.Priority "),
                     {practiceCID, BID, practiceCID, BID});
        readAll();
        // Then the section's child questions themselves, also in paper order, after the parents.
        ctl->execSQL(query,
                     QStringLiteral("SELECT B.*,A.QuesScore as QuesScore FROM Exam_FixedScore A INNER JOIN "
                                    "Exam_QuesContent B on A.QCID=B.QCID  WHERE B.ParentID<>\"\" and A.FID=? and "
                                    "A.BID=? ORDER BY A.Priority  "),
                     {practiceCID, BID});
        readAll();
    }
    loadTimings.sql += clock.nsecsElapsed();
    clock.restart();
    // In an exam, the stored answers from examAnswerJson are merged into the rows before the JSON
    // is built.
    if (::testID == 1)
        SectionJson::mergeExamAnswers(rows, QJsonDocument::fromJson(examAnswerJson.toUtf8()).array());
    const QString text = SectionJson::section(TypeName, Desc, BID, rows, isWX, ::testID);
    loadTimings.json += clock.nsecsElapsed();
    return text;
}

void TtrainMainForm::buildPracticeList()
{
    // The colour comes from config.ini, defaulting to #F1FDF1; an empty value there becomes
    // #FDFDFD.
    QString colour = TKevro::readINIValue(QStringLiteral("config.ini"), QStringLiteral("bjColorModel"),
                                          QStringLiteral("color"), QStringLiteral("#F1FDF1"));
    setCardColour(colour.isEmpty() ? QStringLiteral("#FDFDFD") : colour);
    QElapsedTimer clock;
    clock.start();
    const QJsonArray sections = QJsonDocument::fromJson(questionJson.toUtf8()).array();
    const QJsonArray answers = QJsonDocument::fromJson(examAnswerJson.toUtf8()).array();
    const auto setState = [&](TActionQuestion &entry, const QJsonObject &object) {
        // Outside review mode every entry starts unanswered and not right. A review of an exam
        // takes each entry's state from the stored answers, matched by QCID, and an entry with no
        // match keeps the state it was built with.
        if (isWX != QLatin1String("1")) {
            entry.IsDo = entry.IsOK = QStringLiteral("0");
        } else if (::testID == 1) {
            for (const auto &value : answers) {
                const QJsonObject answer = value.toObject();
                if (answer.value(QStringLiteral("QCID")).toString() != entry.QCID)
                    continue;
                // An empty stored Answer counts as not done, whatever IsOK says.
                entry.IsDo = answer.value(QStringLiteral("Answer")).toString().isEmpty() ? QStringLiteral("0")
                                                                                          : QStringLiteral("1");
                entry.IsOK = answer.value(QStringLiteral("IsOK")).toString();
                break;
            }
        } else {
            // In other reviews RorW "0" means not done, "1" means done and right, and any other
            // value, such as "2", means done and wrong.
            const QString rorw = jsonValue(object, "RorW");
            entry.IsDo = rorw == QLatin1String("0") ? QStringLiteral("0") : QStringLiteral("1");
            entry.IsOK = rorw == QLatin1String("1") ? QStringLiteral("1") : QStringLiteral("0");
        }
    };
    const auto entryOf = [&](const QJsonObject &object, bool withType) {
        TActionQuestion entry;
        entry.QCID = jsonValue(object, "QCID");
        entry.ParentID = jsonValue(object, "ParentID");
        entry.SID = jsonValue(object, "SID").toInt();
        entry.QuesScore = jsonValue(object, "QuesScore").toDouble();
        // Child questions take no TypeNo of their own.
        if (withType)
            entry.TypeNo = jsonValue(object, "TypeNo");
        setState(entry, object);
        return entry;
    };
    practiceInfo = TPracticeInfo();
    for (const auto &sectionValue : sections) {
        const QJsonObject sectionObject = sectionValue.toObject();
        TDescInfo section;
        section.BID = sectionObject.value(QStringLiteral("BID")).toInt();
        section.BigName = jsonValue(sectionObject, "TypeName");
        section.TypeNo = jsonValue(sectionObject, "TypeNo");
        const QJsonArray list = sectionObject.value(QStringLiteral("List")).toArray();
        // Count is the number of top-level questions, while QuesList has one entry per child. For
        // example, three questions, one of which has four sons, give Count 3 and six entries.
        section.Count = int(list.size());
        for (const auto &questionValue : list) {
            const QJsonObject question = questionValue.toObject();
            const QJsonArray sons = question.value(QStringLiteral("SonList")).toArray();
            if (sons.isEmpty())
                section.QuesList.append(entryOf(question, true));
            for (const auto &son : sons)
                section.QuesList.append(entryOf(son.toObject(), false));
        }
        practiceInfo.count += section.Count;
        practiceInfo.sections.push_back(section);
    }
    loadTimings.json += clock.nsecsElapsed();
    updateDoneCounter();
    lbTotal->setText(QStringLiteral("共%1题  第1页").arg(practiceInfo.count));
    // There is one card button for each top-level question counted above.
    createCardButtons(practiceInfo.count);
    if (isWX == QLatin1String("1")) {
        testTitle = ::testID != 0 ? QStringLiteral("本次") : QStringLiteral("本章");
        // A review counts results from the stored states, filling totalTestData and resultJson,
        // and then empties sRate.
        countResults();
        sRate.clear();
    }
}
