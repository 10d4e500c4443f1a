/*
 * Fills one process-wide table of SQLCipher entry points, either from the directly linked library
 * or by resolving each symbol in libsqlcipher.so.0 at run time. loadedOnce() runs load() under
 * std::call_once, so concurrent first callers wait for a single load. api() then hands out the
 * table only if every entry was filled, and loadError() reports why not. A load that ends without
 * success is not repeated.
 */
#include "sqlcipherapi.h"

#include <mutex>

#ifdef TESVORA_SQLCIPHER_LINKED
#include <sqlcipher/sqlite3.h>
#else
#include <dlfcn.h>
#endif

namespace sqlcipher {
namespace {

// Outcome of the single load: ok becomes true only after every pointer in api is assigned, and
// error holds the loader's message or the first missing symbol.
struct Loaded
{
    Api api{};
    bool ok = false;
    QString error;
};

#ifdef TESVORA_SQLCIPHER_LINKED

void load(Loaded &loaded)
{
    Api &a = loaded.api;
    a.open_v2 = sqlite3_open_v2;
    a.close_v2 = sqlite3_close_v2;
    a.key = sqlite3_key;
    a.errmsg = sqlite3_errmsg;
    a.extended_errcode = sqlite3_extended_errcode;
    a.busy_timeout = sqlite3_busy_timeout;
    a.changes = sqlite3_changes;
    a.get_autocommit = sqlite3_get_autocommit;
    a.prepare_v2 = sqlite3_prepare_v2;
    a.step = sqlite3_step;
    a.finalize = sqlite3_finalize;
    a.bind_parameter_count = sqlite3_bind_parameter_count;
    a.bind_null = sqlite3_bind_null;
    a.bind_int64 = sqlite3_bind_int64;
    a.bind_double = sqlite3_bind_double;
    a.bind_text = sqlite3_bind_text;
    a.bind_blob = sqlite3_bind_blob;
    a.column_count = sqlite3_column_count;
    a.column_name = sqlite3_column_name;
    a.column_type = sqlite3_column_type;
    a.column_int64 = sqlite3_column_int64;
    a.column_double = sqlite3_column_double;
    a.column_text = sqlite3_column_text;
    a.column_blob = sqlite3_column_blob;
    a.column_bytes = sqlite3_column_bytes;
    loaded.ok = true;
}

#else

// Stores one symbol in its table slot. On failure it leaves target untouched and records the
// missing name, so the caller's && chain stops at the first gap and keeps that message.
template <typename Fn>
bool resolve(void *library, const char *name, Fn &target, QString &error)
{
    void *symbol = dlsym(library, name);
    if (!symbol) {
        error = QStringLiteral("libsqlcipher.so.0 lacks %1").arg(QLatin1String(name));
        return false;
    }
    target = reinterpret_cast<Fn>(symbol);
    return true;
}

void load(Loaded &loaded)
{
    // Our own symbol scope keeps SQLCipher's internal calls away from the
    // system SQLite that other libraries of the process may have loaded.
    void *library = dlopen("libsqlcipher.so.0", RTLD_NOW | RTLD_LOCAL | RTLD_DEEPBIND);
    // When dlopen fails, ok stays false and dlerror() supplies the loader's reason, such as a file
    // that cannot be found.
    if (!library) {
        loaded.error = QString::fromLocal8Bit(dlerror());
        return;
    }
    Api &a = loaded.api;
    QString &e = loaded.error;
    // Short-circuit && resolves the names in order and stops at the first failure, so ok is true
    // only when all 25 symbols are found.
    loaded.ok = resolve(library, "sqlite3_open_v2", a.open_v2, e)
        && resolve(library, "sqlite3_close_v2", a.close_v2, e)
        && resolve(library, "sqlite3_key", a.key, e)
        && resolve(library, "sqlite3_errmsg", a.errmsg, e)
        && resolve(library, "sqlite3_extended_errcode", a.extended_errcode, e)
        && resolve(library, "sqlite3_busy_timeout", a.busy_timeout, e)
        && resolve(library, "sqlite3_changes", a.changes, e)
        && resolve(library, "sqlite3_get_autocommit", a.get_autocommit, e)
        && resolve(library, "sqlite3_prepare_v2", a.prepare_v2, e)
        && resolve(library, "sqlite3_step", a.step, e)
        && resolve(library, "sqlite3_finalize", a.finalize, e)
        && resolve(library, "sqlite3_bind_parameter_count", a.bind_parameter_count, e)
        && resolve(library, "sqlite3_bind_null", a.bind_null, e)
        && resolve(library, "sqlite3_bind_int64", a.bind_int64, e)
        && resolve(library, "sqlite3_bind_double", a.bind_double, e)
        && resolve(library, "sqlite3_bind_text", a.bind_text, e)
        && resolve(library, "sqlite3_bind_blob", a.bind_blob, e)
        && resolve(library, "sqlite3_column_count", a.column_count, e)
        && resolve(library, "sqlite3_column_name", a.column_name, e)
        && resolve(library, "sqlite3_column_type", a.column_type, e)
        && resolve(library, "sqlite3_column_int64", a.column_int64, e)
        && resolve(library, "sqlite3_column_double", a.column_double, e)
        && resolve(library, "sqlite3_column_text", a.column_text, e)
        && resolve(library, "sqlite3_column_blob", a.column_blob, e)
        && resolve(library, "sqlite3_column_bytes", a.column_bytes, e);
    // The library stays loaded for the life of the process.
}

#endif

Loaded &loadedOnce()
{
    // Function-local statics are initialised on the first call and live until exit, so the pointer
    // api() returns stays valid for the whole run.
    static Loaded loaded;
    static std::once_flag once;
    // A second thread arriving during the load blocks until it returns; a load that returned with
    // ok false is not attempted again.
    std::call_once(once, [] { load(loaded); });
    return loaded;
}

} // namespace

const Api *api()
{
    Loaded &loaded = loadedOnce();
    // Callers get nullptr rather than a partly filled table, so they test one pointer before using
    // any entry.
    return loaded.ok ? &loaded.api : nullptr;
}

QString loadError()
{
    // Also triggers the load, so it may be called before api(); it is empty when loading
    // succeeded.
    return loadedOnce().error;
}

} // namespace sqlcipher
