#pragma once
#include <QString>
#include <cstdint>

struct sqlite3;
struct sqlite3_stmt;

// The few SQLCipher entry points the database layer uses, behind one table.
// The program loads libsqlcipher.so.0 by name at run time with its own symbol
// scope: Qt WebEngine pulls in the system SQLite, whose symbols have the same
// names. The sanitizer build links SQLCipher directly instead.
namespace sqlcipher {

using Destructor = void (*)(void *);

struct Api
{
    int (*open_v2)(const char *, sqlite3 **, int, const char *);
    int (*close_v2)(sqlite3 *);
    int (*key)(sqlite3 *, const void *, int);
    const char *(*errmsg)(sqlite3 *);
    int (*extended_errcode)(sqlite3 *);
    int (*busy_timeout)(sqlite3 *, int);
    int (*changes)(sqlite3 *);
    int (*get_autocommit)(sqlite3 *);
    int (*prepare_v2)(sqlite3 *, const char *, int, sqlite3_stmt **, const char **);
    int (*step)(sqlite3_stmt *);
    int (*finalize)(sqlite3_stmt *);
    int (*bind_parameter_count)(sqlite3_stmt *);
    int (*bind_null)(sqlite3_stmt *, int);
    int (*bind_int64)(sqlite3_stmt *, int, long long);
    int (*bind_double)(sqlite3_stmt *, int, double);
    int (*bind_text)(sqlite3_stmt *, int, const char *, int, Destructor);
    int (*bind_blob)(sqlite3_stmt *, int, const void *, int, Destructor);
    int (*column_count)(sqlite3_stmt *);
    const char *(*column_name)(sqlite3_stmt *, int);
    int (*column_type)(sqlite3_stmt *, int);
    long long (*column_int64)(sqlite3_stmt *, int);
    double (*column_double)(sqlite3_stmt *, int);
    const unsigned char *(*column_text)(sqlite3_stmt *, int);
    const void *(*column_blob)(sqlite3_stmt *, int);
    int (*column_bytes)(sqlite3_stmt *, int);
};

// The loaded table, or nullptr when the library or its codec is missing
// (loadError() then says why). Loaded once, on first use.
const Api *api();
QString loadError();

// Result and type codes of the C interface that the layer needs.
enum : int {
    OK = 0,
    ROW = 100,
    DONE = 101,
    OPEN_READWRITE = 0x02,
    OPEN_CREATE = 0x04,
    OPEN_FULLMUTEX = 0x10000,
    TYPE_INTEGER = 1,
    TYPE_FLOAT = 2,
    TYPE_TEXT = 3,
    TYPE_BLOB = 4,
    TYPE_NULL = 5,
};

// SQLITE_TRANSIENT: the library copies bound text and blobs.
inline Destructor transient()
{
    return reinterpret_cast<Destructor>(static_cast<std::intptr_t>(-1));
}

} // namespace sqlcipher
