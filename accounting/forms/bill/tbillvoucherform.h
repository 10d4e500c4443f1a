#pragma once
#include "billkind.h"
#include "wizardchrome.h"

#include <QDialog>

class DataSetTableModel;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QStackedWidget;
class QTableView;
class TDM;
class TvoucherForm;
class WizardPages;

// The bill-voucher wizard, "应付凭证" (TCreditCDSVoucherForm) or "应收凭证"
// (TDebitVoucherForm): three pages (the bills, the voucher settings, a
// preview of the voucher); only the summary typed on page 2 is read. On 完成 the caller
// fills the voucher editor with fillVoucher. While the wizard shows, the bill
// dataset shows header rows only; closing it switches the filter off.
class TBillVoucherForm : public QDialog, public WizardChrome
{
    Q_OBJECT

public:
    TBillVoucherForm(TDM *DM, const BillKind &kind, QWidget *parent = nullptr);

    // Every row of the bill dataset becomes a line on its side, then one
    // balancing line on the bill kind's account; the header says where the
    // voucher comes from and carries the login date.
    void fillVoucher(TvoucherForm &editor);
    // The preview page: the voucher fillVoucher would build, read-only.
    void TabSheet3Show();

    void done(int result) override;

    QStackedWidget *pages = nullptr;
    QTableView *billGrid = nullptr;
    QComboBox *cbbVoucherType = nullptr;
    QLineEdit *edtVoucherFEXP = nullptr;
    QPlainTextEdit *mmopreview = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    // One voucher line: its side, account and amount text.
    struct Line
    {
        bool debit;
        QString account;
        QString amount;
    };
    // Every row of the bill dataset as a line on its side, then the line that
    // balances them on the bill kind's account.
    QList<Line> voucherLines() const;
    QWidget *billPage();
    QWidget *settingsPage();
    QWidget *previewPage();

    TDM *DM_;
    const BillKind &kind_;
    WizardPages *navigation_ = nullptr;
};
