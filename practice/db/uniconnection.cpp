#include "uniconnection.h"
#include "dberror.h"
#include "sqlcipherapi.h"

#include <QFile>
#include <QFileInfo>

namespace {

const sqlcipher::Api &engine()
{
    const sqlcipher::Api *api = sqlcipher::api();
    if (!api)
        throw DbError(QStringLiteral("The SQLite library with its encryption codec cannot be loaded: ")
                      + sqlcipher::loadError());
    return *api;
}

} // namespace

TUniConnection::~TUniConnection()
{
    close();
}

void TUniConnection::open()
{
    waitForOpening();
    openNow();
}

void TUniConnection::openInBackground()
{
    if (db_ || opening_.valid())
        return;
    opening_ = std::async(std::launch::async, [this] { openNow(); });
}

void TUniConnection::takeOver(TUniConnection &other)
{
    close();
    other.waitForOpening();
    database_ = other.database_;
    key_ = other.key_;
    createIfMissing_ = other.createIfMissing_;
    std::swap(db_, other.db_);
}

// A failed opening is not reported here: the caller's own open() meets the
// same failure again and throws it on its own thread.
void TUniConnection::waitForOpening()
{
    if (!opening_.valid())
        return;
    try {
        opening_.get();
    } catch (const DbError &) {
    }
}

// Runs on the worker thread when opening in the background, so it touches
// nothing but this connection's own members and the thread-safe engine.
void TUniConnection::openNow()
{
    if (db_)
        return;
    const sqlcipher::Api &api = engine();
    if (database_.isEmpty())
        throw DbError(QStringLiteral("No database file is set."));
    if (!createIfMissing_ && !QFile::exists(database_))
        throw DbError(QStringLiteral("The database file %1 does not exist.").arg(database_));
    int flags = sqlcipher::OPEN_READWRITE | sqlcipher::OPEN_FULLMUTEX;
    if (createIfMissing_)
        flags |= sqlcipher::OPEN_CREATE;
    sqlite3 *db = nullptr;
    const int rc = api.open_v2(QFile::encodeName(database_).constData(), &db, flags, nullptr);
    if (rc != sqlcipher::OK) {
        const QString message = db ? QString::fromUtf8(api.errmsg(db)) : QStringLiteral("out of memory");
        const int code = db ? api.extended_errcode(db) : rc;
        api.close_v2(db);
        throw DbError(QStringLiteral("Cannot open %1: %2").arg(database_, message), code);
    }
    db_ = db;
    try {
        if (!key_.isEmpty()) {
            const QByteArray key = key_.toUtf8();
            if (api.key(db_, key.constData(), int(key.size())) != sqlcipher::OK)
                throw DbError(QString::fromUtf8(api.errmsg(db_)), api.extended_errcode(db_));
        }
        api.busy_timeout(db_, 5000);
        // Every page read from an encrypted bank is decrypted; the default
        // cache (2 MiB) is smaller than a large bank's working set, so listing
        // a subject would decrypt the same pages again on every query. 64 MiB
        // (a negative size is in KiB) holds it and bounds what it can cost.
        execute(db_, "PRAGMA cache_size = -65536");
        // The codec reads nothing until a page is needed: read one now, so that
        // a wrong key or a file that is no database fails the connect.
        const qint64 tables = execute(db_, "SELECT count(*) FROM sqlite_master");
        if (!createIfMissing_)
            checkWhole(tables);
    } catch (...) {
        closeHandle();
        throw;
    }
}

// What a failed copy or a full disk leaves behind opens like a database: an
// empty file reads as one without tables, and a file cut short reads well
// until the first missing page. Both fail the connect instead, where the
// program says which file is damaged, not at some later statement.
void TUniConnection::checkWhole(qint64 tables)
{
    const int corrupt = 11;
    if (tables == 0)
        throw DbError(QStringLiteral("The database file %1 holds no tables.").arg(database_), corrupt);
    const qint64 pages = execute(db_, "PRAGMA page_count");
    const qint64 pageSize = execute(db_, "PRAGMA page_size");
    if (pages * pageSize > QFileInfo(database_).size())
        throw DbError(QStringLiteral("The database file %1 is shorter than its %2 pages.").arg(database_).arg(pages),
                      corrupt);
}

void TUniConnection::close()
{
    waitForOpening();
    closeHandle();
}

void TUniConnection::closeHandle()
{
    if (!db_)
        return;
    sqlcipher::api()->close_v2(db_);
    db_ = nullptr;
}

sqlite3 *TUniConnection::handle()
{
    open();
    return db_;
}

void TUniConnection::executeDirect(const char *sql)
{
    execute(handle(), sql);
}

qint64 TUniConnection::execute(sqlite3 *db, const char *sql)
{
    const sqlcipher::Api &api = engine();
    sqlite3_stmt *statement = nullptr;
    if (api.prepare_v2(db, sql, -1, &statement, nullptr) != sqlcipher::OK) {
        api.finalize(statement);
        throw DbError(QString::fromUtf8(api.errmsg(db)), api.extended_errcode(db));
    }
    qint64 first = 0;
    int rc = api.step(statement);
    if (rc == sqlcipher::ROW && api.column_count(statement) > 0)
        first = api.column_int64(statement, 0);
    while (rc == sqlcipher::ROW)
        rc = api.step(statement);
    api.finalize(statement);
    if (rc != sqlcipher::DONE)
        throw DbError(QString::fromUtf8(api.errmsg(db)), api.extended_errcode(db));
    return first;
}

void TUniConnection::startTransaction()
{
    executeDirect("BEGIN");
}

void TUniConnection::commit()
{
    executeDirect("COMMIT");
}

void TUniConnection::rollback()
{
    if (inTransaction())
        executeDirect("ROLLBACK");
}

bool TUniConnection::inTransaction() const
{
    return db_ && sqlcipher::api()->get_autocommit(db_) == 0;
}
