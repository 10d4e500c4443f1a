#pragma once
#include <QDialog>

class ClientDataSet;
class QComboBox;
class QLineEdit;
class QPushButton;

// The wage item dialog "工资项目编辑": name, length, type and decimals. Each
// showing fills it from the current optional item; the caller writes the
// four texts into its own dataset on 确认.
class TEditWageTypeForm : public QDialog
{
    Q_OBJECT

public:
    TEditWageTypeForm(ClientDataSet *optionalItems, QWidget *parent);

    // The four texts into the fields of the same names of the current row.
    void writeFields(ClientDataSet &dataSet) const;

    QLineEdit *edtWageTypeName = nullptr;
    QLineEdit *edtWageTypeSize = nullptr;
    QComboBox *cbbWageTypeModel = nullptr;
    QLineEdit *edtWageTypeDe = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnCancel = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormShow();

    ClientDataSet *optionalItems_;
};
