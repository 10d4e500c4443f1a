#pragma once
#include <QStyledItemDelegate>

// Draws a grid column's cells centred, whatever the model's alignment.
class CentredDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;
};
