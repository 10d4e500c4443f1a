#pragma once
#include <QDialog>

class ClientDataSet;
class FixedAssetCardPages;
class QPushButton;
class TDM;

// 固定资产减少: the reduction card. The asset is chosen by its number; 确认
// returns 1 and records how and when the chosen asset was reduced. The card
// shows an asset only while one is chosen, and 确认 without one says so and
// keeps the card open.
class TReduceFixedAssetForm : public QDialog
{
    Q_OBJECT
public:
    TReduceFixedAssetForm(TDM *DM, QWidget *parent);

    // Lists the numbers of the assets that can be reduced; no asset is chosen,
    // so the card shows none.
    void FormShow();
    // Writes 减少方式 and 减少日期 into the chosen asset; nothing without one.
    void storeReduction();
    void done(int result) override;

    FixedAssetCardPages *card;
    QPushButton *btnOK;
    QPushButton *btnCancel;

private:
    void RzComboBox1Change();
    // The card's boxes filled from the current asset row, or emptied when
    // assets is null.
    void showAsset(ClientDataSet *assets);

    TDM *DM_;
    QString chosenAssetNo_;
};
