#pragma once
#include <QStyledItemDelegate>

// Shows a number column with two decimals (3500 as 3500.00); empty cells stay empty.
class TwoDecimalDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QString displayText(const QVariant &value, const QLocale &locale) const override;
};
