/*
 * Pairs the six config.txt file-name keys with this record's fields; the pointers last only as
 * long as the record.
 */
#include "tcdsfilename.h"

RecordFields TCDSFileName::fields()
{
    return {
        {QStringLiteral("AccountingCDS"), &AccountingCDS},
        {QStringLiteral("LoginCDS"), &LoginCDS},
        {QStringLiteral("UserNameCDS"), &UserNameCDS},
        {QStringLiteral("UserManagerCDS"), &UserManagerCDS},
        {QStringLiteral("DepartmentCDS"), &DepartmentCDS},
        {QStringLiteral("VoucherCDS"), &VoucherCDS},
    };
}
