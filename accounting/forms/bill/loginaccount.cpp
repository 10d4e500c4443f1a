/*
 * Reads the logged-in operator's name and login date from the current row of LoginAccountCDS. Both
 * give an empty value when that dataset is missing, closed or empty.
 */
#include "loginaccount.h"

#include "clientdataset.h"
#include "tdm.h"

namespace {

ClientDataSet *loginRow(TDM &DM)
{
    ClientDataSet *login = DM.LoginAccountCDS;
    return login && login->active() && !login->isEmpty() ? login : nullptr;
}

} // namespace

namespace loginaccount {

QString name(TDM &DM)
{
    ClientDataSet *login = loginRow(DM);
    return login ? login->fieldByName(QStringLiteral("loginname")).asString() : QString();
}

QDate date(TDM &DM)
{
    ClientDataSet *login = loginRow(DM);
    return login ? login->fieldByName(QStringLiteral("userloginDate")).asDate() : QDate();
}

} // namespace loginaccount
