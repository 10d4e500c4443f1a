/*
 * Centres the text of every cell the delegate draws.
 */
#include "centreddelegate.h"

void CentredDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    option->displayAlignment = Qt::AlignCenter;
}
