#include "tvoucherform.h"
#include "paths.h"

#include "accountdropdown.h"
#include "amounttext.h"
#include "clientdataset.h"
#include "datasetexception.h"
#include "dialogs.h"
#include "ledgergrid.h"
#include "money.h"
#include "tdm.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSpinBox>

namespace {

const QString kBankAccount = QStringLiteral("1002-01 工行存款");
const QString kOtherReceivables = QStringLiteral("1221 其他应收款");
const QString kAdvancesReceived = QStringLiteral("2203 预收账款");

// The three staff members and three customers of the scenario, as the
// personnel and customer lists name them.
const QStringList &staffNames()
{
    static const QStringList names = {QStringLiteral("刘洋"), QStringLiteral("陈刚"), QStringLiteral("黄磊")};
    return names;
}

const QStringList &customerNames()
{
    static const QStringList names = {QStringLiteral("广州联丰贸易有限公司"), QStringLiteral("南京瑞和电子有限公司"),
                                      QStringLiteral("杭州青禾食品有限公司")};
    return names;
}

// Replaces a box's items and keeps the text shown in it.
void refill(QComboBox *box, const QStringList &items)
{
    const QString shown = box->currentText();
    box->clear();
    box->addItems(items);
    box->setCurrentText(shown);
}

} // namespace

// One entry line as it goes into VoucherCDS.
struct TvoucherForm::VoucherLine {
    int row = 0;
    QString summary;
    QString account;
    bool debit = false;
    double amount = 0.0;
};

TvoucherForm::TvoucherForm(TDM *DM, QWidget *parent) : QDialog(parent), DM_(DM)
{
    setObjectName(QStringLiteral("voucherForm"));
    setWindowTitle(QStringLiteral("编辑-记账凭证"));
    buildHeader();
    buildGrid();
    buildAccountList();
    buildAuxiliaryPanel();
    buildFooter();
    layOut();
    focusWatch_ = connect(qApp, &QApplication::focusChanged, this, &TvoucherForm::onFocusChanged);
    connect(LedgerGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) { carrySummaryDown(current.row()); });
    stored_ = shown();
}

TvoucherForm::~TvoucherForm()
{
    // Hiding the dialog in its base destructor moves the focus; the handler
    // must not run on a form that is half destroyed.
    disconnect(focusWatch_);
}

TvoucherForm *TvoucherForm::instance(TDM *DM, QWidget *owner)
{
    static QPointer<TvoucherForm> voucherForm;
    if (!voucherForm)
        voucherForm = new TvoucherForm(DM, owner);
    return voucherForm;
}

// The account list pops up over the account cell of an entry line and is
// hidden anywhere else.
void TvoucherForm::LedgerGrid1Click()
{
    accountdropdown::follow(ComboBox1, *LedgerGrid1);
}

// The chosen account goes into the cell; the bank account, other receivables
// and advances received ask for their auxiliary data, any other account
// drops what the line had.
void TvoucherForm::ComboBox1Change()
{
    const int row = LedgerGrid1->Row();
    LedgerGrid1->setCell(LedgerGrid1->Col(), row, ComboBox1->currentText());
    const QString account = LedgerGrid1->cell(LedgerGrid1->Col(), row);
    if (account == kBankAccount) {
        RzLabel13->setText(QStringLiteral("付款方式："));
        RzLabel14->setText(QStringLiteral("票  据  号："));
        RzLabel14->show();
        refill(ComboBox2, {QStringLiteral("01 现金"), QStringLiteral("02 支票"), QStringLiteral("03 信用卡"),
                           QStringLiteral("04 电汇"), QStringLiteral("05 信汇")});
        ComboBox3->show();
        refill(ComboBox3, {});
    } else if (account == kOtherReceivables) {
        RzLabel13->setText(QStringLiteral("部    门："));
        RzLabel14->setText(QStringLiteral("职    员："));
        RzLabel14->show();
        refill(ComboBox2, {QStringLiteral("管理部门"), QStringLiteral("销售部门"), QStringLiteral("行政部门")});
        ComboBox3->show();
        refill(ComboBox3, staffNames());
    } else if (account == kAdvancesReceived) {
        RzLabel13->setText(QStringLiteral("单    位："));
        RzLabel14->hide();
        RzLabel14->setText(QStringLiteral("职    员："));
        ComboBox2->setCurrentText(QString());
        refill(ComboBox2, customerNames());
        ComboBox3->hide();
    } else {
        if (LedgerGrid1->isEntryRow(row))
            paymentRecs[std::size_t(row - 1)] = PAYMENTREC();
        Panel4->hide();
        return;
    }
    showAuxiliaryPanel();
}

// The panel sits just below the current cell.
void TvoucherForm::showAuxiliaryPanel()
{
    const QRect below = LedgerGrid1->CellRect(LedgerGrid1->Col(), LedgerGrid1->Row() + 1);
    Panel4->move(LedgerGrid1->mapTo(this, below.topLeft()) + QPoint(1, 1));
    Panel4->raise();
    Panel4->show();
    ComboBox2->setFocus();
}

void TvoucherForm::Panel4Exit()
{
    const int row = LedgerGrid1->Row();
    if (LedgerGrid1->isEntryRow(row))
        paymentRecs[std::size_t(row - 1)] = {ComboBox2->currentText(), ComboBox3->currentText()};
    Panel4->hide();
}

// Leaving the panel for another control of this editor stores its values.
void TvoucherForm::onFocusChanged(QWidget *old, QWidget *now)
{
    if (!Panel4->isVisible() || !old || !now || !Panel4->isAncestorOf(old))
        return;
    if (Panel4->isAncestorOf(now) || now->window() != this)
        return;
    Panel4Exit();
}

void TvoucherForm::carrySummaryDown(int row)
{
    if (ineditmode || row < 2 || !LedgerGrid1->isEntryRow(row))
        return;
    const QString above = LedgerGrid1->cell(LedgerGrid::SummaryCol, row - 1);
    if (LedgerGrid1->cell(LedgerGrid::SummaryCol, row).isEmpty() && !above.isEmpty())
        LedgerGrid1->setCell(LedgerGrid::SummaryCol, row, above);
}

TvoucherForm::Shown TvoucherForm::shown() const
{
    Shown now;
    now.group = cbbFGROUP->currentText();
    now.number = edtFNUM->text();
    now.date = dtpFDATE->date();
    now.attachments = nedtFSERIALNO->value();
    now.source = RzEdit2->text();
    for (int row = 1; row <= EntryLines; ++row)
        for (int col = 0; col < LedgerGrid1->ColCount(); ++col)
            now.cells[std::size_t(row - 1)][std::size_t(col)] = LedgerGrid1->cell(col, row);
    now.paymentRecs = paymentRecs;
    return now;
}

void TvoucherForm::showAgain(const Shown &shown)
{
    cbbFGROUP->setCurrentText(shown.group);
    edtFNUM->setText(shown.number);
    dtpFDATE->setDate(shown.date);
    nedtFSERIALNO->setValue(shown.attachments);
    RzEdit2->setText(shown.source);
    for (int row = 1; row <= EntryLines; ++row)
        for (int col = 0; col < LedgerGrid1->ColCount(); ++col)
            LedgerGrid1->setCell(col, row, shown.cells[std::size_t(row - 1)][std::size_t(col)]);
    paymentRecs = shown.paymentRecs;
    ComboBox1->hide();
    Panel4->hide();
}

void TvoucherForm::btnOKClick()
{
    if (ineditmode) {
        done(1);
        return;
    }
    // Every amount is converted before VoucherCDS is touched: one mistyped
    // amount must not cost the learner the vouchers already stored.
    std::vector<VoucherLine> lines;
    if (!collectLines(lines))
        return;
    if (!balanced(lines)) {
        dialogs::messageBox(this, QStringLiteral("借贷不平衡，不能保存。"), windowTitle(),
                            dialogs::MB_OK | dialogs::MB_ICONWARNING);
        return;
    }
    try {
        storeVoucher(lines);
        DM_->VoucherCDS->saveToFile(winpath::inProgramFolder(QStringLiteral("VoucherCDS.cds")), PacketFormat::Binary);
    } catch (const DataSetError &error) {
        if (DM_->VoucherCDS->state() == ClientDataSet::State::Insert)
            DM_->VoucherCDS->cancel();
        // The editor stays open with the learner's lines: 确定 stores the whole
        // voucher anew, so pressing it again after the cause is mended is safe.
        dialogs::messageBox(this, QStringLiteral("凭证保存失败：") + error.message(), windowTitle(),
                            dialogs::MB_OK | dialogs::MB_ICONERROR);
        return;
    }
    stored_ = shown();
    done(1);
}

bool TvoucherForm::collectLines(std::vector<VoucherLine> &lines)
{
    for (int row = 1; row <= EntryLines; ++row) {
        const QString debit = LedgerGrid1->cell(LedgerGrid::DebitCol, row);
        const QString credit = LedgerGrid1->cell(LedgerGrid::CreditCol, row);
        VoucherLine line{row, LedgerGrid1->cell(LedgerGrid::SummaryCol, row),
                         LedgerGrid1->cell(LedgerGrid::AccountCol, row), debit != QLatin1String("0"), 0.0};
        // A line with neither account nor amount books nothing: it is empty,
        // or holds only a summary (one carried down from the line above).
        if (line.account.isEmpty() && !line.debit && credit == QLatin1String("0"))
            continue;
        const QString amountText = line.debit ? debit : credit;
        bool ok = false;
        line.amount = amounttext::parse(amountText, &ok);
        if (!ok) {
            dialogs::messageBox(this,
                                QStringLiteral("第%1行的%2金额“%3”不是有效的数字，凭证未保存。")
                                    .arg(row)
                                    .arg(line.debit ? QStringLiteral("借方") : QStringLiteral("贷方"), amountText),
                                windowTitle(), dialogs::MB_OK | dialogs::MB_ICONWARNING);
            return false;
        }
        lines.push_back(line);
    }
    return true;
}

// The debits and the credits that would be stored, added in cents, agree.
bool TvoucherForm::balanced(const std::vector<VoucherLine> &lines)
{
    money::Sum debits;
    money::Sum credits;
    for (const VoucherLine &line : lines)
        (line.debit ? debits : credits).add(line.amount);
    return debits.cents() == credits.cents();
}

void TvoucherForm::storeVoucher(const std::vector<VoucherLine> &lines)
{
    DM_->VoucherCDS->emptyDataSet();
    for (const VoucherLine &line : lines)
        appendVoucherRow(line, &line == &lines.front());
}

// The first stored line is the voucher's header row, wherever it stands in
// the grid: a voucher whose first grid line is empty keeps its header.
void TvoucherForm::appendVoucherRow(const VoucherLine &line, bool header)
{
    ClientDataSet &voucher = *DM_->VoucherCDS;
    const auto set = [&voucher](const char *field, const QVariant &value) {
        voucher.fieldByName(QLatin1String(field)).setValue(value);
    };
    voucher.append();
    set("FGROUP", cbbFGROUP->currentText());
    set("FNUM", edtFNUM->text());
    set("FDATE", dtpFDATE->date());
    set("FSERIALNO", nedtFSERIALNO->value());
    set("FEXP", line.summary);
    set("FACCTSUB", line.account);
    set("FDC", line.debit ? QStringLiteral("D") : QStringLiteral("C"));
    set(line.debit ? "FDEBIT" : "FCREDIT", line.amount);
    const PAYMENTREC &aux = paymentRecs[std::size_t(line.row - 1)];
    if (line.account == kBankAccount) {
        set("FPAYMENT", aux.PAYMENT);
        set("FBILLNO", aux.BILLNO);
    } else if (line.account == kOtherReceivables) {
        set("Department", aux.PAYMENT);
        set("Personnel", aux.BILLNO);
    } else if (line.account == kAdvancesReceived) {
        set("precollectedUnit", aux.PAYMENT);
    }
    set("FINPUTS", QStringLiteral("手工输入"));
    set("FMain", header);
    voucher.post();
}

void TvoucherForm::btnCancelClick()
{
    abandon();
}

void TvoucherForm::reject()
{
    abandon();
}

// In edit mode the editor shows a stored voucher and stores nothing; else
// what was typed since the last 确定 is dropped.
void TvoucherForm::abandon()
{
    if (!ineditmode)
        showAgain(stored_);
    done(2);
}

// Only the voucher manager acts on the flag; the editor stays open.
void TvoucherForm::btnZuoFeiClick()
{
    imgZuoFei->show();
    imgZuoFei->raise();
    SetFINVALID = true;
}
