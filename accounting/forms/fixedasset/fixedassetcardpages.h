#pragma once
#include <QTabWidget>

class QComboBox;
class QDialog;
class QPushButton;
class QDateEdit;
class QLineEdit;
class QSpinBox;

// The two pages of an asset card, 基础资料 and 折旧资料, shared by the new
// card and the reduction card. A change of 本币金额 is mirrored into 原币金额,
// 净值 and 净额; a change of the amount, the method or the life recomputes
// the straight-line preview (the last figures stay when it does not apply;
// none are shown while the amount cannot be read).
class FixedAssetCardPages : public QTabWidget
{
    Q_OBJECT
public:
    enum class Kind { NewCard, Reduction };
    FixedAssetCardPages(Kind kind, QWidget *parent);

    // 基础资料
    QLineEdit *edtFixedAssetCardNo;
    QLineEdit *edtFixedAssetNO;
    QComboBox *RzComboBox1 = nullptr; // the asset list of the reduction card
    QLineEdit *edtFixedAssetName;
    QComboBox *cbbFixedAssetKind;
    QComboBox *cbbUserMode;
    QComboBox *cbbIncrease;
    QDateEdit *dtpDateAdded = nullptr;         // new card
    QLineEdit *dtpDateAddedText = nullptr;     // reduction card: read-only text
    QComboBox *cbbUseSector;
    QComboBox *cbbDEC;
    QComboBox *cbbReduceWay = nullptr;         // reduction card
    QDateEdit *dtpDateReduce = nullptr;        // reduction card
    // 折旧资料
    QLineEdit *nedtOriginalValue;
    QLineEdit *edtForeignAmount;
    QLineEdit *edtNetValue;
    QLineEdit *edtNetAmount;
    QComboBox *cbbDM;
    QSpinBox *spinedtWorkTime;
    QLineEdit *RzNumericEdit9;
    QLineEdit *RzNumericEdit10;
    QLineEdit *RzEdit9;
    QLineEdit *RzEdit10;

    void ComputeDepreciation();
    // The four preview figures back to what a new card shows (0.00, 0.00,
    // 0%, 0%), for a card that no longer shows an asset.
    void clearDepreciationFigures();

private:
    QWidget *buildBasicPage(Kind kind);
    QWidget *buildDepreciationPage();
    void nedtOriginalValueChange();
};

// Lays out a card dialog: the card pages on the left, 确认 (result 1) and
// 放弃 (result 2) on the right. Both asset dialogs look alike this way.
FixedAssetCardPages *placeCardDialog(QDialog *dialog, FixedAssetCardPages::Kind kind,
                                     QPushButton *&btnOK, QPushButton *&btnCancel);
