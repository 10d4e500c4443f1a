#pragma once
#include <QDialog>
#include <QVariant>

class FixedAssetCardPages;
class QPushButton;
class TDM;

// 固定资产增加: the new-asset card. 确认 stores the card and returns 1; a
// card that cannot be stored (an amount refused, a value the data cannot
// take) stays open with the reason. 放弃 returns 2; the card keeps what was
// entered for its next showing.
class TNewFixedAssetForm : public QDialog
{
    Q_OBJECT
public:
    TNewFixedAssetForm(TDM *DM, QWidget *parent);

    // Appends the card to FixedAssetCDS with originalValue; a value that
    // does not convert leaves no row behind (the error goes on to the caller).
    void storeCard(const QVariant &originalValue);
    void btnOKClick();

    FixedAssetCardPages *card;
    QPushButton *btnOK;
    QPushButton *btnCancel;

private:
    TDM *DM_;
};
