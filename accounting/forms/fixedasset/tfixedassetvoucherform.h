#pragma once
#include "wizardchrome.h"

#include <QDialog>

class QComboBox;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QTableView;
class TDM;
class TvoucherForm;
class WizardPages;

// 固定资产凭证: the fixed-asset voucher wizard. Page 1 lists the asset changes
// to book (FixedAsset2VoucherCDS, its 选择 column a check box); the grid's
// current row is the change that is booked. Page 2 previews the voucher of a
// selected change. On 完成 the caller builds the voucher with fillVoucher and
// shows the editor.
class TFixedAssetVoucherForm : public QDialog, public WizardChrome
{
    Q_OBJECT

public:
    TFixedAssetVoucherForm(TDM *DM, QWidget *parent = nullptr);

    // The preview of the current change, when it is selected: a purchase or a
    // scrapping; nothing for any other change or an unselected row.
    void TabSheet2Show();
    // The current change's voucher, selected or not: 购入-增加 and 减少-报废
    // each have a template; any other change leaves the editor as it is.
    void fillVoucher(TvoucherForm &editor);

    QStackedWidget *pages = nullptr;
    QTableView *assetGrid = nullptr;
    QPushButton *btnSelectAll = nullptr;
    QPushButton *btnSelectNone = nullptr;
    QComboBox *cbbVoucherType = nullptr;
    QPlainTextEdit *mmopreview = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *assetPage();
    QWidget *previewPage();

    TDM *DM_;
    WizardPages *navigation_ = nullptr;
};
