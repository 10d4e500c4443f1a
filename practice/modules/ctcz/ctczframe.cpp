/*
 * The wrong-question page lists wrong top-level questions in one of four groupings. The view
 * buttons choose the view, listView runs that view's query into ctczZQuery, and showList displays
 * it. For the current row, the practise and clear actions read hidden columns (QID, SID,
 * errorCount or BiaoShi) and rebuild a matching condition. clearWrongMarks and wrongTopLevelIds
 * must therefore stay in step with the list queries. The date view counts through the table
 * ctcz_sub rather than a grouped query.
 */
#include "ctczframe.h"

#include "actionbutton.h"
#include "bitmapbutton.h"
#include "ctl.h"
#include "dbctrl.h"
#include "localdates.h"
#include "modulegrid.h"
#include "practicelauncher.h"
#include "questionidtable.h"
#include "querytablemodel.h"
#include "uniquery.h"
#include "view.h"
#include "viewbuttons.h"

#include <QPushButton>

namespace {

// A wrong question: a top-level row answered wrong at least once.
const QString wrongTopLevel =
    QStringLiteral("[errorCount]>=1 and [AnsROrW]=2 and parentID=\"\"");

// The date groups: title and code of each, in list order.
struct DateGroup
{
    const char *title;
    int code;
};
// Codes 1, 3 and 7 are day counts for lastDays; 8 stands for everything before the last seven
// days. The code is stored as BiaoShi and read back to rebuild the range.
const DateGroup dateGroups[] = {{"今天", 1}, {"最近三天", 3}, {"最近七天", 7}, {"更久...", 8}};

// The learner's local days a date group covers, as of now: "今天", the last
// three or seven days including today, or everything older than seven days.
localdates::Range dateRange(int code)
{
    const QDate today = localdates::today();
    // Any code other than 8 is taken as a number of days, so a BiaoShi that fails to parse (0)
    // gives lastDays(today, 0).
    return code == 8 ? localdates::before(today, 7) : localdates::lastDays(today, code);
}

// Text that is empty or not an integer gives 0. For example, an empty hidden column makes the
// error-count view bind errorCount=0.
int errorCountOf(const QString &text)
{
    bool ok = false;
    const int count = text.toInt(&ok);
    return ok ? count : 0;
}

} // namespace

TctczFrame::TctczFrame(QWidget *parent)
    : TListModuleFrame({QStringLiteral("通过对课程和练习的完成情况进行记录统计，清楚了解到个人学习的进度，能准确的把握学习时间。"),
                        {QStringLiteral("序号"), QStringLiteral("标题"), QStringLiteral("错题数")},
                        QStringLiteral("暂未有错题，马上去学习吧")},
                       parent)
{
    bySubButton = viewButtons->add("bySubButton", QStringLiteral("按科目"), BySubject);
    byTypeButton = viewButtons->add("byTypeButton", QStringLiteral("按题型"), ByType);
    byRateButton = viewButtons->add("byRateButton", QStringLiteral("按错误次数"), ByErrorCount);
    byDateButton = viewButtons->add("byDateButton", QStringLiteral("按日期"), ByDate);
    // Buttons are 100 px wide with 8 px between them, so their left edges are margin, margin+108,
    // margin+216 and margin+324.
    int left = margin;
    for (QPushButton *button : {bySubButton, byTypeButton, byRateButton, byDateButton}) {
        button->setGeometry(left, 40, 100, 30);
        left += 108;
    }
    // Matches the pressed button to the subject view that initInterFace shows first.
    viewButtons->setDown(BySubject);
    bjwwdBtn = newActionButton(this, "bjwwdBtn", QStringLiteral("Image\\ctcz\\bjwwdBtn.bmp"));
    // Clearing acts when the button is released over it.
    connect(bjwwdBtn, &TBitmapButton::clicked, this, &TctczFrame::bjwwdBtnMouseUp);
    connect(praBtn, &TBitmapButton::clicked, this, &TctczFrame::praBtnClick);
    // Double-clicking a row practises its group, like praBtn.
    connect(DBGridEh1, &QTableView::doubleClicked, this, &TctczFrame::DBGridEh1DblClick);
}

void TctczFrame::initInterFace()
{
    // Each time the page comes to the front, it returns to the subject view.
    showView(BySubject);
}

void TctczFrame::listView(int view)
{
    // Any unknown view value falls back to the subject list.
    switch (view) {
    case ByType:
        listByType();
        break;
    case ByErrorCount:
        listByErrorCount();
        break;
    case ByDate:
        listByDate();
        break;
    default:
        listBySubject();
    }
}

void TctczFrame::listBySubject()
{
    // One row per subject holding wrong top-level questions; the QID column identifies the group
    // for the practise and clear actions.
    ctl->execSQL(*ctczZQuery,
                 QStringLiteral("select 0 AS \"编号\",b.[QName] as \"标题\", Count(*) as \"错题数\",b.[QID] "
                                "from Exam_QuesContent a inner join Exam_QuestionClass b on a.[QID]=b.[QID] "
                                "where a.[errorCount]>=1 and  a.[AnsROrW]=2  and a.parentID=\"\" group by b.[QID];"));
    showList(*ctczZQuery, true);
}

void TctczFrame::listByType()
{
    // One row per score type, keyed by the SID column that the practise and clear actions read.
    ctl->execSQL(*ctczZQuery,
                 QStringLiteral("select 0 AS \"编号\",b.[Sname] as \"标题\" ,count(*) as \"错题数\",a.[sid] as \"SID\" "
                                "from exam_quescontent a inner join exam_scoreofques b on a.[SID]=b.[SID] "
                                "where a.[errorCount]>=1 and  a.[AnsROrW]=2  and a.[ParentID]=\"\" group by a.[sid]"));
    showList(*ctczZQuery, true);
}

// The hidden column holds the group's error count: the count itself for the
// first three groups, some count above 3 for "错3次以上".
void TctczFrame::listByErrorCount()
{
    // Grouping by the title alias merges every count of 4 or more into one row. The errorCount
    // reported for that row is only known to be above 3.
    ctl->execSQL(*ctczZQuery,
                 QStringLiteral("select 0 AS \"编号\",case when a.[errorCount]>=1 and a.[errorCount]<2  then \"错1次\" "
                                "when a.[errorCount]>=2 and a.[errorCount]<3  then \"错2次\" "
                                "when a.[errorCount]>=3 and a.[errorCount]<4 then \"错3次\" ELSE \"错3次以上\" end "
                                "as \"标题\",Count(*) as \"totalQues\",a.[errorCount] from Exam_QuesContent a "
                                "where a.[errorCount]>=1 and a.[AnsROrW]=2 and a.parentID=\"\" group by \"标题\""));
    showList(*ctczZQuery, true);
}

// Four overlapping groups whose counts may all be 0; the list counts as empty
// when they are.
void TctczFrame::listByDate()
{
    // One insert per date group. Each binds the title, the code and the range's bounds, and counts
    // wrong top-level questions whose ErrorDate lies in [from, to).
    SqlStatementList fills;
    for (const DateGroup &group : dateGroups) {
        const localdates::Range range = dateRange(group.code);
        fills.append({QStringLiteral("insert into ctcz_sub(Title,BiaoShi,Error) values(?,?,(select count(*) "
                                     "from Exam_QuesContent where ")
                          + wrongTopLevel + QStringLiteral(" and [ErrorDate]>=? and [ErrorDate]<?))"),
                      {QString::fromUtf8(group.title), group.code, range.from, range.to}});
    }
    // On a reported failure the page returns without calling showList.
    if (!openThroughTable(*ctczZQuery, QStringLiteral("ctcz_sub"),
                          QStringLiteral("Title text, BiaoShi INTEGER, Error INTEGER"), fills,
                          QStringLiteral("select ID as \"编号\",Title as \"标题\",Error as \"错题数\",BiaoShi "
                                         "from ctcz_sub;")))
        return;
    int total = 0;
    // Sums the four counts; the groups overlap, so a question wrong today adds to three of them.
    // Counts of 0,0,0,0 give a total of 0, and the list is then shown as empty.
    for (ctczZQuery->first(); ctczZQuery->active() && !ctczZQuery->eof(); ctczZQuery->next())
        total += errorCountOf(ctczZQuery->fieldAsString(QStringLiteral("错题数")));
    showList(*ctczZQuery, total > 0);
}

void TctczFrame::praBtnClick()
{
    // Acts only while a list is shown, and on the view held in cuType.
    if (listShown())
        practiseWrong(cuType);
}

void TctczFrame::bjwwdBtnMouseUp()
{
    if (listShown())
        clearWrongMarks(cuType);
}

void TctczFrame::DBGridEh1DblClick()
{
    // A double-click also needs at least one row in the grid's model.
    if (dsDsrc->rowCount() > 0 && listShown())
        practiseWrong(cuType);
}

void TctczFrame::clearWrongMarks(int view)
{
    if (confirm(QStringLiteral("是否移除所选错题"))) {
        // Resetting puts the question back to unanswered, with no error count and no error date.
        const QString reset = QStringLiteral("update Exam_QuesContent set AnsROrW=0,errorCount=0,ErrorDate=null where ");
        QString condition;
        QVariantList values;
        if (view == BySubject) {
            // Every wrong row of the subject, sub-questions included.
            condition = QStringLiteral("AnsROrW=2 and QID=?");
            values = {currentText(QStringLiteral("QID"))};
        } else if (view == ByType) {
            // The wrong rows of the score type and the composite questions
            // that hold a wrong sub-question of it.
            condition = QStringLiteral("AnsROrW=2 and [SID]=? or ([QCID] in ( select parentid from exam_quescontent "
                                       "where AnsROrW=2 and [SID]=? group by parentid ) )");
            values = {currentText(QStringLiteral("SID")), currentText(QStringLiteral("SID"))};
        } else if (view == ByErrorCount) {
            // The top-level wrong questions of the group and all their sub-questions.
            const int n = errorCountOf(currentText(QStringLiteral("errorCount")));
            // A group count from 1 to 3 binds the exact count twice, once per use of the
            // condition. A value of 4 or more uses errorCount>3 and binds nothing; for example, 5
            // gives errorCount>3 with no values.
            const QString count = n < 4 ? QStringLiteral("errorCount=?") : QStringLiteral("errorCount>3");
            condition = QStringLiteral("(AnsROrW=2 and ") + count + QStringLiteral(" and parentID=\"\") or "
                        "(parentID in (select QCID from Exam_QuesContent where AnsROrW=2 and ") + count
                        + QStringLiteral(" and parentID=\"\" ) )");
            if (n < 4)
                values = {n, n};
        } else {
            // Wrong rows of every level whose last error falls in the group's days.
            const localdates::Range range = dateRange(errorCountOf(currentText(QStringLiteral("BiaoShi"))));
            condition = QStringLiteral("AnsROrW=2 and [ErrorDate]>=? and [ErrorDate]<?");
            values = {range.from, range.to};
        }
        // The list is re-read only when the update reports success.
        if (execReported(*ctczZQuery, reset + condition, values))
            listView(view);
    }
    // Focus returns to the page whether or not the learner confirmed.
    setFocus();
}

// Same group conditions as clearWrongMarks, but always added to wrongTopLevel, so only top-level
// questions are returned.
QStringList TctczFrame::wrongTopLevelIds(int view)
{
    QString condition;
    QVariantList values;
    if (view == BySubject) {
        condition = QStringLiteral(" and [QID]=?");
        values = {currentText(QStringLiteral("QID"))};
    } else if (view == ByType) {
        condition = QStringLiteral(" and [SID]=?");
        values = {currentText(QStringLiteral("SID"))};
    } else if (view == ByErrorCount) {
        const int n = errorCountOf(currentText(QStringLiteral("errorCount")));
        condition = n < 4 ? QStringLiteral(" and [errorCount]=?") : QStringLiteral(" and [errorCount]>3");
        if (n < 4)
            values = {n};
    } else {
        const localdates::Range range = dateRange(errorCountOf(currentText(QStringLiteral("BiaoShi"))));
        condition = QStringLiteral(" and [ErrorDate]>=? and [ErrorDate]<?");
        values = {range.from, range.to};
    }
    // The values bind in the order of the ? marks; the limit caps the run at 300 top-level
    // questions.
    return practicelauncher::selectIds(QStringLiteral("select [QCID] from Exam_QuesContent where ") + wrongTopLevel
                                           + condition + QStringLiteral(" limit 300"),
                                       values);
}

// At most 300 top-level questions with all their sub-questions, grouped by
// score type.
void TctczFrame::practiseWrong(int view)
{
    QStringList ids = wrongTopLevelIds(view);
    // An empty group starts no practice.
    if (ids.isEmpty())
        return;
    // Stores the top-level ids in ctczQuesIds so that the next statement can find their
    // sub-questions.
    questionidtable::fill(QStringLiteral("ctczQuesIds"), ids);
    // Sub-question ids are appended after all top-level ids, ordered by their parent.
    ids += practicelauncher::selectIds(QStringLiteral("select QCID from Exam_QuesContent where parentID in (select "
                                                      "QCID from ctczQuesIds) order by parentid;"));
    PracticeRun run;
    // The title is the current row's group title.
    run.title = currentText(QStringLiteral("标题")) + QStringLiteral("[错题重做]");
    run.ids = ids;
    // The row kept here is the current row of the list, which stays selected across the practice.
    practiseKeepingRow(run);
}

void TctczFrame::applyFace()
{
    Tview::chagectczFrameFace(DBGridEh1, pnlNoData);
}

void TctczFrame::placeActions()
{
    TListModuleFrame::placeActions();
    // Must follow the base placement because it reads praBtn's position. It puts bjwwdBtn 10 px
    // left of praBtn, centred in the bottom bar; a bar 50 high and a button 30 high give 10 px
    // from the bar's top.
    bjwwdBtn->move(praBtn->x() - 10 - bjwwdBtn->width(), height() - barHeight + (barHeight - bjwwdBtn->height()) / 2);
}

void TctczFrame::showActions(bool shown)
{
    TListModuleFrame::showActions(shown);
    // The clear button shows and hides together with the base actions.
    bjwwdBtn->setVisible(shown);
}
