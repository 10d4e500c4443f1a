#pragma once
#include <QString>
#include <QtGlobal>

// The amounts of a scrapping voucher in whole cents. The original value leaves
// the fixed-asset account on the credit side; a tenth of it goes against the
// accumulated depreciation and the rest to the disposal account. The tenth is
// rounded to the cent and the disposal line takes what remains, so the two
// debits add up to the credit whatever cents the value has. For a whole-number
// value the lines are exactly a tenth and nine tenths of it.
struct ScrapSplit
{
    qint64 depreciationCents = 0; // debit, accumulated depreciation
    qint64 disposalCents = 0;     // debit, disposal of fixed assets
    qint64 originalCents = 0;     // credit, the fixed asset

    static ScrapSplit of(double originalValue);

    // An amount in cents as voucher text: the general number format, so
    // 1000.00 reads "1000" and 9000.45 reads "9000.45".
    static QString text(qint64 cents);
};
