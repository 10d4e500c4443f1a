#pragma once
#include <QDialog>

class FixedAssetCardPages;
class QPushButton;
class TDM;

// 固定资产增加: the new-asset card. 确认 returns 1, 放弃 2; the card keeps
// what was entered for its next showing.
class TNewFixedAssetForm : public QDialog
{
    Q_OBJECT
public:
    TNewFixedAssetForm(TDM *DM, QWidget *parent);

    // Appends the card to FixedAssetCDS; a value that does not convert
    // leaves no row behind (the error goes on to the caller).
    void storeCard();

    FixedAssetCardPages *card;
    QPushButton *btnOK;
    QPushButton *btnCancel;

private:
    TDM *DM_;
};
