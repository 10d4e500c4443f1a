#pragma once
#include <QDialog>

class FixedAssetCardPages;
class QPushButton;
class TDM;

// 固定资产减少: the reduction card. The asset is chosen by its number; 确认
// returns 1 and records how and when the chosen asset was reduced.
class TReduceFixedAssetForm : public QDialog
{
    Q_OBJECT
public:
    TReduceFixedAssetForm(TDM *DM, QWidget *parent);

    // Lists the numbers of the assets that can be reduced; no asset is chosen.
    void FormShow();
    // Writes 减少方式 and 减少日期 into the chosen asset; nothing without one.
    void storeReduction();

    FixedAssetCardPages *card;
    QPushButton *btnOK;
    QPushButton *btnCancel;

private:
    void RzComboBox1Change();

    TDM *DM_;
    QString chosenAssetNo_;
};
