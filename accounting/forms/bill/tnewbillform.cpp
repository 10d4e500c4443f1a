/*
 * Checks and stores the bill typed into the entry dialog. 确定 runs collectBill, which reads the
 * typed total and every filled grid line into lines_ and standardCoinSum_, and closes the dialog
 * with result 1 only when every amount parses. The caller then calls storeBill to rebuild the
 * dataset. The lines and total come from the last successful check, while the header texts are
 * read from the screen at the moment storeBill runs.
 */
#include "tnewbillform.h"
#include "paths.h"

#include "accountdropdown.h"
#include "amounttext.h"
#include "clientdataset.h"
#include "dialogs.h"
#include "rowwrite.h"
#include "toneamountledgergrid.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <cmath>

TNewBillForm::TNewBillForm(const BillKind &kind, QWidget *parent) : QDialog(parent), kind_(kind)
{
    setWindowTitle(kind.billType);
    buildHeader();
    buildBillFields();
    buildGrid();
    buildButtons();
    layOut();
}

// The account list drops over the account cell of a bill line, showing the
// cell's account; any other cell hides it.
void TNewBillForm::OneAmountLedgerGrid1Click()
{
    accountdropdown::follow(ComboBox1, *OneAmountLedgerGrid1);
}

void TNewBillForm::ComboBox1Change()
{
    // The pick goes into whichever cell is current; follow shows the list only over the account
    // cell of an entry row.
    OneAmountLedgerGrid1->setCell(OneAmountLedgerGrid1->Col(), OneAmountLedgerGrid1->Row(), ComboBox1->currentText());
}

void TNewBillForm::RzComboBox3Change()
{
    edtTName->setText(RzComboBox3->currentText());
}

void TNewBillForm::btnOKClick()
{
    if (collectBill())
        done(1);
}

bool TNewBillForm::collectBill()
{
    const auto refuse = [this](const QString &message) {
        dialogs::messageBox(this, message, windowTitle(), dialogs::MB_OK | dialogs::MB_ICONWARNING);
        return false;
    };
    const amounttext::Reading total = amounttext::read(nedtStandardCoinSum->text());
    if (!total.ok) {
        nedtStandardCoinSum->setFocus();
        return refuse(QStringLiteral("本币金额%1单据未保存。").arg(total.refusal));
    }
    bool ok = true;
    std::vector<BillLine> lines;
    // Only rows 1 to RowCount()-2 are read. For example, a RowCount of 8 reads rows 1 to 6.
    for (int row = 1; row <= OneAmountLedgerGrid1->RowCount() - 2; ++row) {
        BillLine line{row, OneAmountLedgerGrid1->cell(TOneAmountLedgerGrid::SummaryCol, row),
                      OneAmountLedgerGrid1->cell(TOneAmountLedgerGrid::AccountCol, row), 0};
        const QString amount = OneAmountLedgerGrid1->cell(TOneAmountLedgerGrid::AmountCol, row);
        // A line counts as blank only when its amount text is exactly "0". Empty texts with "0.00"
        // still become a stored line.
        if (line.summary.isEmpty() && line.account.isEmpty() && amount == QLatin1String("0"))
            continue;
        line.amount = amounttext::parse(amount, &ok);
        if (!ok)
            return refuse(QStringLiteral("第%1行的金额“%2”不是有效的数字，单据未保存。").arg(row).arg(amount));
        lines.push_back(line);
    }
    // lines_ and the total change only here, after every line has parsed, so a refused 确定 keeps
    // the previously collected bill.
    lines_ = std::move(lines);
    standardCoinSum_ = total.value;
    return true;
}

void TNewBillForm::storeBill(ClientDataSet &bills)
{
    if (!bills.active())
        bills.createDataSet();
    // Emptying first leaves only this bill in the dataset; with no filled lines, the dataset stays
    // empty.
    bills.emptyDataSet();
    for (const BillLine &line : lines_)
        appendLine(bills, line, &line == &lines_.front());
    if (!kind_.saveFile.isEmpty())
        bills.saveToFile(winpath::inProgramFolder(kind_.saveFile), PacketFormat::Xml);
}

// The first stored line is the bill's header row, wherever it stands in the
// grid: a bill whose first grid line is empty keeps its header.
void TNewBillForm::appendLine(ClientDataSet &bills, const BillLine &line, bool header)
{
    const auto set = [&bills](const char *field, const QVariant &value) {
        bills.fieldByName(QLatin1String(field)).setValue(value);
    };
    rowwrite::appendRow(bills, [&] {
        set("FMain", header);
        set("TName", edtTName->text());
        set("BillType", edtBillType->text());
        set("PayDate", dtpPayDate->date());
        set("No", edtNo->text());
        set("Couse", cbbCouse->currentText());
        set("PaymentClause", cbbPaymentClause->currentText());
        set("StandardCoinSum", standardCoinSum_);
        set("FEXP", line.summary);
        set("FACCTSUB", line.account);
        set("Sum", line.amount);
    });
}
