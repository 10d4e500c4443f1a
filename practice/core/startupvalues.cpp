/*
 * Loads two start-up values from the Exam_User table into globals, each through its own query on
 * the database form's connection: GroupNo as read, and km Base64-decoded and then converted from
 * GBK bytes.
 */
#include "startupvalues.h"

#include "dbctl.h"
#include "dbctrl.h"
#include "gbk.h"

QString softKm;
QString softGroupNo;

namespace {

QString userColumn(const QString &column)
{
    TUniQuery query(DbCtrlForm ? &DbCtrlForm->UniCtn : nullptr);
    return TdbCtl::getFieldValue(query, QStringLiteral("select ") + column + QStringLiteral(" from ")
                                            + QStringLiteral("Exam_User"),
                                 column);
}

} // namespace

void readStartupValues()
{
    softGroupNo = userColumn(QStringLiteral("GroupNo"));
    softKm = gbk::decode(QByteArray::fromBase64(userColumn(QStringLiteral("km")).toLatin1()));
}
