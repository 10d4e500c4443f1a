/*
 * Runs each held statement in turn on the set connection through runStatements, throwing DbError
 * first when no connection is set.
 */
#include "uniscript.h"
#include "dberror.h"
#include "statementrunner.h"
#include "uniconnection.h"

TUniScript::TUniScript(TUniConnection *connection)
    : connection_(connection)
{
}

void TUniScript::execute()
{
    if (!connection_)
        throw DbError(QStringLiteral("The script has no connection."));
    for (const SqlStatement &statement : statements_)
        runStatements(*connection_, statement);
}
