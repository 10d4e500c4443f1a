#include "dbctl.h"
#include "dbctrl.h"
#include "dberror.h"
#include "dbkeysetting.h"

#include "dialogs.h"
#include "gbk.h"
#include "paths.h"
#include "termination.h"

namespace {

TUniConnection &sharedConnection()
{
    if (!DbCtrlForm)
        throw DbError(QStringLiteral("The database form does not exist."));
    return DbCtrlForm->UniCtn;
}

} // namespace

void TdbCtl::reportDatabaseError()
{
    dialogs::messageBox(nullptr, QStringLiteral("数据库错误！"), QStringLiteral("提示"),
                        dialogs::MB_TOPMOST | dialogs::MB_ICONINFORMATION);
    termination::request();
}

void TdbCtl::exeSQL(TUniQuery &tempZQuery, const QString &sqlStr, const QVariantList &values)
{
    try {
        tempZQuery.close();
        tempZQuery.setSQL(sqlStr, values);
        tempZQuery.execute();
    } catch (const DbError &) {
        reportDatabaseError();
        return;
    }
    if (afterStatementForTesting)
        afterStatementForTesting(sqlStr);
}

void TdbCtl::exeSQL2(TUniQuery &tempQuery, const QString &sqlStr, const QVariantList &values)
{
    tempQuery.setSQL(sqlStr, values);
    tempQuery.execute();
    if (afterStatementForTesting)
        afterStatementForTesting(sqlStr);
}

bool TdbCtl::exeInTransaction(const std::function<void()> &work)
{
    try {
        TUniConnection &connection = sharedConnection();
        connection.startTransaction();
        try {
            work();
            connection.commit();
        } catch (...) {
            // Whatever stopped the work, half of it is never kept, and the
            // connection does not stay inside the transaction for the next
            // writer to commit by accident.
            connection.rollback();
            throw;
        }
        return true;
    } catch (const DbError &) {
        reportDatabaseError();
        return false;
    }
}

// Runs the statements on the script object in one transaction: all of them are
// kept or none. A failure rolls back, so the connection never stays inside the
// transaction, and reaches the caller.
namespace {
void runInOneTransaction(const SqlStatementList &statements)
{
    TUniConnection &connection = sharedConnection();
    DbCtrlForm->unscrpt1.setStatements(statements);
    connection.startTransaction();
    try {
        DbCtrlForm->unscrpt1.execute();
        connection.commit();
    } catch (...) {
        connection.rollback();
        throw;
    }
}
} // namespace

void TdbCtl::exeSQLList(const SqlStatementList &liststr)
{
    try {
        runInOneTransaction(liststr);
    } catch (const DbError &) {
        reportDatabaseError();
    }
}

void TdbCtl::exeSilentUpata(const QStringList &sqlList, const QString &version)
{
    SqlStatementList statements;
    for (const QString &line : sqlList)
        statements.append(SqlStatement{line, {}});
    statements.append(SqlStatement{QStringLiteral("update Exam_User set version=?"),
                                   {QString::fromLatin1(gbk::encode(version).toBase64())}});
    runInOneTransaction(statements);
}

QString TdbCtl::getValue(TUniQuery &tempQuery, const QString &sqlStr, const QString &field,
                         const QVariantList &values)
{
    exeSQL(tempQuery, sqlStr, values);
    if (!tempQuery.active())
        return QStringLiteral("0");
    try {
        if (tempQuery.fieldIsNull(field))
            return QStringLiteral("0");
        return tempQuery.fieldAsString(field);
    } catch (const DbError &) {
        // A field the statement does not return is a fault in the statement.
        reportDatabaseError();
        return QStringLiteral("0");
    }
}

QString TdbCtl::getFieldValue(TUniQuery &tempZQuery, const QString &sqlStr, const QString &field,
                              const QVariantList &values)
{
    try {
        tempZQuery.close();
        tempZQuery.setSQL(sqlStr, values);
        tempZQuery.execute();
        if (!tempZQuery.active())
            return QStringLiteral("NoField");
        tempZQuery.first();
        return tempZQuery.fieldAsString(field);
    } catch (const DbError &) {
        return QStringLiteral("NoField");
    }
}

QString TdbCtl::getKm()
{
    TUniQuery query(&sharedConnection());
    return getValue(query, QStringLiteral("select km from Exam_User"), QStringLiteral("km"));
}

QString TdbCtl::getVersion()
{
    TUniQuery query(&sharedConnection());
    return getValue(query, QStringLiteral("select version from Exam_User"), QStringLiteral("version"));
}

std::unique_ptr<TUniConnection> TdbCtl::getNewUniConnection()
{
    TUniConnection &shared = sharedConnection();
    auto connection = std::make_unique<TUniConnection>();
    connection->setDatabase(shared.database());
    if (DbCtrlForm->needps) {
        const auto setting = DbKeySetting::read(winpath::inProgramFolder(QStringLiteral("config.ini")));
        // Without the setting the key stays empty and the first statement fails.
        if (setting)
            connection->setEncryptionKey(setting->deriveKey());
    }
    return connection;
}
