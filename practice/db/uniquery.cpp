/*
 * Holds a query's SQL and values, runs them through runStatements() on the shared connection, and
 * keeps the whole result in memory for cursor-style reading. execute() clears the previous result
 * first, so a throw leaves the query closed. fieldValue() and its wrappers look up columns by name
 * on the current row.
 */
#include "uniquery.h"
#include "dberror.h"
#include "statementrunner.h"
#include "uniconnection.h"

TUniQuery::TUniQuery(TUniConnection *connection)
    : connection_(connection)
{
}

void TUniQuery::setSQL(const QString &sql, const QVariantList &params)
{
    statement_ = SqlStatement{sql, params};
}

void TUniQuery::execute()
{
    close();
    if (!connection_)
        throw DbError(QStringLiteral("The query has no connection."));
    StatementResult result = runStatements(*connection_, statement_);
    rowsAffected_ = result.rowsAffected;
    if (result.hasRows) {
        fieldNames_ = std::move(result.fieldNames);
        rows_ = std::move(result.rows);
        // active_ stays false when no statement of the text has columns, though rowsAffected_ is
        // still updated.
        active_ = true;
    }
}

void TUniQuery::close()
{
    active_ = false;
    fieldNames_.clear();
    rows_.clear();
    current_ = 0;
}

void TUniQuery::next()
{
    // current_ stops at rows_.size(), the eof position, so extra next() calls have no effect.
    if (current_ < rows_.size())
        ++current_;
}

int TUniQuery::fieldIndex(const QString &name) const
{
    // The first match wins, so of two columns differing only in case, the earlier one is read.
    for (qsizetype i = 0; i < fieldNames_.size(); ++i)
        if (fieldNames_.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

int TUniQuery::requireField(const QString &name) const
{
    const int index = fieldIndex(name);
    if (index < 0)
        throw DbError(QStringLiteral("Field '%1' not found").arg(name));
    return index;
}

QVariant TUniQuery::fieldValue(const QString &name) const
{
    const int index = requireField(name);
    if (rows_.isEmpty())
        return QVariant();
    // Past the last row the last row stays current, as in a dataset at its end.
    const qsizetype row = current_ < rows_.size() ? current_ : rows_.size() - 1;
    return rows_.at(row).at(index);
}

QString TUniQuery::fieldAsString(const QString &name) const
{
    const QVariant value = fieldValue(name);
    switch (value.typeId()) {
    case QMetaType::UnknownType:
        return QString();
    case QMetaType::Double:
        // Fifteen significant digits, so 0.1 prints as "0.1" rather than 0.10000000000000001.
        return QString::number(value.toDouble(), 'g', 15);
    case QMetaType::QByteArray:
        return QString::fromUtf8(value.toByteArray());
    default:
        return value.toString();
    }
}

bool TUniQuery::fieldIsNull(const QString &name) const
{
    // Also true when there are no rows, since fieldValue() then returns an invalid variant.
    return !fieldValue(name).isValid();
}
