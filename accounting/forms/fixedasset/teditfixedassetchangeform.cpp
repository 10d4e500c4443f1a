/*
 * Builds the change-way edit dialog: two exclusive radio buttons for the change type,
 * width-checked code and name edits, open account and voucher-type lists and a summary edit, with
 * confirmRow supplying the 确认/放弃 row. Callers fill the public fields, run the dialog and read the
 * fields back. changeType and setChangeType translate between the radios and the stored 增加/减少
 * text.
 */
#include "teditfixedassetchangeform.h"

#include "accountlist.h"
#include "confirmrow.h"
#include "gbkwidthvalidator.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// These texts serve both as the radios' tooltips and as the values stored in the change-type
// field.
const QString increase = QStringLiteral(u"增加");
const QString decrease = QStringLiteral(u"减少");

// An account or voucher-type box: its list, nothing chosen, typed text taken.
QComboBox *openList(const QStringList &items, QWidget *parent)
{
    auto *box = new QComboBox(parent);
    box->setEditable(true);
    box->addItems(items);
    // With nothing chosen, a caller's setEditText shows its own text, even text that is not in the
    // list.
    box->setCurrentIndex(-1);
    return box;
}

} // namespace

TEditFixedAssetChangeForm::TEditFixedAssetChangeForm(int codeWidth, int nameWidth, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TEditFixedAssetChangeForm"));
    setWindowTitle(QStringLiteral(u"编辑 固资变动方式"));

    auto *typeBox = new QGroupBox(QStringLiteral(u"固定资产变动类型"), this);
    rbFixedAssetChangeType1 = new QRadioButton(QStringLiteral(u"增加固定资产"), typeBox);
    rbFixedAssetChangeType1->setToolTip(increase);
    rbFixedAssetChangeType1->setChecked(true);
    rbFixedAssetChangeType2 = new QRadioButton(QStringLiteral(u"减少固定资产"), typeBox);
    rbFixedAssetChangeType2->setToolTip(decrease);
    // The group makes the two radios exclusive, and typeBox owns it.
    auto *group = new QButtonGroup(typeBox);
    group->addButton(rbFixedAssetChangeType1);
    group->addButton(rbFixedAssetChangeType2);
    auto *typeLayout = new QHBoxLayout(typeBox);
    typeLayout->addWidget(rbFixedAssetChangeType1);
    typeLayout->addWidget(rbFixedAssetChangeType2);

    edtFixedAssetChangeCode = new QLineEdit(this);
    // The width limits come from the caller; the list form passes the data set's field widths.
    edtFixedAssetChangeCode->setValidator(new GbkWidthValidator(codeWidth, edtFixedAssetChangeCode));
    edtFixedAssetChangeName = new QLineEdit(this);
    edtFixedAssetChangeName->setValidator(new GbkWidthValidator(nameWidth, edtFixedAssetChangeName));
    cbbVoucherSUB = openList(accountlist::assetItems(), this);
    cbbVoucherSUB->setMinimumWidth(260); // the longest account names show whole
    cbbVoucherType = openList({QStringLiteral(u"记 记账凭证"), QStringLiteral(u"转 转账凭证")}, this);
    edtVoucherFEXP = new QLineEdit(this);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral(u"固资变动方式编码："), edtFixedAssetChangeCode);
    form->addRow(QStringLiteral(u"固资变动方式名称："), edtFixedAssetChangeName);
    form->addRow(QStringLiteral(u"凭证科目："), cbbVoucherSUB);
    form->addRow(QStringLiteral(u"凭证类型："), cbbVoucherType);
    form->addRow(QStringLiteral(u"凭证摘要："), edtVoucherFEXP);

    QHBoxLayout *buttons = confirmRow(this);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(typeBox);
    layout->addLayout(form);
    layout->addLayout(buttons);
}

QString TEditFixedAssetChangeForm::changeType() const
{
    // Any state other than the first radio being checked reads as 减少.
    return rbFixedAssetChangeType1->isChecked() ? increase : decrease;
}

void TEditFixedAssetChangeForm::setChangeType(const QString &type)
{
    (type == increase ? rbFixedAssetChangeType1 : rbFixedAssetChangeType2)->setChecked(true);
}

void TEditFixedAssetChangeForm::btnOKClick()
{
    const bool filled = !edtFixedAssetChangeCode->text().isEmpty() && !edtFixedAssetChangeName->text().isEmpty();
    // A missing code or name closes the dialog with 2, just as 放弃 does, so the caller stores
    // nothing.
    done(filled ? 1 : 2);
}

void TEditFixedAssetChangeForm::reject()
{
    // Overridden so that Escape and the close box give 2 rather than QDialog's 0, matching 放弃.
    done(2);
}
