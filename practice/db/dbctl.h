#pragma once
#include "dberror.h"
#include "sqlstatement.h"
#include "uniconnection.h"
#include "uniquery.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <memory>

// Database access on the shared connection of DbCtrlForm, with the program's
// fixed error behaviour. Outside values go in `values`, bound to the "?"
// parameters of the statement in order.
class TdbCtl
{
public:
    // Runs sqlStr on the query (a select leaves it open on its rows). On any
    // failure the learner is told (reportDatabaseError) and, unless the disk
    // was full, the application is asked to terminate; the caller goes on
    // with the query closed.
    static void exeSQL(TUniQuery &tempZQuery, const QString &sqlStr, const QVariantList &values = {});

    // The same without the message: failures throw DbError to the caller.
    static void exeSQL2(TUniQuery &tempQuery, const QString &sqlStr, const QVariantList &values = {});

    // Every statement in one transaction; on a failure nothing is kept and
    // the failure is reported as by exeSQL.
    static void exeSQLList(const SqlStatementList &liststr);

    // Runs work, whose statements go through exeSQL2, in one transaction: what
    // it writes is kept whole, or none of it. A DbError gets the message and
    // termination of exeSQL; any other exception is thrown on after the
    // rollback. Returns whether it was kept.
    static bool exeInTransaction(const std::function<void()> &work);

    // The update service's statements, run as they are, and the storing of the
    // new version, in one transaction; on a failure it is rolled back and the
    // DbError is thrown again.
    static void exeSilentUpata(const QStringList &sqlList, const QString &version);

    // exeSQL, then the field of the current row as text; "0" for a null value
    // or no row.
    static QString getValue(TUniQuery &tempQuery, const QString &sqlStr, const QString &field,
                            const QVariantList &values = {});

    // The field of the first row as text ("" for null or no row); "NoField" on
    // any failure. Never shows a message.
    static QString getFieldValue(TUniQuery &tempZQuery, const QString &sqlStr, const QString &field,
                                 const QVariantList &values = {});

    // Base64 texts of Exam_User, not decoded.
    static QString getKm();
    static QString getVersion();

    // A second, not yet connected connection to the same file with the same
    // key; it connects when a query on it first runs. The caller owns it.
    static std::unique_ptr<TUniConnection> getNewUniConnection();

    // Test seam: run after each statement of exeSQL and exeSQL2 (a fault can
    // be made to happen between two writes).
    static inline std::function<void(const QString &sqlStr)> afterStatementForTesting;

    // What the learner is told of a failure of the question database: what
    // went wrong with which file, and what to do about it.
    static QString learnerMessage(const DbError &error);

    // Shows learnerMessage and asks the application to terminate, except when
    // the disk was full: then nothing was written and the program goes on.
    // Returns whether termination was asked for.
    static bool reportDatabaseError(const DbError &error);

    // For the pages that go on after a failed statement: the learner is told
    // in Chinese what failed and what to do; a damaged file or a full disk is
    // reported as by reportDatabaseError.
    static void reportAndGoOn(const DbError &error);
};
