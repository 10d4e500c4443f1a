#pragma once
#include "wizardchrome.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QStackedWidget;
class TvoucherForm;
class WizardPages;

// 计提折旧: the depreciation wizard. Three pages (the accumulated-depreciation
// account, the voucher settings, a preview); only the account is read. 完成
// returns 1 and the caller builds the month's depreciation voucher in the
// editor with fillVoucher. The amounts are the scenario's fixed figures for
// the month, whatever the asset cards hold.
class TFixedAssetDepreciationForm : public QDialog, public WizardChrome
{
    Q_OBJECT

public:
    explicit TFixedAssetDepreciationForm(QWidget *parent = nullptr);

    // Every showing starts on the first page.
    void FormShow();
    // Fills the preview memo from the chosen account.
    void TabSheet3Show();
    // Writes the depreciation voucher into the editor (emptied first).
    void fillVoucher(TvoucherForm &editor) const;

    QStackedWidget *RzPageControl1 = nullptr;
    QComboBox *cbbVoucherSUB = nullptr;
    QComboBox *cbbVoucherType = nullptr;
    QLineEdit *edtVoucherFEXP = nullptr;
    QPlainTextEdit *mmopreview = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *accountPage();
    QWidget *settingsPage();
    QWidget *previewPage();

    WizardPages *pages_ = nullptr;
};
