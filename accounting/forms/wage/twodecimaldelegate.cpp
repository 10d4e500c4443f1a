/*
 * Display only: text that reads as a number is shown with two decimals, and anything else as the
 * base delegate shows it.
 */
#include "twodecimaldelegate.h"

QString TwoDecimalDelegate::displayText(const QVariant &value, const QLocale &locale) const
{
    bool number = false;
    const double amount = value.toString().toDouble(&number);
    if (!number)
        return DataSetGridDelegate::displayText(value, locale);
    return QString::number(amount, 'f', 2);
}
