#pragma once
#include "wizardchrome.h"

#include <QDialog>
#include <QList>

class QAbstractButton;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QTableView;
class QTreeWidget;
class TDM;
class TvoucherForm;
class WizardPages;

// The wage-voucher wizard "工资凭证向导": four pages (the wage sheet, the
// accrual formula, the credit and debit accounts, the summary with a
// preview). The formula is text built from the sheet's item names and the
// operator captions; it is compared, never evaluated: only the formula that
// is exactly the sheet's 实发合计 books the amount. On 完成 the caller fills
// the voucher editor with fillVoucher and shows it.
class TWageSheetVoucherForm : public QDialog, public WizardChrome
{
    Q_OBJECT

public:
    TWageSheetVoucherForm(TDM *DM, QWidget *parent = nullptr);

    // Page 2 on show: the item list of the current sheet.
    void TabSheet2Show();
    // Page 3 on show: the one staff-kind row of the account list.
    void TabSheet3Show();
    // Page 4 on show: the preview, and the sheet's name as the summary until
    // the learner types one.
    void TabSheet4Show();
    void lstWitemDblClick();
    // The operator buttons: the button's caption appended to the formula.
    void RzButton1Click(QAbstractButton *button);
    // 公式清除.
    void RzBitBtn3Click();

    // The voucher "工资结转": line 1 the credit account, line 2 the debit
    // account, both with the summary; the amounts only when the formula is
    // exactly the sheet's 实发合计.
    void fillVoucher(TvoucherForm &editor);

    // The pages, in order TabSheet1 .. TabSheet4.
    QStackedWidget *RzPageControl1 = nullptr;
    // TabSheet1: the sheet.
    QLineEdit *edtYear = nullptr;
    QComboBox *cbbPeriod = nullptr;
    QTableView *sheetGrid = nullptr;
    // TabSheet2: the formula.
    QPlainTextEdit *mmo1 = nullptr;
    QListWidget *lstWitem = nullptr;
    QPushButton *btnCheckFormula = nullptr;
    QPushButton *RzBitBtn3 = nullptr;
    QList<QPushButton *> operatorButtons;
    // TabSheet3: the accounts.
    QComboBox *cbbCredit = nullptr;
    QComboBox *cbbDebit = nullptr;
    QTreeWidget *ListView1 = nullptr;
    // TabSheet4: the summary and the preview.
    QComboBox *cbbVoucherType = nullptr;
    QLineEdit *edtEXP = nullptr;
    QPlainTextEdit *mmopreview = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *sheetPage();
    QWidget *formulaPage();
    QWidget *accountPage();
    QWidget *summaryPage();
    QComboBox *accountBox(QWidget *parent);
    void onPageShown(int index);
    // WageSheetName of the current wage sheet ("" without one).
    QString sheetName() const;
    // Whether the formula is exactly the current sheet's 实发合计.
    bool formulaMatches() const;
    void appendToFormula(const QString &piece);

    TDM *DM_;
    WizardPages *navigation_ = nullptr;
    // Whether the learner has typed into the summary box.
    bool summaryTyped_ = false;
};
