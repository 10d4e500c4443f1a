#include "randompaper.h"

#include "ctl.h"
#include "dbctrl.h"
#include "uniquery.h"

#include <QStringList>

QVector<TRandomRecord> randomPaperList;

namespace randompaper {

namespace {

// The draw goes straight into a temporary table, so that completing it with
// the sub-questions takes the ids as a subselect: no id is ever spliced into
// the text, and a draw may hold any number of ids.
void drawInto(qint64 QID, qint64 SID, qint64 n)
{
    ctl->execSQLList({
        {QStringLiteral("create temp table if not exists mnkcRandomIds(QCID text primary key)"), {}},
        {QStringLiteral("delete from mnkcRandomIds"), {}},
        {QStringLiteral("insert into mnkcRandomIds(QCID) select [QCID] from Exam_QuesContent "
                        "where ((ParentID=\"\")or( ParentID IS NULL)) "
                        "and QID in (SELECT QID FROM Exam_QuestionClass WHERE QparentID=?) and SID==? "
                        "order by RANDOM() limit ?"),
         // A negative limit would mean "no limit" to the engine.
         {QID, SID, std::max<qint64>(n, 0)}},
    });
}

QString quotedIds(TUniQuery &query, const QString &column)
{
    QStringList ids;
    for (query.first(); query.active() && !query.eof(); query.next())
        ids.append(QLatin1Char('"') + query.fieldAsString(column) + QLatin1Char('"'));
    return ids.join(QLatin1Char(','));
}

// The drawn questions with every sub-question of them.
QString addChildQuestions()
{
    TUniQuery query(&DbCtrlForm->UniCtn);
    ctl->execSQL(query, QStringLiteral("select a.qcid,a.bid,a.parentid from exam_quescontent a "
                                       "where qcid in (select QCID from mnkcRandomIds) "
                                       "or parentid in (select QCID from mnkcRandomIds) order by a.bid,a.cid"));
    return quotedIds(query, QStringLiteral("qcid"));
}

} // namespace

QString pickRandomBySubject(qint64 QID, qint64 SID, qint64 n)
{
    drawInto(QID, SID, n);
    return addChildQuestions();
}

QString buildRandomPaper(qint64 QID)
{
    TUniQuery query(&DbCtrlForm->UniCtn);
    ctl->execSQL(query, QStringLiteral("SELECT a.* From Exam_Random a inner join Exam_ScoreOfQues b ON a.SID=B.SID "
                                       "WHERE  QID=? ORDER BY b.Priority"),
                 {QID});
    QStringList draws;
    for (query.first(); query.active() && !query.eof(); query.next()) {
        const QString draw = pickRandomBySubject(QID, query.fieldValue(QStringLiteral("SID")).toLongLong(),
                                                 query.fieldValue(QStringLiteral("GetNumber")).toLongLong());
        if (!draw.isEmpty())
            draws.append(draw);
    }
    return draws.join(QLatin1Char(','));
}

} // namespace randompaper
