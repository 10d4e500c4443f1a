#pragma once
#include <QList>
#include <QString>
#include <QVariantList>

// One SQL statement and the values bound to its "?" parameters, in order.
// Values from outside (ids, answers, notes, keywords) always travel here,
// never inside the text.
struct SqlStatement
{
    QString sql;
    QVariantList params;
};

using SqlStatementList = QList<SqlStatement>;
