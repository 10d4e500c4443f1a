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

QString TdbCtl::learnerMessage(const DbError &error)
{
    const QString file = DbCtrlForm ? DbCtrlForm->UniCtn.database() : TDbCtrlForm::databaseFileName();
    if (error.diskFull())
        return QStringLiteral("磁盘空间不足，数据未能保存。\n请清理磁盘空间（或删除不需要的文件）后再试一次。");
    if (error.damaged())
        return QStringLiteral("数据库错误！数据库文件“%1”已损坏，无法继续使用，程序即将退出。\n"
                              "请重新启动程序，在菜单中选择“数据还原”恢复一个备份。")
            .arg(file);
    return QStringLiteral("数据库错误！读写数据库文件“%1”失败，程序即将退出。\n"
                          "请重新启动程序；如果仍然出错，请在菜单中选择“数据还原”恢复一个备份。")
        .arg(file);
}

void TdbCtl::reportAndGoOn(const DbError &error)
{
    // A damaged file cannot be worked on: it ends the program as anywhere else.
    if (error.damaged() || error.diskFull()) {
        reportDatabaseError(error);
        return;
    }
    const QString file = DbCtrlForm ? DbCtrlForm->UniCtn.database() : TDbCtrlForm::databaseFileName();
    dialogs::showMessage(QStringLiteral("数据库错误！读写数据库文件“%1”失败。\n"
                                        "请再试一次；如果仍然出错，请重新启动程序，或在菜单中选择“数据还原”恢复一个备份。")
                             .arg(file));
}

bool TdbCtl::reportDatabaseError(const DbError &error)
{
    dialogs::messageBox(nullptr, learnerMessage(error), QStringLiteral("提示"),
                        dialogs::MB_TOPMOST | dialogs::MB_ICONINFORMATION);
    // Nothing was written when the disk was full: the program and whatever
    // the learner has on screen stay, to be stored again once there is room.
    if (error.diskFull())
        return false;
    termination::request();
    return true;
}

void TdbCtl::exeSQL(TUniQuery &tempZQuery, const QString &sqlStr, const QVariantList &values)
{
    try {
        tempZQuery.close();
        tempZQuery.setSQL(sqlStr, values);
        tempZQuery.execute();
    } catch (const DbError &error) {
        reportDatabaseError(error);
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
    } catch (const DbError &error) {
        reportDatabaseError(error);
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
    } catch (const DbError &error) {
        reportDatabaseError(error);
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
    } catch (const DbError &error) {
        // A field the statement does not return is a fault in the statement.
        reportDatabaseError(error);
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
