/*
 * Runs a three-page depreciation wizard: choosing the accumulated-depreciation account, showing
 * fixed voucher settings, and previewing the voucher. The WizardPages object from buildChrome
 * steps through the stack; each showing by the program restarts it at the first page, and reaching
 * the third page rebuilds the preview. The debit lines come from a fixed table of expense accounts
 * and cents. The credit goes to the chosen account for their total. fillVoucher writes the same
 * lines into a voucher editor through VoucherBuilder.
 */
#include "tfixedassetdepreciationform.h"

#include "accountlist.h"
#include "money.h"
#include "voucherbuilder.h"
#include "wizardpages.h"

#include <QComboBox>
#include <QDate>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QShowEvent>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// The month's depreciation by expense account, in cents; the credit on the
// accumulated-depreciation account is their total.
struct DepreciationLine
{
    const char16_t *account;
    qint64 cents;
};
// Amounts are whole cents: 600000 and 1800000 are 6000.00 and 18000.00, so the credit total is
// 2400000, or 24000.00.
constexpr DepreciationLine kDepreciationLines[] = {{u"6602-4折旧费", 600000}, {u"6601-4折旧费", 1800000}};

qint64 totalCents()
{
    // qint64 keeps the sum of cents exact.
    qint64 total = 0;
    for (const DepreciationLine &line : kDepreciationLines)
        total += line.cents;
    return total;
}

QString amountText(qint64 cents)
{
    return QString::number(money::fromCents(cents), 'f', 2);
}

QString summary()
{
    return QStringLiteral(u"计提折旧");
}

// The preview sets the amounts flush right: a debit line's amount ends 20
// characters after its account, the credit line's 21.
constexpr int kDebitAmountWidth = 20;
constexpr int kCreditAmountWidth = 21;

} // namespace

TFixedAssetDepreciationForm::TFixedAssetDepreciationForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TFixedAssetDepreciationForm"));
    setWindowTitle(QStringLiteral(u"计提折旧"));
    RzPageControl1 = new QStackedWidget(this);
    RzPageControl1->addWidget(accountPage());
    RzPageControl1->addWidget(settingsPage());
    RzPageControl1->addWidget(previewPage());
    pages_ = buildChrome(this, RzPageControl1);
    // Index 2 is the preview page, the third one added; the other pages need no refresh when
    // shown.
    connect(pages_, &WizardPages::pageShown, this, [this](int index) {
        if (index == 2)
            TabSheet3Show();
    });
    resize(560, 380);
}

QWidget *TFixedAssetDepreciationForm::accountPage()
{
    auto *content = new QWidget(this);
    auto *form = new QFormLayout(content);
    cbbVoucherSUB = new QComboBox(content);
    cbbVoucherSUB->setEditable(true);
    // NoInsert keeps typed account text out of the list while still returning it as currentText.
    cbbVoucherSUB->setInsertPolicy(QComboBox::NoInsert);
    cbbVoucherSUB->addItems(accountlist::assetItems());
    cbbVoucherSUB->setCurrentIndex(-1);
    form->addRow(QStringLiteral(u"累计折旧科目:"), cbbVoucherSUB);
    return titledPage(this, QStringLiteral(u"（1/3）设置科目"), QStringLiteral(u"请指定累计折旧科目。"), content);
}

QWidget *TFixedAssetDepreciationForm::settingsPage()
{
    auto *content = new QWidget(this);
    auto *form = new QFormLayout(content);
    cbbVoucherType = new QComboBox(content);
    cbbVoucherType->addItems({QStringLiteral(u"记 记账凭证"), QStringLiteral(u"转 转账凭证")});
    // -1 leaves the box blank.
    cbbVoucherType->setCurrentIndex(-1);
    edtVoucherFEXP = new QLineEdit(summary(), content);
    // The voucher is always a 转 voucher with the summary 计提折旧: neither box
    // is read, so neither looks as if it could be changed.
    cbbVoucherType->setEnabled(false);
    edtVoucherFEXP->setEnabled(false);
    form->addRow(QStringLiteral(u"凭证类型："), cbbVoucherType);
    form->addRow(QStringLiteral(u"凭证摘要："), edtVoucherFEXP);
    return titledPage(this, QStringLiteral(u"（2/3）凭证设置"), QStringLiteral(u"请指定凭证类型和凭证摘要。"), content);
}

QWidget *TFixedAssetDepreciationForm::previewPage()
{
    auto *content = new QWidget(this);
    auto *layout = new QVBoxLayout(content);
    layout->addWidget(new QLabel(QStringLiteral(u"凭证预览:"), content));
    mmopreview = new QPlainTextEdit(content);
    mmopreview->setReadOnly(true);
    layout->addWidget(mmopreview);
    return titledPage(this, QStringLiteral(u"（3/3）折旧凭证预览"), QStringLiteral(u"请预览将要生成的凭证内容。"), content);
}

void TFixedAssetDepreciationForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimised dialog is
    // restored. Only the program's own show restarts the wizard, so restoring the dialog keeps the
    // current page.
    if (!event->spontaneous())
        FormShow();
}

void TFixedAssetDepreciationForm::FormShow()
{
    pages_->restart();
}

void TFixedAssetDepreciationForm::TabSheet3Show()
{
    // Cleared first, so each visit to the page rebuilds the preview rather than appending to it.
    mmopreview->clear();
    // A positive width in arg pads on the left, so "6000.00" gets 13 leading spaces to fill 20
    // characters.
    for (const DepreciationLine &line : kDepreciationLines)
        mmopreview->appendPlainText(QStringLiteral(u"借 ") + QString::fromUtf16(line.account) +
                                    QStringLiteral("%1").arg(amountText(line.cents), kDebitAmountWidth));
    // The credit names whatever the account box shows, typed or chosen, and is indented under the
    // debits.
    mmopreview->appendPlainText(QStringLiteral(u"   贷 ") + cbbVoucherSUB->currentText() +
                                QStringLiteral("%1").arg(amountText(totalCents()), kCreditAmountWidth));
}

void TFixedAssetDepreciationForm::fillVoucher(TvoucherForm &editor) const
{
    VoucherBuilder builder(editor);
    // Dated the month-end the scenario depreciates.
    builder.setHeader(QStringLiteral(u"固定资产结转"), QStringLiteral(u"转"), QStringLiteral("0001"),
                      QDate(2014, 10, 31), 0);
    // The debits take rows 1 and 2 in table order, and the credit goes on the next row, 3.
    int row = 1;
    for (const DepreciationLine &line : kDepreciationLines)
        builder.setDebit(row++, summary(), QString::fromUtf16(line.account), amountText(line.cents));
    builder.setCredit(row, summary(), cbbVoucherSUB->currentText(), amountText(totalCents()));
}
