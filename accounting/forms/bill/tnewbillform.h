#pragma once
#include "billkind.h"

#include <QDialog>
#include <vector>

class ClientDataSet;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPushButton;
class TOneAmountLedgerGrid;

// The bill entry dialog, "应付贷项" for a supplier's bill (TNewCreditForm) and
// "应收借项" for a bill to a customer (TNewDebitForm). 确定 checks every
// amount first; the caller then stores the bill with storeBill. The dialog
// keeps all its inputs, so the next bill starts from this one's texts.
class TNewBillForm : public QDialog
{
    Q_OBJECT

public:
    TNewBillForm(const BillKind &kind, QWidget *parent = nullptr);

    // Replaces the dataset's content with the bill on screen, one row per
    // filled line, the first stored row marked as the header row (FMain);
    // a receivable bill is then written to its file in the program folder.
    void storeBill(ClientDataSet &bills);

    // Handlers, named after component and event.
    void OneAmountLedgerGrid1Click();
    void ComboBox1Change();
    void RzComboBox3Change();
    void btnOKClick();

    QComboBox *RzComboBox3 = nullptr;
    QLineEdit *edtBillType = nullptr;
    QGroupBox *billPanel = nullptr;
    QLineEdit *edtTName = nullptr;
    QDateEdit *dtpPayDate = nullptr;
    QLineEdit *edtNo = nullptr;
    QComboBox *cbbCouse = nullptr;
    QComboBox *cbbPaymentClause = nullptr;
    QLineEdit *nedtStandardCoinSum = nullptr;
    TOneAmountLedgerGrid *OneAmountLedgerGrid1 = nullptr;
    QComboBox *ComboBox1 = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnCancel = nullptr;

private:
    struct BillLine {
        int row;
        QString summary;
        QString account;
        double amount;
    };

    void buildHeader();
    void buildBillFields();
    void buildGrid();
    void buildButtons();
    void layOut();
    // The filled lines with their amounts converted, and the bill total typed
    // above the grid; false (the learner told which entry is wrong) when an
    // amount is not a number.
    bool collectBill();
    void appendLine(ClientDataSet &bills, const BillLine &line, bool header);

    const BillKind &kind_;
    std::vector<BillLine> lines_;
    double standardCoinSum_ = 0;
};
