#pragma once
#include "sqlstatement.h"

#include <QStringList>
#include <QVariantList>
#include <QVector>

class TUniConnection;

// What a run of one SQL text leaves: the result of its last statement that
// returns rows, and the rows changed by the last statement.
struct StatementResult
{
    bool hasRows = false;
    QStringList fieldNames;
    QVector<QVariantList> rows;
    int rowsAffected = 0;
};

// Runs every statement of the text in order, binding the values in order
// across them. Throws DbError on any failure, also when the number of values
// does not match the parameters.
StatementResult runStatements(TUniConnection &connection, const SqlStatement &statement);
