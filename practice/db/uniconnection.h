#pragma once
#include <QByteArray>
#include <QString>
#include <future>

struct sqlite3;

// One connection to an SQLCipher database file. The key is handed to the codec
// before the first page is read, and opening checks that the file can be read
// with it, so a wrong key fails here rather than at the first statement.
// Every failure throws DbError.
class TUniConnection
{
public:
    TUniConnection() = default;
    ~TUniConnection();
    TUniConnection(const TUniConnection &) = delete;
    TUniConnection &operator=(const TUniConnection &) = delete;

    // The database file (a native path). Takes effect at the next open.
    void setDatabase(const QString &fileName) { database_ = fileName; }
    const QString &database() const { return database_; }

    // The codec key; an empty key opens the file unencrypted.
    void setEncryptionKey(const QString &key) { key_ = key; }
    const QString &encryptionKey() const { return key_; }

    // Normally a missing file is an error; the question-bank builder creates one.
    void setCreateIfMissing(bool create) { createIfMissing_ = create; }

    void open();
    void close();
    bool connected() const { return db_ != nullptr; }

    // Opens on a worker thread, so that the codec's slow key derivation can
    // overlap other work. Until open(), close() or a takeOver() by another
    // connection, nothing may change or use this one; open() then waits for
    // the worker and, should it have failed, tries once more and throws.
    void openInBackground();

    // Takes over the file, key and handle of another connection once its
    // opening has finished; the other one is left closed.
    void takeOver(TUniConnection &other);

    // Transactions on this connection.
    void startTransaction();
    void commit();
    void rollback();
    bool inTransaction() const;

    // The engine handle; opens the connection first when it is closed, so that
    // a query connects with its first statement.
    sqlite3 *handle();

    // Runs one statement without parameters or results (transaction control).
    void executeDirect(const char *sql);

private:
    void openNow();
    void waitForOpening();
    void closeHandle();
    // Runs one statement; returns the first column of its first row, or 0.
    qint64 execute(sqlite3 *db, const char *sql);
    void checkWhole(qint64 tables);

    QString database_;
    QString key_;
    bool createIfMissing_ = false;
    sqlite3 *db_ = nullptr;
    std::future<void> opening_;
};
