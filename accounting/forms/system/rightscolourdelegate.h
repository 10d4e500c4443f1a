#pragma once
#include <QStyledItemDelegate>

// Draws the operator grid's rights: "禁止" in red, "允许" in green.
class RightsColourDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The text colour of a cell with this display text; invalid: the grid's own.
    static QColor cellColour(const QString &text);

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;
};
