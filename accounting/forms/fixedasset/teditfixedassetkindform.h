#pragma once
#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

// 编辑 固定资产类别: the category dialog. 确认 closes it with result 1 when the
// code and the name are both filled, else with 2 (nothing is added); 放弃 and
// the close box give 2. A 预计使用年限 that is no whole number keeps it open
// with the edit marked, so the entry is neither lost nor half stored. The
// dialog keeps its inputs between showings.
class TEditFixedAssetKindForm : public QDialog
{
    Q_OBJECT
public:
    TEditFixedAssetKindForm(int codeWidth, int nameWidth, QWidget *parent);

    void btnOKClick();
    void reject() override;
    // Whether 预计使用年限 is marked as not being a whole number.
    bool isLifeMarked() const;

    QLineEdit *edtFixedAssetKindCode;
    QLineEdit *edtFixedAssetKindName;
    QComboBox *cbbDepreciationType;
    QComboBox *cbbDepreciationMethod;
    QLineEdit *edtExpectedLife;
    QLineEdit *edtNetSalvage;
    QLineEdit *edtYearRate;
    QPushButton *btnOK;
    QPushButton *btnCancel;

private:
    void markLife(bool marked);
};
