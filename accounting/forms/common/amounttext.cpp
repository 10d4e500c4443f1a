#include "amounttext.h"
#include "money.h"

#include <cmath>
#include <cstdlib>

namespace amounttext {

double parse(const QString &text, bool *ok)
{
    bool converted = false;
    const double value = text.trimmed().toDouble(&converted);
    *ok = converted && money::inRange(value);
    return *ok ? value : 0.0;
}

QString format(double amount)
{
    QString text = QString::number(amount, 'f', 2);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

QString centDigits(double amount)
{
    const long long cents = std::llabs(money::toCents(amount));
    return cents == 0 ? QString() : QString::number(cents);
}

} // namespace amounttext
