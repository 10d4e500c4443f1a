/*
 * Pairs each config.txt file-name key with a pointer into names, for SetRecordDeftValue to fill;
 * the list must not outlive names.
 */
#include "cdsfilenamefields.h"

RecordFields cdsFileNameFields(TCDSFileName &names)
{
    return {
        {QStringLiteral("AccountingCDS"), &names.AccountingCDS},
        {QStringLiteral("LoginCDS"), &names.LoginCDS},
        {QStringLiteral("UserNameCDS"), &names.UserNameCDS},
        {QStringLiteral("UserManagerCDS"), &names.UserManagerCDS},
        {QStringLiteral("DepartmentCDS"), &names.DepartmentCDS},
        {QStringLiteral("VoucherCDS"), &names.VoucherCDS},
    };
}
