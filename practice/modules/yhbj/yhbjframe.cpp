/*
 * Lists groups of questions that carry a note (a non-empty record) and starts a practice of one
 * group's noted questions. initInterFace asks for the chapter view. listView, called through the
 * base frame, picks one of three listers; each builds a temporary table on yhbjZQuery through
 * openThroughTable and hands the rows to showList. The practise button or a double click gathers
 * the group's ids in notedIds, adds the composite parents of noted sub-questions, and passes a
 * PracticeRun to practiseKeepingRow.
 */
#include "yhbjframe.h"

#include "bitmapbutton.h"
#include "ctl.h"
#include "dbctrl.h"
#include "modulegrid.h"
#include "practicelauncher.h"
#include "questionidtable.h"
#include "querytablemodel.h"
#include "uniquery.h"
#include "view.h"
#include "viewbuttons.h"

#include <QPushButton>

namespace {

// The noted questions of one score type name (of the types that count,
// Type 1) and the noted sub-questions of noted questions of that type.
const QString ofScoreTypeName =
    QStringLiteral(" and (QCID in(select QCID from Exam_QuesContent where record<>\"\" and SID in (select SID from "
                   "Exam_ScoreOfQues where Sname=? and Type=1)) or ParentID in(select QCID from Exam_QuesContent "
                   "where record<>\"\" and SID in (select SID from Exam_ScoreOfQues where Sname=? and Type=1)))");

} // namespace

TyhbjFrame::TyhbjFrame(QWidget *parent)
    : TListModuleFrame({QStringLiteral("你可以根据不同的笔记分类进行学习和查阅。"),
                        {QStringLiteral("序号"), QStringLiteral("标题"), QStringLiteral("题数")},
                        QStringLiteral("暂无笔记，马上去学习吧")},
                       parent)
{
    // Each button's id is the matching View value, which listView and notedIds switch on.
    akmBtn = viewButtons->add("akmBtn", QStringLiteral("按科目"), BySubject);
    azjBtn = viewButtons->add("azjBtn", QStringLiteral("按章节"), ByChapter);
    atxBtn = viewButtons->add("atxBtn", QStringLiteral("按题型"), ByType);
    // The subject button is hidden, so only the chapter and type buttons are placed, 108 pixels
    // apart.
    akmBtn->hide();
    azjBtn->setGeometry(margin, 40, 100, 30);
    atxBtn->setGeometry(margin + 108, 40, 100, 30);
    viewButtons->setDown(ByChapter);
    connect(praBtn, &TBitmapButton::clicked, this, &TyhbjFrame::praBtnClick);
    connect(DBGridEh1, &QTableView::doubleClicked, this, &TyhbjFrame::DBGridEh1DblClick);
}

void TyhbjFrame::initInterFace()
{
    showView(ByChapter);
}

void TyhbjFrame::listView(int view)
{
    switch (view) {
    case BySubject:
        listBySubject();
        break;
    case ByType:
        listByType();
        break;
    default:
        listByChapter();
    }
}

// Score types that share a name are one group; the list has no key column.
void TyhbjFrame::listByType()
{
    // Counts only top-level noted questions (empty ParentID) of Type 1 score types, per Sname.
    // notedIds later matches a row by its title.
    if (openThroughTable(*yhbjZQuery, QStringLiteral("wdsc_sub"), QStringLiteral("[title] VARCHAR(300), [totalQues] INT"),
                         {{QStringLiteral("insert into wdsc_sub(title,totalQues) select s.Sname as \"title\",Count(*) as "
                                          "\"totalQues\" from Exam_QuesContent a inner join Exam_ScoreOfQues s on "
                                          "a.SID=s.SID where a.[record]<>\"\" and s.Type=1 and a.[ParentID]=\"\"  "
                                          "group by s.Sname"),
                           {}}},
                         QStringLiteral("select ID AS \"编号\",title as \"标题\",totalQues as \"题数\" from wdsc_sub;")))
        showList(*yhbjZQuery, true);
}

// A chapter's title reads parent subject, subject and chapter; a subject
// without a parent leaves its part out.
void TyhbjFrame::listByChapter()
{
    // For parent "会计", subject "初级" and chapter "第一章", the title is "会计-初级-第一章"; without a parent,
    // it is "初级-第一章". CID is kept for notedIds.
    if (openThroughTable(*yhbjZQuery, QStringLiteral("hybj_sub"),
                         QStringLiteral("[title] VARCHAR(300), [totalQues] INT, [CID] INT"),
                         {{QStringLiteral("insert into hybj_sub(title,totalQues,CID) select coalesce(d.[QName]||'-','')|| "
                                          "c.[QName]||'-' || b.[CName] as \"title\", Count(*) as \"totalQues\" ,a.[CID] "
                                          "from Exam_QuesContent a inner join Exam_QuestionChapter b on a.[CID]=b.[CID] "
                                          "inner join Exam_QuestionClass c on b.QID=c.QID "
                                          "left join Exam_QuestionClass d on c.QparentID=d.QID "
                                          "where a.[record]<>\"\" and a.parentID=\"\" group by b.[CID];"),
                           {}}},
                         QStringLiteral("select ID AS \"编号\",title as \"标题\",totalQues as \"题数\",CID from hybj_sub;")))
        showList(*yhbjZQuery, true);
}

void TyhbjFrame::listBySubject()
{
    // QID is kept so that notedIds can select the subject's questions.
    if (openThroughTable(*yhbjZQuery, QStringLiteral("yhbj_sub"),
                         QStringLiteral("[title] VARCHAR(300), [totalQues] INT, [QID] INT"),
                         {{QStringLiteral("insert into yhbj_sub(title,totalQues,QID) select b.[QName] as \"title\", "
                                          "Count(*) as \"totalQues\",b.[QID] from Exam_QuesContent a inner join "
                                          "Exam_QuestionClass b on a.[QID]=b.[QID] where  a.[record]<>\"\" and "
                                          "a.parentID=\"\" group by b.[QID];"),
                           {}}},
                         QStringLiteral("select ID AS \"编号\",title as \"标题\",totalQues as \"题数\",QID from yhbj_sub;")))
        showList(*yhbjZQuery, true);
}

void TyhbjFrame::praBtnClick()
{
    // Practises only while a list is shown.
    if (listShown())
        practiseNoted(cuType);
}

void TyhbjFrame::DBGridEh1DblClick()
{
    // A double click also needs at least one row.
    if (dsDsrc->rowCount() > 0 && listShown())
        practiseNoted(cuType);
}

// Every noted row of the group at every level, and the composite question of
// each noted sub-question: the practice window shows a sub-question only
// together with its composite question.
QStringList TyhbjFrame::notedIds(int view)
{
    QString condition;
    QVariantList values;
    if (view == BySubject) {
        condition = QStringLiteral(" and QID=?");
        values = {currentText(QStringLiteral("QID"))};
    } else if (view == ByChapter) {
        condition = QStringLiteral(" and CID=?");
        values = {currentText(QStringLiteral("CID"))};
    } else {
        condition = ofScoreTypeName;
        // The title fills both Sname placeholders of ofScoreTypeName.
        values = {currentText(QStringLiteral("标题")), currentText(QStringLiteral("标题"))};
    }
    QStringList ids =
        practicelauncher::selectIds(QStringLiteral("select QCID from Exam_QuesContent where record<>\"\"") + condition,
                                    values);
    // Without noted questions, there is nothing to store or extend.
    if (ids.isEmpty())
        return ids;
    // The ids go into a table so that the parent query can refer to them.
    questionidtable::fill(QStringLiteral("yhbjQuesIds"), ids);
    // Adds each non-empty parent once, unless it is already noted. A noted sub-question q7 of an
    // unnoted composite q5 adds q5.
    ids += practicelauncher::selectIds(QStringLiteral("select distinct ParentID from Exam_QuesContent where QCID in "
                                                      "(select QCID from yhbjQuesIds) and ParentID<>\"\" and ParentID "
                                                      "not in (select QCID from yhbjQuesIds)"),
                                       {}, QStringLiteral("ParentID"));
    return ids;
}

void TyhbjFrame::practiseNoted(int view)
{
    PracticeRun run;
    run.ids = notedIds(view);
    // For a chapter row, the title reads, for example, "初级-第一章[我的笔记]".
    run.title = currentText(QStringLiteral("标题")) + QStringLiteral("[我的笔记]");
    practiseKeepingRow(run);
}

void TyhbjFrame::applyFace()
{
    Tview::chageyhbjFrameFace(DBGridEh1, pnlNoData);
}

// The practise button keeps its place on this page, but without a noted
// question it has nothing to practise and is shown greyed.
void TyhbjFrame::showActions(bool shown)
{
    // Shown in every case; an empty list only disables it.
    praBtn->show();
    praBtn->setEnabled(shown);
}
