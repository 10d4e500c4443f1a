#pragma once
#include "recordfield.h"

// The data files of the question (from config.txt) whose data packets replace
// the initial data of the data module's dataset of the same name; an empty
// value keeps the initial data.
struct TCDSFileName
{
    QString AccountingCDS;
    QString LoginCDS;
    QString UserNameCDS;
    QString UserManagerCDS;
    QString DepartmentCDS;
    QString VoucherCDS;

    RecordFields fields();
};
