/*
 * Blanks the voucher editor and then fills it with a voucher built in code. The constructor clears
 * every cell of entry rows 1 to EntryLines in LedgerGrid1, resets all paymentRecs, and hides
 * ComboBox1 and Panel4. After that, setDebit and setCredit write a row's summary, account and one
 * amount column through setLine, and setHeader fills the header controls.
 */
#include "voucherbuilder.h"

#include "ledgergrid.h"
#include "tvoucherform.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QLineEdit>
#include <QSpinBox>

VoucherBuilder::VoucherBuilder(TvoucherForm &form) : form_(form)
{
    LedgerGrid *grid = form_.LedgerGrid1;
    // The loop starts at row 1, so row 0 keeps its cells; every column the grid has is cleared on
    // each entry row.
    for (int row = 1; row <= TvoucherForm::EntryLines; ++row)
        for (int col = 0; col < grid->ColCount(); ++col)
            grid->setCell(col, row, QString());
    form_.paymentRecs.fill(PAYMENTREC());
    form_.ComboBox1->hide();
    form_.Panel4->hide();
}

void VoucherBuilder::setDebit(int row, const QString &summary, const QString &account, const QString &amount)
{
    setLine(row, summary, account, LedgerGrid::DebitCol, amount);
}

void VoucherBuilder::setCredit(int row, const QString &summary, const QString &account, const QString &amount)
{
    setLine(row, summary, account, LedgerGrid::CreditCol, amount);
}

void VoucherBuilder::setHeader(const QString &source, const QString &group, const QString &number,
                               const QDate &date, int attachments)
{
    form_.RzEdit2->setText(source);
    form_.cbbFGROUP->setCurrentText(group);
    form_.edtFNUM->setText(number);
    // An invalid date leaves the date control untouched rather than writing a null date into it.
    if (date.isValid())
        form_.dtpFDATE->setDate(date);
    form_.nedtFSERIALNO->setValue(attachments);
}

void VoucherBuilder::setLine(int row, const QString &summary, const QString &account, int amountCol,
                             const QString &amount)
{
    LedgerGrid *grid = form_.LedgerGrid1;
    // A row outside the grid's entry rows is ignored without error, so lines beyond the editor's
    // entry rows are silently lost.
    if (!grid->isEntryRow(row))
        return;
    grid->setCell(LedgerGrid::SummaryCol, row, summary);
    grid->setCell(LedgerGrid::AccountCol, row, account);
    grid->setCell(amountCol, row, amount);
}
