#pragma once
#include <QDate>
#include <QString>

class TDM;

// The operator logged in and the login date, as the bill forms stamp them:
// read from the current row of LoginAccountCDS, empty when nobody is logged in.
namespace loginaccount {

QString name(TDM &DM);
QDate date(TDM &DM);

} // namespace loginaccount
