#pragma once
#include <QString>
#include <QStringList>

class ClientDataSet;
class TDM;

// What tells the two kinds of bill apart. Payable bills (应付贷项, CreditCDS)
// and receivable bills (应收借项, DebitCDS) share their entry dialog, list and
// voucher wizard; only these texts, the dataset and the voucher's sides differ.
struct BillKind {
    bool receivable = false;
    QString billType;         // the bill type text, also the entry dialog's caption
    QString accountLabel;     // label of the bill's own account
    QStringList companies;    // the company box
    QString listCaption;      // the bill list
    QString voucherCaption;   // the voucher wizard
    QString balancingAccount; // the voucher line that balances the bill lines
    QString voucherSource;    // the voucher's source text
    QString saveFile;         // the file the bill is written to on 确定, "" for none

    ClientDataSet *dataSet(TDM &DM) const;
    // Filters the bill dataset to one row per bill, its header row (FMain).
    void showHeaderRowsOnly(TDM &DM) const;

    static const BillKind &payableKind();
    static const BillKind &receivableKind();
};
