#pragma once
#include "datasetgriddelegate.h"

// Shows an amount column with two decimals (3500 as 3500.00); empty cells
// stay empty. Typing reads the amount as every wage cell does.
class TwoDecimalDelegate : public DataSetGridDelegate
{
    Q_OBJECT

public:
    using DataSetGridDelegate::DataSetGridDelegate;

    QString displayText(const QVariant &value, const QLocale &locale) const override;
};
