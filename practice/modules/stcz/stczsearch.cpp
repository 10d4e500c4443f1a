/*
 * Runs the keyword search of the question bank in two stages that share temporary tables on the
 * bank connection. search() records the chosen subjects in stcz_km, fills stcz_hit with the ids of
 * matching top-level questions, and counts them. Its INTEGER PRIMARY KEY numbers the hits 1, 2, …
 * in bank order. showPage() then copies only the hits numbered inside one page into stcz_sub,
 * joined with their titles, score type and subject name, so search() must have run first.
 * familyIds() reads the bank directly.
 */
#include "stczsearch.h"

#include "ctl.h"
#include "dbctrl.h"
#include "kevro.h"
#include "practicelauncher.h"
#include "questionidtable.h"
#include "uniquery.h"

namespace stczsearch {

namespace {

TUniConnection *connection()
{
    return DbCtrlForm ? &DbCtrlForm->UniCtn : nullptr;
}

} // namespace

QString likePattern(const QString &keyword)
{
    QString escaped = TKevro::ReplaceYinhao(keyword.trimmed());
    escaped.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    escaped.replace(QLatin1Char('%'), QStringLiteral("\\%"));
    escaped.replace(QLatin1Char('_'), QStringLiteral("\\_"));
    return QLatin1Char('%') + escaped + QLatin1Char('%');
}

int search(const QString &keyword, const QStringList &subjectIds)
{
    // The hits are the rows a page can list: with their subject and their
    // score type, so that the count and the pages always agree.
    // A subject is offered once per name, so a checked box stands for every
    // class of that name.
    questionidtable::fill(QStringLiteral("stcz_km"), subjectIds);
    TUniQuery query(connection());
    // Dropping stcz_hit first lets each new search replace the previous hits. N is assigned in
    // rowid order, and showPage cuts pages by it. Because of the joins, a question lacking a class
    // or score-type row is neither counted nor listed.
    ctl->execSQL2(query, QStringLiteral(
        "DROP TABLE IF EXISTS stcz_hit; CREATE TEMPORARY TABLE stcz_hit (N INTEGER PRIMARY KEY, QCID varchar(36));"
        " insert into stcz_hit(QCID) select a.[QCID] from Exam_QuesContent a"
        " inner join Exam_QuestionClass c on a.[QID]=c.[QID] inner join Exam_ScoreOfQues s on a.[SID]=s.[SID]"
        " where c.[QName] in (select QName from Exam_QuestionClass where cast(QID as text) in"
        " (select QCID from stcz_km)) and a.[ParentID]='' and a.[SearchContent] like ? escape '\\'"
        " order by a.rowid;"),
        {likePattern(keyword)});
    ctl->execSQL(query, QStringLiteral("select count(*) as n from stcz_hit"));
    // count(*) always returns one row, so no hits gives 0.
    return query.fieldAsString(QStringLiteral("n")).toInt();
}

void showPage(TUniQuery &page, int pageNumber, int pageSize)
{
    // Page 1 of size 20 covers N 1..20 and page 3 covers N 41..60; a page past the last hit leaves
    // stcz_sub empty.
    const int from = (pageNumber - 1) * pageSize;
    // The two bound placeholder strings are replaced back in TitleText to restore the quote
    // characters. Since the table is recreated, ID restarts at 1 on each page.
    ctl->execSQL2(page, QStringLiteral(
        "DROP TABLE IF EXISTS stcz_sub; CREATE TEMPORARY TABLE [stcz_sub]( [ID] INTEGER PRIMARY KEY AUTOINCREMENT,"
        " [TitleText] text, [TypeName] text, [QName] text, [QCID] varchar(36));"
        " insert into stcz_sub(TitleText,TypeName,QName,QCID)"
        " select replace(replace(a.[TitleText],?,''''),?,'\"'),s.[Sname],c.[QName],a.[QCID]"
        " from stcz_hit h inner join Exam_QuesContent a on a.[QCID]=h.[QCID]"
        " inner join Exam_QuestionClass c on a.[QID]=c.[QID] inner join Exam_ScoreOfQues s on a.[SID]=s.[SID]"
        " where h.N>? and h.N<=? order by h.N;"),
        {TKevro::ReplaceYinhao(QStringLiteral("'")), TKevro::ReplaceYinhao(QStringLiteral("\"")), from,
         from + pageSize});
    ctl->execSQL(page, QStringLiteral("select [ID] AS \"编号\",[TitleText] as \"试题\",[TypeName] \"题型\","
                                      " [QName] as \"源自科目\",[QCID] from stcz_sub;"));
}

QStringList familyIds(const QString &QCID)
{
    // Only direct children are added; a question without sub-questions gives a list holding its
    // own QCID alone.
    return QStringList{QCID}
           + practicelauncher::selectIds(QStringLiteral("select QCID from Exam_QuesContent where ParentID=?"), {QCID});
}

} // namespace stczsearch
