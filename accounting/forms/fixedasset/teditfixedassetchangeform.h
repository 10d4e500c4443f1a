#pragma once
#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

// 编辑 固资变动方式: the change-way dialog. 确认 closes it with result 1 when
// the code and the name are both filled, else with 2 (nothing changes); 放弃
// and the close box give 2. It keeps its inputs between showings.
class TEditFixedAssetChangeForm : public QDialog
{
    Q_OBJECT
public:
    TEditFixedAssetChangeForm(int codeWidth, int nameWidth, QWidget *parent);

    // "增加" or "减少": the hint of the chosen change type.
    QString changeType() const;
    // Chooses 增加固定资产 for "增加", 减少固定资产 for anything else.
    void setChangeType(const QString &type);

    void btnOKClick();
    void reject() override;

    QRadioButton *rbFixedAssetChangeType1;
    QRadioButton *rbFixedAssetChangeType2;
    QLineEdit *edtFixedAssetChangeCode;
    QLineEdit *edtFixedAssetChangeName;
    QComboBox *cbbVoucherSUB;
    QComboBox *cbbVoucherType;
    QLineEdit *edtVoucherFEXP;
    QPushButton *btnOK;
    QPushButton *btnCancel;
};
