#pragma once
#include <QString>

class TvoucherForm;

// Puts a prepared voucher into the voucher editor: the voucher wizards and
// the voucher manager build the entry lines through it. Making a builder
// empties the editor's nine entry lines and their auxiliary data first: a
// builder writes only some cells (one amount side of each line, the lines it
// has), and whatever an earlier voucher left in the others would be stored
// with the new one (a receivable voucher made after a payable one would keep
// the payable's debit amounts). The header controls are the caller's.
class VoucherBuilder
{
public:
    explicit VoucherBuilder(TvoucherForm &form);

    // Line row (1 .. 9): summary, account and the debit amount as text.
    void setDebit(int row, const QString &summary, const QString &account, const QString &amount);
    // Line row (1 .. 9): summary, account and the credit amount as text.
    void setCredit(int row, const QString &summary, const QString &account, const QString &amount);

private:
    void setLine(int row, const QString &summary, const QString &account, int amountCol, const QString &amount);

    TvoucherForm &form_;
};
