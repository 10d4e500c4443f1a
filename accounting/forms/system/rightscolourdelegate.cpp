/*
 * Maps the two rights texts to fixed colours and applies them in initStyleOption to both normal
 * and highlighted text. A cell without a matching text keeps the view's palette, because an
 * invalid colour changes nothing.
 */
#include "rightscolourdelegate.h"

#include <QColor>
#include <QPalette>

QColor RightsColourDelegate::cellColour(const QString &text)
{
    if (text == QStringLiteral("禁止"))
        return QColor(255, 0, 0);
    if (text == QStringLiteral("允许"))
        return QColor(0, 128, 0);
    // A default QColor is invalid, which initStyleOption reads as "no change".
    return {};
}

void RightsColourDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    const QColor colour = cellColour(option->text);
    if (colour.isValid()) {
        option->palette.setColor(QPalette::Text, colour);
        // The highlighted colour is set too, so a selected cell keeps its red or green.
        option->palette.setColor(QPalette::HighlightedText, colour);
    }
}
