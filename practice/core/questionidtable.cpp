/*
 * Rebuilds the id table in one statement list: create it when missing, delete every row, then one
 * bound insert per id. "insert or ignore" skips ids that the primary key already holds.
 */
#include "questionidtable.h"

#include "ctl.h"

namespace questionidtable {

void fill(const QString &table, const QStringList &ids)
{
    SqlStatementList statements;
    statements.append({QStringLiteral("create temp table if not exists %1(QCID text primary key)").arg(table), {}});
    statements.append({QStringLiteral("delete from %1").arg(table), {}});
    const QString insert = QStringLiteral("insert or ignore into %1(QCID) values(?)").arg(table);
    for (const QString &id : ids)
        statements.append({insert, {id}});
    ctl->execSQLList(statements);
}

} // namespace questionidtable
