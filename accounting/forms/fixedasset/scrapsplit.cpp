#include "scrapsplit.h"

#include "generalnumber.h"
#include "money.h"

namespace {

// A tenth of the cents, a half cent rounded away from zero.
qint64 tenth(qint64 cents)
{
    return cents >= 0 ? (cents + 5) / 10 : (cents - 5) / 10;
}

} // namespace

ScrapSplit ScrapSplit::of(double originalValue)
{
    ScrapSplit split;
    split.originalCents = money::toCents(originalValue);
    split.depreciationCents = tenth(split.originalCents);
    split.disposalCents = split.originalCents - split.depreciationCents;
    return split;
}

QString ScrapSplit::text(qint64 cents)
{
    return generalnumber::format(money::fromCents(cents));
}
