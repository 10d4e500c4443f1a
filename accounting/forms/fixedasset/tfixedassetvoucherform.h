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
// (FixedAsset2VoucherCDS); the learner ticks the changes to book in its 选择
// column, the only column that takes input. Page 2 previews the voucher of the
// ticked changes. On 完成 the caller builds the voucher with fillVoucher and
// shows the editor.
class TFixedAssetVoucherForm : public QDialog, public WizardChrome
{
    Q_OBJECT

public:
    TFixedAssetVoucherForm(TDM *DM, QWidget *parent = nullptr);

    // The preview of the ticked changes that have a voucher: purchases and
    // scrappings; nothing for any other change or when nothing is ticked.
    void TabSheet2Show();
    // The voucher of the ticked changes: 购入-增加 and 减少-报废 each have a
    // template; other changes add nothing, and with nothing to book the
    // editor is left as it is.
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
