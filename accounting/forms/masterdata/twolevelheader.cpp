/*
 * Paints a horizontal header in which a title written "upper|lower" splits its section into two
 * rows. paintSection finds the run of visually adjacent sections that share the upper text. It
 * draws that band across the run's full width, clipped to the section being painted, and then
 * draws the lower text underneath. A title without a bar gets one full-height cell.
 * sectionSizeFromContents doubles the style's height so that both rows fit.
 */
#include "twolevelheader.h"

#include <QPainter>
#include <QStyleOptionHeader>

TwoLevelHeader::TwoLevelHeader(QWidget *parent) : QHeaderView(Qt::Horizontal, parent)
{
    setSectionsClickable(false);
}

QString TwoLevelHeader::title(int logicalIndex) const
{
    // With no model the title is empty, so upper() is empty too and the section paints as one
    // plain cell.
    return model() ? model()->headerData(logicalIndex, orientation()).toString() : QString();
}

QString TwoLevelHeader::upper(int logicalIndex) const
{
    const QString text = title(logicalIndex);
    const int bar = text.indexOf(QLatin1Char('|'));
    // For "Cost|Unit", bar is 4 and the upper title is "Cost". A title with no bar gives an empty
    // upper title, which paintSection treats as single-level.
    return bar < 0 ? QString() : text.left(bar);
}

void TwoLevelHeader::drawCell(QPainter *painter, const QRect &rect, const QString &text, int logicalIndex) const
{
    QStyleOptionHeader option;
    initStyleOption(&option);
    option.rect = rect;
    // initStyleOption supplies the header's own style state; rect, section and text are then
    // overridden, so the same style draws both bands and lower cells.
    option.section = logicalIndex;
    option.text = text;
    option.textAlignment = Qt::AlignCenter;
    style()->drawControl(QStyle::CE_Header, &option, painter, this);
}

void TwoLevelHeader::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    const QString group = upper(logicalIndex);
    if (group.isEmpty()) {
        drawCell(painter, rect, title(logicalIndex), logicalIndex);
        return;
    }
    // The band takes the top half, rounded down; with an odd height the extra pixel goes to the
    // lower row.
    const int half = rect.height() / 2;
    // The band spans every neighbour (in visual order) with the same upper title.
    int first = visualIndex(logicalIndex);
    int last = first;
    while (first > 0 && upper(QHeaderView::logicalIndex(first - 1)) == group)
        --first;
    while (last + 1 < count() && upper(QHeaderView::logicalIndex(last + 1)) == group)
        ++last;
    const int left = sectionViewportPosition(QHeaderView::logicalIndex(first));
    const int right = sectionViewportPosition(QHeaderView::logicalIndex(last)) + sectionSize(QHeaderView::logicalIndex(last));
    painter->save();
    // Each section repaints only its own rect, but every section draws the full-width band clipped
    // to itself, so the centred group text lines up across the run. save/restore keeps this clip
    // off the lower cell.
    painter->setClipRect(rect);
    drawCell(painter, QRect(left, rect.top(), right - left, half), group, logicalIndex);
    painter->restore();
    drawCell(painter, QRect(rect.left(), rect.top() + half, rect.width(), rect.height() - half),
             title(logicalIndex).mid(group.size() + 1), logicalIndex);
}

QSize TwoLevelHeader::sectionSizeFromContents(int logicalIndex) const
{
    QSize size = QHeaderView::sectionSizeFromContents(logicalIndex);
    size.setHeight(size.height() * 2);
    return size;
}
