/*
 * The wage item dialog: each showing fills the four edits from the current optional item, and the
 * caller copies them with writeFields into a row of its own dataset. 确认 ends the dialog with 1 and
 * 放弃 with 2, so callers test for 1 rather than for acceptance. Closing it any other way (Esc, the
 * window button) leaves QDialog's rejected code 0.
 */
#include "teditwagetypeform.h"

#include "clientdataset.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TEditWageTypeForm::TEditWageTypeForm(ClientDataSet *optionalItems, QWidget *parent)
    : QDialog(parent), optionalItems_(optionalItems)
{
    setObjectName(QStringLiteral("TEditWageTypeForm"));
    setWindowTitle(QStringLiteral("工资项目编辑"));
    edtWageTypeName = new QLineEdit(this);
    edtWageTypeSize = new QLineEdit(this);
    cbbWageTypeModel = new QComboBox(this);
    // The order of the three type texts matters: FormShow finds the stored type by its exact text
    // among them.
    cbbWageTypeModel->addItems({QStringLiteral("数字"), QStringLiteral("文本"), QStringLiteral("日期")});
    edtWageTypeDe = new QLineEdit(this);
    // Length and decimals are whole numbers; anything else cannot be typed.
    edtWageTypeSize->setValidator(new QIntValidator(0, 9999, this));
    edtWageTypeDe->setValidator(new QIntValidator(0, 99, this));
    btnOK = new QPushButton(QStringLiteral("确认"), this);
    btnCancel = new QPushButton(QStringLiteral("放弃"), this);
    // Fixed result codes rather than accept and reject, so 放弃 is 2 and only 确认 is 1.
    connect(btnOK, &QPushButton::clicked, this, [this] { done(1); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { done(2); });

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("名称"), edtWageTypeName);
    form->addRow(QStringLiteral("长度"), edtWageTypeSize);
    form->addRow(QStringLiteral("类型"), cbbWageTypeModel);
    form->addRow(QStringLiteral("小数"), edtWageTypeDe);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
}

void TEditWageTypeForm::showEvent(QShowEvent *event)
{
    // The fill runs before the base show, so the dialog appears already holding the current
    // optional item. Text typed on an earlier showing and not written is replaced.
    FormShow();
    QDialog::showEvent(event);
}

void TEditWageTypeForm::FormShow()
{
    // Reads a field of the current optional row as text.
    const auto text = [this](const char *field) {
        return optionalItems_->fieldByName(QString::fromLatin1(field)).asString();
    };
    edtWageTypeName->setText(text("WageTypeName"));
    edtWageTypeSize->setText(text("WageTypeSize"));
    const int model = cbbWageTypeModel->findText(text("WageTypeModel"));
    // A stored type that is none of the three, an empty one included, selects index 0 (数字), so the
    // box never shows no choice; "文本" gives 1.
    cbbWageTypeModel->setCurrentIndex(model >= 0 ? model : 0);
    edtWageTypeDe->setText(text("WageTypeDe"));
}

void TEditWageTypeForm::writeFields(ClientDataSet &dataSet) const
{
    // Writes into whatever row is current in the given dataset. The item list calls this inside
    // its appendRow, so the texts land in the new row.
    dataSet.fieldByName(QStringLiteral("WageTypeName")).setAsString(edtWageTypeName->text());
    dataSet.fieldByName(QStringLiteral("WageTypeSize")).setAsString(edtWageTypeSize->text());
    dataSet.fieldByName(QStringLiteral("WageTypeModel")).setAsString(cbbWageTypeModel->currentText());
    dataSet.fieldByName(QStringLiteral("WageTypeDe")).setAsString(edtWageTypeDe->text());
}
