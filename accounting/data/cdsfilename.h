#pragma once
#include <QString>

// The data files a question names in its config.txt, each replacing the
// initial data of the data-module dataset of the same name; empty keeps it.
struct TCDSFileName {
    QString AccountingCDS;
    QString LoginCDS; // read with the others, never used
    QString UserNameCDS;
    QString UserManagerCDS;
    QString DepartmentCDS;
    QString VoucherCDS;
};
