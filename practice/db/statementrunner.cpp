/*
 * Runs one SQL text, which may hold several statements, on a connection's engine handle.
 * runStatements() prepares each statement in turn from the remaining UTF-8 text and binds the next
 * slice of values through bindValue(). readRows() then steps the statement to its end, converting
 * columns with columnValue(). Each statement is finalized by its StatementHandle before the next
 * is prepared, and any engine failure becomes a DbError with the engine's message and extended
 * code.
 */
#include "statementrunner.h"
#include "dberror.h"
#include "sqlcipherapi.h"
#include "uniconnection.h"

#include <memory>

namespace {

// Deleter for StatementHandle, so a statement is finalized even when binding or stepping throws.
struct Finalizer
{
    void operator()(sqlite3_stmt *statement) const { sqlcipher::api()->finalize(statement); }
};
using StatementHandle = std::unique_ptr<sqlite3_stmt, Finalizer>;

// Reads the message and code from the connection right after the failing call, before a later call
// can replace them.
[[noreturn]] void fail(const sqlcipher::Api &api, sqlite3 *db)
{
    throw DbError(QString::fromUtf8(api.errmsg(db)), api.extended_errcode(db));
}

void bindValue(const sqlcipher::Api &api, sqlite3_stmt *statement, int index, const QVariant &value)
{
    // Integral kinds all go in as 64-bit integers (true becomes 1). Any type not listed, such as
    // QString, is bound as UTF-8 text from toString() unless the variant is null.
    switch (value.typeId()) {
    case QMetaType::UnknownType:
    case QMetaType::Nullptr:
        api.bind_null(statement, index);
        return;
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
        api.bind_int64(statement, index, value.toLongLong());
        return;
    case QMetaType::Double:
    case QMetaType::Float:
        api.bind_double(statement, index, value.toDouble());
        return;
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        // transient() makes the engine copy the bytes, so the local QByteArray may be destroyed
        // when this returns.
        api.bind_blob(statement, index, bytes.constData(), int(bytes.size()), sqlcipher::transient());
        return;
    }
    default:
        if (value.isNull()) {
            api.bind_null(statement, index);
            return;
        }
        const QByteArray text = value.toString().toUtf8();
        api.bind_text(statement, index, text.constData(), int(text.size()), sqlcipher::transient());
    }
}

QVariant columnValue(const sqlcipher::Api &api, sqlite3_stmt *statement, int column)
{
    switch (api.column_type(statement, column)) {
    case sqlcipher::TYPE_INTEGER:
        return QVariant(api.column_int64(statement, column));
    case sqlcipher::TYPE_FLOAT:
        return QVariant(api.column_double(statement, column));
    case sqlcipher::TYPE_BLOB: {
        const void *data = api.column_blob(statement, column);
        return QVariant(QByteArray(static_cast<const char *>(data), api.column_bytes(statement, column)));
    }
    case sqlcipher::TYPE_NULL:
        return QVariant();
    // TYPE_TEXT and any other code. column_text is called before column_bytes, so the length
    // counts the UTF-8 form just produced, embedded NULs included.
    default: {
        const auto *text = reinterpret_cast<const char *>(api.column_text(statement, column));
        return QVariant(QString::fromUtf8(text, api.column_bytes(statement, column)));
    }
    }
}

void readRows(const sqlcipher::Api &api, sqlite3 *db, sqlite3_stmt *statement, StatementResult &result)
{
    const int columns = api.column_count(statement);
    // Collected apart from result, so a later statement without columns does not wipe the rows of
    // an earlier one.
    StatementResult rowsOfThis;
    // A statement has columns even when it yields no rows, e.g. a SELECT matching nothing, which
    // then replaces an earlier result with an empty one.
    rowsOfThis.hasRows = columns > 0;
    for (int c = 0; c < columns; ++c)
        rowsOfThis.fieldNames.append(QString::fromUtf8(api.column_name(statement, c)));
    int rc;
    while ((rc = api.step(statement)) == sqlcipher::ROW) {
        QVariantList row;
        row.reserve(columns);
        for (int c = 0; c < columns; ++c)
            row.append(columnValue(api, statement, c));
        rowsOfThis.rows.append(std::move(row));
    }
    // Anything but DONE after the last ROW is an engine error, such as a constraint failure.
    if (rc != sqlcipher::DONE)
        fail(api, db);
    if (rowsOfThis.hasRows) {
        result.hasRows = true;
        result.fieldNames = std::move(rowsOfThis.fieldNames);
        result.rows = std::move(rowsOfThis.rows);
    } else {
        // Only statements without columns set rowsAffected, so after "INSERT ...; SELECT ..." it
        // holds the insert's count.
        result.rowsAffected = api.changes(db);
    }
}

} // namespace

StatementResult runStatements(TUniConnection &connection, const SqlStatement &statement)
{
    const sqlcipher::Api *api = sqlcipher::api();
    sqlite3 *db = connection.handle(); // throws when the engine or the file is missing
    const QByteArray text = statement.sql.toUtf8();
    const char *rest = text.constData();
    const char *end = rest + text.size();
    // Index into statement.params shared by all statements of the text. For "A ?; B ? ?" with
    // three values, A takes value 0 and B takes values 1 and 2.
    qsizetype nextParam = 0;
    StatementResult result;
    while (rest < end) {
        sqlite3_stmt *raw = nullptr;
        const char *tail = nullptr;
        if (api->prepare_v2(db, rest, int(end - rest), &raw, &tail) != sqlcipher::OK) {
            // finalize accepts null, so this call is harmless whether or not the failed prepare
            // left a statement.
            api->finalize(raw);
            fail(*api, db);
        }
        StatementHandle prepared(raw);
        // tail points just past the prepared statement, so each pass advances through the text
        // until nothing remains.
        rest = tail;
        if (!raw)
            continue; // blanks or a comment after the last statement
        const int count = api->bind_parameter_count(raw);
        // Checked before binding, so missing values throw before this statement runs, though
        // earlier statements of the text have already run.
        if (nextParam + count > statement.params.size())
            throw DbError(QStringLiteral("The statement has more parameters than values."));
        for (int i = 1; i <= count; ++i)
            bindValue(*api, raw, i, statement.params.at(nextParam++));
        readRows(*api, db, raw, result);
    }
    // Values left over after the last statement also throw, but only after every statement has
    // run.
    if (nextParam != statement.params.size())
        throw DbError(QStringLiteral("The statement has fewer parameters than values."));
    return result;
}
