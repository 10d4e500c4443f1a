/*
 * Maps each chapter practice kind to its title suffix, its grouping mode and its question ids. The
 * ids come from one statement that picks the kind's top-level questions in the chapter and their
 * direct sub-questions.
 */
#include "chapterpractice.h"

#include "ctl.h"
#include "uniquery.h"

#include <QVariantList>

namespace chapterpractice {

namespace {

// The condition that picks the chapter's top-level questions of a kind; the
// chapter is the statement's bound value.
QString topLevelSelect(int kind)
{
    switch (kind) {
    case Unanswered:
        return QStringLiteral("select QCID from Exam_QuesContent where AnsROrW=0 and parentID=\"\" and CID=? "
                              "order by Priority asc");
    case Wrong:
        return QStringLiteral("select QCID from Exam_QuesContent where AnsROrW=2 and parentID=\"\" and CID=? "
                              "order by Priority asc");
    case Favourites:
        return QStringLiteral("select QCID from Exam_QuesContent where CollRecord=1 and parentID=\"\" and CID=? "
                              "order by Priority asc");
    // Any kind other than 1 to 3 takes every top-level question of the chapter.
    default:
        return QStringLiteral("select QCID from Exam_QuesContent where parentID=\"\" and CID=? order by Priority asc");
    }
}

} // namespace

QString titleSuffix(int kind)
{
    switch (kind) {
    case Unanswered:
        return QStringLiteral("[未答试题]");
    case Wrong:
        return QStringLiteral("[错题重做]");
    case Favourites:
        return QStringLiteral("[我的收藏]");
    default:
        return QStringLiteral("[练习]");
    }
}

int groupMode(int kind)
{
    return kind == All ? 1 : 0;
}

QStringList questionIds(TUniConnection &connection, int kind, const QString &CID)
{
    const QString top = topLevelSelect(kind);
    const QString sons = QStringLiteral("select QCID from Exam_QuesContent where parentID in (") + top
                         + QStringLiteral(") order by Priority asc");
    // top appears twice, once inside sons, so the chapter is bound twice. The outer select has no
    // order by, so the inner orderings do not fix the result order.
    const QString sql = QStringLiteral("select  QCID  from Exam_QuesContent  where QCID in (") + top
                        + QStringLiteral(") or QCID in (") + sons + QLatin1Char(')');
    // A CID that is not a number binds 0.
    const QVariant chapter = CID.toLongLong();
    TUniQuery query(&connection);
    ctl->execSQL(query, sql, QVariantList{chapter, chapter});
    QStringList ids;
    // An inactive query gives an empty list.
    if (!query.active())
        return ids;
    for (query.first(); !query.eof(); query.next())
        ids.append(query.fieldAsString(QStringLiteral("QCID")));
    return ids;
}

} // namespace chapterpractice
