#pragma once
#include <QString>

class QDate;
class TvoucherForm;

// Puts a prepared voucher into the voucher editor: the voucher wizards and
// the voucher manager build the entry lines through it. Making a builder
// empties the editor's nine entry lines and their auxiliary data first: a
// builder writes only some cells (one amount side of each line, the lines it
// has), and whatever an earlier voucher left in the others would be stored
// with the new one (a receivable voucher made after a payable one would keep
// the payable's debit amounts). The header is written only by setHeader.
class VoucherBuilder
{
public:
    explicit VoucherBuilder(TvoucherForm &form);

    // Line row (1 .. 9): summary, account and the debit amount as text.
    void setDebit(int row, const QString &summary, const QString &account, const QString &amount);
    // Line row (1 .. 9): summary, account and the credit amount as text.
    void setCredit(int row, const QString &summary, const QString &account, const QString &amount);
    // The header controls: source text, voucher word, number, date and the
    // count of attachments. An invalid date keeps the date the editor shows:
    // a voucher made from a row without a date is dated as the learner left it.
    void setHeader(const QString &source, const QString &group, const QString &number, const QDate &date,
                   int attachments);

private:
    void setLine(int row, const QString &summary, const QString &account, int amountCol, const QString &amount);

    TvoucherForm &form_;
};
