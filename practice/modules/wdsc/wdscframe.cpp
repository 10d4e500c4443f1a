/*
 * Builds the favourites page on TListModuleFrame. Each view fills the temporary table wdsc_sub
 * with one row per group of favourite questions and shows it through wdscZQuery in the shared
 * grid. groupCondition turns the selected row's key column (CID, SID, QID or BiaoShi) into an SQL
 * condition with bound values. Both removing the mark and practising use that condition. After a
 * removal the same view is listed again, so its counts are recomputed.
 */
#include "wdscframe.h"

#include "actionbutton.h"
#include "bitmapbutton.h"
#include "ctl.h"
#include "dbctrl.h"
#include "localdates.h"
#include "modulegrid.h"
#include "practicelauncher.h"
#include "querytablemodel.h"
#include "uniquery.h"
#include "view.h"
#include "viewbuttons.h"

#include <QPushButton>

namespace {

// The time groups: title and code of each, in list order.
struct TimeGroup
{
    const char *title;
    int code;
};
// The code is stored in the BiaoShi column of the time view and read back through timeRange. 1, 3
// and 7 are day spans, and 10 stands for older than seven days.
const TimeGroup timeGroups[] = {{"今天", 1}, {"最近三天", 3}, {"最近七天", 7}, {"更久...", 10}};

// The times a group covers, as of now: today's local date, the last three or
// seven days to the second, or everything older than seven days.
localdates::Range timeRange(int code)
{
    // now is taken on each call, so the list, a removal and a practice each compute their bounds
    // afresh.
    const QDateTime now = QDateTime::currentDateTime();
    if (code == 1)
        return localdates::lastDays(now.date(), 1);
    if (code == 10)
        return localdates::beforeRollingDays(now, 7);
    // Codes 3 and 7 land here as rolling spans ending now.
    return localdates::rollingDays(now, code);
}

// The favourites of one score type (of the kind that counts, Type 1) and the
// favourite sub-questions of its favourites: the rows the type's group lists.
const QString ofScoreType =
    QStringLiteral("(QCID in(select QCID from Exam_QuesContent where CollRecord=1 and SID in (select SID from "
                   "Exam_ScoreOfQues where SID=? and Type=1)) or ParentID in(select QCID from Exam_QuesContent "
                   "where CollRecord=1 and SID in (select SID from Exam_ScoreOfQues where SID=? and Type=1)))");

} // namespace

TwdscFrame::TwdscFrame(QWidget *parent)
    : TListModuleFrame({QStringLiteral("你可以根据不同的收藏分类进行学习。"),
                        {QStringLiteral("序号"), QStringLiteral("标题"), QStringLiteral("题数")},
                        QStringLiteral("暂无收藏，马上去学习吧")},
                       parent)
{
    // Each button is bound to its view value; the subject button is added but hidden.
    akmBtn = viewButtons->add("akmBtn", QStringLiteral("按科目"), BySubject);
    azjBtn = viewButtons->add("azjBtn", QStringLiteral("按章节"), ByChapter);
    atxBtn = viewButtons->add("atxBtn", QStringLiteral("按题型"), ByType);
    asjBtn = viewButtons->add("asjBtn", QStringLiteral("按时间"), ByTime);
    akmBtn->hide();
    int left = margin;
    // The three visible buttons start 108 pixels apart from margin, and the chapter button is held
    // down to match initInterFace.
    for (QPushButton *button : {azjBtn, atxBtn, asjBtn}) {
        button->setGeometry(left, 40, 100, 30);
        left += 108;
    }
    viewButtons->setDown(ByChapter);
    scBtn = newActionButton(this, "scBtn", QStringLiteral("Image\\wdsc\\scBtn.bmp"));
    connect(scBtn, &TBitmapButton::clicked, this, &TwdscFrame::scBtnClick);
    connect(praBtn, &TBitmapButton::clicked, this, &TwdscFrame::praBtnClick);
    connect(DBGridEh1, &QTableView::doubleClicked, this, &TwdscFrame::DBGridEh1DblClick);
}

void TwdscFrame::initInterFace()
{
    showView(ByChapter);
}

void TwdscFrame::listView(int view)
{
    switch (view) {
    case BySubject:
        listBySubject();
        break;
    case ByType:
        listByType();
        break;
    case ByTime:
        listByTime();
        break;
    default:
        listByChapter();
    }
}

void TwdscFrame::listGrouped(const QString &keyColumn, const QString &insert)
{
    // The table holds the title, the count and the key. The single insert runs without values, and
    // the list is shown only when openThroughTable returns true.
    if (openThroughTable(*wdscZQuery, QStringLiteral("wdsc_sub"),
                         QStringLiteral("[title] VARCHAR(300), [totalQues] INT, [") + keyColumn + QStringLiteral("] INT"),
                         {{insert, {}}},
                         QStringLiteral("select ID AS \"编号\",title as \"标题\",totalQues as \"收藏数\",") + keyColumn
                             + QStringLiteral(" from wdsc_sub;")))
        showList(*wdscZQuery, true);
}

// A chapter's title reads parent subject, subject and chapter; a subject
// without a parent leaves its part out.
void TwdscFrame::listByChapter()
{
    // When the left join finds no parent, d.QName is null, null||'-' is null, and coalesce gives
    // ''. Only top-level favourites are counted, one row per chapter.
    listGrouped(QStringLiteral("CID"),
                QStringLiteral("insert into wdsc_sub(title,totalQues,CID) select coalesce(d.[QName]||'-','')|| "
                               "c.[QName]||'-' || b.[CName] as \"title\", Count(*) as \"totalQues\" ,a.[CID] "
                               "from Exam_QuesContent a inner join Exam_QuestionChapter b on a.[CID]=b.[CID] "
                               "inner join Exam_QuestionClass c on b.QID=c.QID "
                               "left join Exam_QuestionClass d on c.QparentID=d.QID "
                               "where a.[CollRecord]=1 and a.parentID=\"\" group by b.[CID];"));
}

void TwdscFrame::listByType()
{
    // Only score types with Type=1 are grouped, the same restriction that ofScoreType applies.
    listGrouped(QStringLiteral("SID"),
                QStringLiteral("insert into wdsc_sub(title,totalQues,SID) select s.Sname as \"title\",Count(*) as "
                               "\"totalQues\",s.SID as \"SID\" from Exam_QuesContent a inner join Exam_ScoreOfQues s "
                               "on a.SID=s.SID where a.[CollRecord]=1 and s.Type=1  and a.parentID=\"\"  group by s.SID"));
}

void TwdscFrame::listBySubject()
{
    listGrouped(QStringLiteral("QID"),
                QStringLiteral("insert into wdsc_sub(title,totalQues,QID) select b.[QName] as \"title\", Count(*) as "
                               "\"totalQues\",b.[QID] from Exam_QuesContent a inner join Exam_QuestionClass b on "
                               "a.[QID]=b.[QID] where  a.[CollRecord]=1 and a.parentID=\"\" group by b.[QID];"));
}

// Four overlapping groups of top-level favourites; they are listed even when
// every count is 0.
void TwdscFrame::listByTime()
{
    SqlStatementList fills;
    for (const TimeGroup &group : timeGroups) {
        const localdates::Range range = timeRange(group.code);
        // The values bind title, code, from and to in placeholder order. From is inclusive and to
        // is exclusive, so a question marked today counts in every group but the last.
        fills.append({QStringLiteral("insert into wdsc_sub(Title,BiaoShi,Error) values(?,?,(select count(*) "
                                     "from Exam_QuesContent a where a.[CollRecord]=1  and a.parentID=\"\" "
                                     "and a.[CollDate]>=? and a.[CollDate]<?));"),
                      {QString::fromUtf8(group.title), group.code, range.from, range.to}});
    }
    if (openThroughTable(*wdscZQuery, QStringLiteral("wdsc_sub"),
                         QStringLiteral("Title text, BiaoShi INTEGER, Error INTEGER"), fills,
                         QStringLiteral("select ID as \"编号\",Title as \"标题\",Error as \"收藏数\",BiaoShi "
                                        "from wdsc_sub;")))
        showList(*wdscZQuery, true);
}

void TwdscFrame::praBtnClick()
{
    // Acts only while the list is shown, on the current view's selected row.
    if (listShown())
        practiseFavourites(cuType);
}

void TwdscFrame::scBtnClick()
{
    if (listShown())
        removeFavourites(cuType);
}

void TwdscFrame::DBGridEh1DblClick()
{
    // A double-click on an empty list does nothing.
    if (dsDsrc->rowCount() > 0 && listShown())
        practiseFavourites(cuType);
}

QString TwdscFrame::groupCondition(int view, QVariantList &values) const
{
    // values is replaced, not appended to. The returned text begins with " and" so it can follow
    // any WHERE clause.
    switch (view) {
    case BySubject:
        values = {currentText(QStringLiteral("QID"))};
        return QStringLiteral(" and QID=?");
    case ByType:
        values = {currentText(QStringLiteral("SID")), currentText(QStringLiteral("SID"))};
        return QStringLiteral(" and ") + ofScoreType;
    case ByTime: {
        // The range is recomputed from the code rather than taken from the list.
        const localdates::Range range = timeRange(currentText(QStringLiteral("BiaoShi")).toInt());
        values = {range.from, range.to};
        return QStringLiteral(" and CollDate>=? and CollDate<?");
    }
    default:
        values = {currentText(QStringLiteral("CID"))};
        return QStringLiteral(" and CID=?");
    }
}

// The mark goes from every favourite row of the group, sub-questions
// included; the time of the removal is kept.
void TwdscFrame::removeFavourites(int view)
{
    // The list is rebuilt only when the update reports success; focus returns to the frame in
    // every case.
    if (confirm(QStringLiteral("是否移除所选收藏试题"))) {
        QVariantList values;
        const QString condition = groupCondition(view, values);
        if (execReported(*wdscZQuery,
                         QStringLiteral("update Exam_QuesContent set CollRecord=0,CollDate=datetime(\"now\", "
                                        "\"localtime\") where CollRecord=1")
                             + condition,
                         values))
            listView(view);
    }
    setFocus();
}

// Every favourite of the group, at every level: a sub-question takes part
// when it is a favourite itself.
void TwdscFrame::practiseFavourites(int view)
{
    QVariantList values;
    const QString condition = groupCondition(view, values);
    PracticeRun run;
    // Unlike the list counts, this takes favourite rows at every level of the group. In the type
    // view it also takes the favourite sub-questions of favourite parents.
    run.ids = practicelauncher::selectIds(QStringLiteral("select QCID from Exam_QuesContent where CollRecord=1 ")
                                              + condition,
                                          values);
    // The practice is titled with the group's title followed by the favourites tag.
    run.title = currentText(QStringLiteral("标题")) + QStringLiteral("[我的收藏]");
    practiseKeepingRow(run);
}

void TwdscFrame::applyFace()
{
    Tview::chagewdscFrameFace(DBGridEh1, pnlNoData, scBtn);
}

// The remove button stands where the window layout puts it, 160 pixels left
// of the grid's right edge; the practise button to its left.
void TwdscFrame::placeActions()
{
    // The button is centred in the bottom bar: with barHeight 50 and a 30-high button, top is
    // height()-40.
    const int top = height() - barHeight + (barHeight - scBtn->height()) / 2;
    scBtn->move(DBGridEh1->width() - 160, top);
    // praBtn's right edge stays 10 pixels left of scBtn, centred in the bar the same way.
    praBtn->move(scBtn->x() - 10 - praBtn->width(), height() - barHeight + (barHeight - praBtn->height()) / 2);
}

void TwdscFrame::showActions(bool shown)
{
    // scBtn follows the same visibility as the base class's actions.
    TListModuleFrame::showActions(shown);
    scBtn->setVisible(shown);
}
