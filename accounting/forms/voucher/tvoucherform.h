#pragma once
#include "paymentrec.h"

#include <QDate>
#include <QDialog>
#include <array>
#include <vector>

class LedgerGrid;
class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class TDM;

// The record-voucher editor "编辑-记账凭证". The learner (or a voucher wizard,
// before showing it) fills the header and the ledger grid; 确定 replaces the
// whole content of VoucherCDS with the voucher on screen, one row per line
// with an account or an amount (the first of them the voucher's header row),
// and saves it to VoucherCDS.cds in the program folder. A voucher whose debits
// and credits differ is refused, and the editor stays open. The voucher
// manager shows it in edit mode, where 确定 writes nothing and 作废 marks the
// shown voucher void. Moving to a line with no summary puts the summary of
// the line above into it, as the learner usually wants one summary for the
// whole voucher; it can be typed over.
//
// There is one editor for the run (instance()); it keeps the voucher it last
// stored between showings: 放弃 puts back what was shown when it was stored.
class TvoucherForm : public QDialog
{
    Q_OBJECT

public:
    static constexpr int EntryLines = 9;

    TvoucherForm(TDM *DM, QWidget *parent = nullptr);
    ~TvoucherForm() override;

    // The run's editor, created on first use with the given data module and
    // owner; later calls return the same editor.
    static TvoucherForm *instance(TDM *DM, QWidget *owner);

    // Handlers, named after component and event.
    void LedgerGrid1Click();
    void ComboBox1Change();
    void Panel4Exit();
    void btnOKClick();
    void btnCancelClick();
    void btnZuoFeiClick();
    // Escape and the close box leave like 放弃.
    void reject() override;

    // Header.
    QComboBox *cbbFGROUP = nullptr;
    QLineEdit *edtFNUM = nullptr;
    QDateEdit *dtpFDATE = nullptr;
    QSpinBox *nedtFSERIALNO = nullptr;
    QLineEdit *RzEdit2 = nullptr;
    // Entry lines and the account list over the account cell.
    LedgerGrid *LedgerGrid1 = nullptr;
    QComboBox *ComboBox1 = nullptr;
    // Auxiliary data of the current line.
    QFrame *Panel4 = nullptr;
    QLabel *RzLabel13 = nullptr;
    QComboBox *ComboBox2 = nullptr;
    QLabel *RzLabel14 = nullptr;
    QComboBox *ComboBox3 = nullptr;
    // Void stamp and buttons.
    QLabel *imgZuoFei = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnCancel = nullptr;
    QPushButton *btnZuoFei = nullptr;

    // True while the voucher manager shows a stored voucher: 确定 writes nothing.
    bool ineditmode = false;
    // Set by 作废; read and reset by the voucher manager.
    bool SetFINVALID = false;
    // Auxiliary data by grid line: element r-1 belongs to line r.
    std::array<PAYMENTREC, EntryLines> paymentRecs;

private:
    QMetaObject::Connection focusWatch_;
    struct VoucherLine;
    // What the editor showed when its voucher was last stored (or when it was
    // made): 放弃 puts it back, so the editor always opens on what is stored.
    struct Shown {
        QString group;
        QString number;
        QDate date;
        int attachments = 0;
        QString source;
        std::array<std::array<QString, 4>, EntryLines> cells;
        std::array<PAYMENTREC, EntryLines> paymentRecs;
    };
    Shown stored_;

    void buildHeader();
    void buildGrid();
    void buildAccountList();
    void buildAuxiliaryPanel();
    void buildFooter();
    void layOut();
    void onFocusChanged(QWidget *old, QWidget *now);
    // A line moved to with no summary takes the summary of the line above.
    void carrySummaryDown(int row);
    Shown shown() const;
    void showAgain(const Shown &shown);
    // Leaving with 放弃, the Escape key or the close box.
    void abandon();
    void showAuxiliaryPanel();
    // The filled entry lines, each amount converted; false (with the learner
    // told which cell is wrong) when an amount is not a number.
    bool collectLines(std::vector<VoucherLine> &lines);
    static bool balanced(const std::vector<VoucherLine> &lines);
    void storeVoucher(const std::vector<VoucherLine> &lines);
    void appendVoucherRow(const VoucherLine &line, bool header);

    TDM *DM_;
};
