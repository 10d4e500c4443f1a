/*
 * run writes a practice's parameters into shared globals and then shows trainMainForm modally,
 * returning its result. selectIds reads one column from every row of a query. idList formats ids
 * as the quoted, parenthesised list that run stores in quesIdList.
 */
#include "practicelauncher.h"

#include "ctl.h"
#include "dbctrl.h"
#include "trainmainform.h"
#include "trainrun.h"
#include "uniquery.h"

#include <QLabel>

namespace practicelauncher {

int run(const PracticeRun &practice)
{
    // An empty run, or a missing window, returns 0 before any global is changed.
    if (practice.ids.isEmpty() || !trainMainForm)
        return 0;
    trainMainForm->titleLabel->setText(practice.title);
    isWX = practice.review ? QStringLiteral("1") : QStringLiteral("0");
    // These are reset on every run so nothing carries over from an earlier run.
    reviewRedone = QStringLiteral("0");
    testID = 0;
    quesIdList = idList(practice.ids);
    groupMode = practice.groupMode;
    practiceCID = practice.practiceCID;
    return trainMainForm->ShowModal();
}

QStringList selectIds(const QString &sql, const QVariantList &values, const QString &column)
{
    TUniQuery query(DbCtrlForm ? &DbCtrlForm->UniCtn : nullptr);
    ctl->execSQL(query, sql, values);
    QStringList ids;
    // A query that is not active ends the loop at once and gives an empty list.
    for (query.first(); query.active() && !query.eof(); query.next())
        ids.append(query.fieldAsString(column));
    return ids;
}

QString idList(const QStringList &ids)
{
    QStringList quoted;
    quoted.reserve(ids.size());
    for (const QString &id : ids)
        quoted.append(QLatin1Char('"') + id + QLatin1Char('"'));
    // ["12","7"] gives ("12","7"); an empty list gives ().
    return QLatin1Char('(') + quoted.join(QLatin1Char(',')) + QLatin1Char(')');
}

} // namespace practicelauncher
