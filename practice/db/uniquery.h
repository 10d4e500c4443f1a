#pragma once
#include "sqlstatement.h"

#include <QStringList>
#include <QVariant>
#include <QVector>

class TUniConnection;

// A query on a shared connection: SQL text with bound values, run by execute().
// A statement that returns rows leaves the query open on its result, which is
// read whole at once, so no engine statement outlives execute() and the
// connection may be closed or committed at any time. Several statements in one
// text run in order, each taking its share of the values; the last one that
// returns rows gives the result.
class TUniQuery
{
public:
    explicit TUniQuery(TUniConnection *connection = nullptr);
    TUniQuery(const TUniQuery &) = delete;
    TUniQuery &operator=(const TUniQuery &) = delete;

    void setConnection(TUniConnection *connection) { connection_ = connection; }
    TUniConnection *connection() const { return connection_; }

    // Replaces the SQL text and its values (the result stays until close or execute).
    void setSQL(const QString &sql, const QVariantList &params = {});
    const QString &sql() const { return statement_.sql; }
    const QVariantList &params() const { return statement_.params; }

    // Runs the text; throws DbError (the query is then closed).
    void execute();
    void close();
    bool active() const { return active_; }

    // The result: rows with named columns, a current row from the first.
    int recordCount() const { return int(rows_.size()); }
    bool eof() const { return current_ >= rows_.size(); }
    void first() { current_ = 0; }
    void next();
    const QStringList &fieldNames() const { return fieldNames_; }
    bool hasField(const QString &name) const { return fieldIndex(name) >= 0; }

    // The value of a field of the current row, found by name without regard
    // to case; a null value when there is no current row. Throws DbError when
    // the result has no such field.
    QVariant fieldValue(const QString &name) const;
    // The value as text: "" for null, integers in decimal, reals with up to
    // 15 significant digits.
    QString fieldAsString(const QString &name) const;
    bool fieldIsNull(const QString &name) const;

    // Rows changed by the last statement that changed rows.
    int rowsAffected() const { return rowsAffected_; }

private:
    int fieldIndex(const QString &name) const;
    int requireField(const QString &name) const;

    TUniConnection *connection_;
    SqlStatement statement_;
    bool active_ = false;
    QStringList fieldNames_;
    QVector<QVariantList> rows_;
    qsizetype current_ = 0;
    int rowsAffected_ = 0;
};
