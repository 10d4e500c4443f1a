#include "tbillvoucherform.h"

#include "datasettablemodel.h"
#include "generalnumber.h"
#include "handlerguard.h"
#include "money.h"
#include "tdm.h"
#include "tvoucherform.h"
#include "voucherbuilder.h"
#include "voucherstamp.h"
#include "wizardpages.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>

TBillVoucherForm::TBillVoucherForm(TDM *DM, const BillKind &kind, QWidget *parent)
    : QDialog(parent), DM_(DM), kind_(kind)
{
    setWindowTitle(kind.voucherCaption);
    pages = new QStackedWidget(this);
    pages->addWidget(billPage());
    pages->addWidget(settingsPage());
    pages->addWidget(previewPage());
    navigation_ = buildChrome(this, pages);
    connect(navigation_, &WizardPages::pageShown, this, [this](int index) {
        if (index == pages->count() - 1)
            TabSheet3Show();
    });
    resize(640, 420);
}

QWidget *TBillVoucherForm::billPage()
{
    auto *content = new QWidget(this);
    auto *layout = new QVBoxLayout(content);
    layout->addWidget(new QLabel(QStringLiteral("请选择待处理的单据:"), content));
    auto *model = new DataSetTableModel(kind_.dataSet(*DM_), this);
    model->setColumns({QStringLiteral("Selected"), QStringLiteral("PayDate"), QStringLiteral("BillType"),
                       QStringLiteral("No"), QStringLiteral("StandardCoinSum"), QStringLiteral("TName")});
    model->setColumnTitle(QStringLiteral("StandardCoinSum"), QStringLiteral("金额"));
    model->setCheckBoxFields({QStringLiteral("Selected")});
    billGrid = new QTableView(content);
    billGrid->setModel(model);
    makeSelectionGrid(billGrid);
    billGrid->horizontalHeader()->setStretchLastSection(true);
    model->followCurrentRow(billGrid->selectionModel());
    showDataSetErrors(model, this);
    layout->addWidget(billGrid);
    return titledPage(this, QStringLiteral("（1/3）选择单据"), QStringLiteral("请选择需要生成凭证的单据。"), content);
}

QWidget *TBillVoucherForm::settingsPage()
{
    auto *content = new QWidget(this);
    auto *form = new QFormLayout(content);
    cbbVoucherType = new QComboBox(content);
    cbbVoucherType->addItems({QStringLiteral("记 记账凭证"), QStringLiteral("转 转账凭证")});
    edtVoucherFEXP = new QLineEdit(content);
    form->addRow(QStringLiteral("凭证类型"), cbbVoucherType);
    form->addRow(QStringLiteral("凭证摘要"), edtVoucherFEXP);
    return titledPage(this, QStringLiteral("（2/3）凭证设置"), QStringLiteral("请指定凭证类型和凭证摘要。"), content);
}

QWidget *TBillVoucherForm::previewPage()
{
    auto *content = new QWidget(this);
    auto *layout = new QVBoxLayout(content);
    layout->addWidget(new QLabel(QStringLiteral("凭证预览:"), content));
    mmopreview = new QPlainTextEdit(content);
    mmopreview->setReadOnly(true);
    // The preview lines its accounts up with blanks, which needs even widths.
    mmopreview->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    layout->addWidget(mmopreview);
    return titledPage(this, QStringLiteral("（3/3）生成凭证预览"), QStringLiteral("请预览将要生成的凭证内容。"), content);
}

// Page 1 lists one row per bill: the header rows.
void TBillVoucherForm::showEvent(QShowEvent *event)
{
    navigation_->restart();
    guardHandler(this, [this] { kind_.showHeaderRowsOnly(*DM_); });
    QDialog::showEvent(event);
}

// Whatever the result, the bill dataset shows all its rows again: the voucher
// books every line of the bill, and a filter the bill list left is gone too.
void TBillVoucherForm::done(int result)
{
    guardHandler(this, [this] { kind_.dataSet(*DM_)->setFiltered(false); });
    QDialog::done(result);
}

// The bill dataset's rows are walked with its header-row filter off, as the
// voucher books every line; the filter and the cursor are put back after.
QList<TBillVoucherForm::Line> TBillVoucherForm::voucherLines() const
{
    QList<Line> lines;
    const bool linesOnDebit = !kind_.receivable;
    money::Sum total;
    ClientDataSet *bills = kind_.dataSet(*DM_);
    if (bills->active()) {
        const bool filtered = bills->filtered();
        const int current = bills->recNo();
        bills->setFiltered(false);
        // The last of the editor's nine lines is kept for the balancing line.
        for (bills->first(); !bills->eof() && lines.size() + 1 < TvoucherForm::EntryLines; bills->next()) {
            const double sum = bills->fieldByName(QStringLiteral("Sum")).asFloat();
            lines << Line{linesOnDebit, bills->fieldByName(QStringLiteral("FACCTSUB")).asString(),
                          generalnumber::format(sum)};
            total.add(sum);
        }
        bills->setFiltered(filtered);
        if (current > 0 && current <= bills->recordCount())
            bills->setRecNo(current);
    }
    lines << Line{!linesOnDebit, kind_.balancingAccount, generalnumber::format(total.amount())};
    return lines;
}

// The last page shows the voucher 完成 will put into the editor: the summary,
// then each line with its side, account and amount.
void TBillVoucherForm::TabSheet3Show()
{
    mmopreview->clear();
    guardHandler(this, [this] {
        mmopreview->appendPlainText(QStringLiteral("摘要  ") + edtVoucherFEXP->text());
        for (const Line &line : voucherLines())
            mmopreview->appendPlainText((line.debit ? QStringLiteral("   借  ") : QStringLiteral("       贷  "))
                                        + line.account + QStringLiteral("  ") + line.amount);
    });
}

void TBillVoucherForm::fillVoucher(TvoucherForm &editor)
{
    VoucherBuilder builder(editor);
    const QString summary = edtVoucherFEXP->text();
    int row = 1;
    for (const Line &line : voucherLines()) {
        if (line.debit)
            builder.setDebit(row++, summary, line.account, line.amount);
        else
            builder.setCredit(row++, summary, line.account, line.amount);
    }
    // The attachment count stays what the editor shows.
    builder.setHeader(kind_.voucherSource, QStringLiteral("记"), QStringLiteral("0001"), voucherstamp::loginDate(*DM_),
                      editor.nedtFSERIALNO->value());
}
