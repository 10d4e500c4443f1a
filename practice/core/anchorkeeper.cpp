/*
 * One keeper per parent records each anchored child's distances to the four edges of the parent.
 * On every resize of that parent it moves or stretches the child so the anchored distances stay
 * the same.
 */
#include "anchorkeeper.h"

#include "anchors.h"

#include <QEvent>

AnchorKeeper::AnchorKeeper(QWidget *parent)
    : QObject(parent)
{
    parent->installEventFilter(this);
}

void AnchorKeeper::add(QWidget *control, int edges)
{
    const QSize size = control->parentWidget()->size();
    const QRect g = control->geometry();
    // right() and bottom() are one less than left plus width, hence the minus one. For a parent
    // 1000 wide and a child at 850 that is 100 wide, right() is 949 and the right distance is 1000
    // - 949 - 1 = 50.
    const QMargins distances(g.left(), g.top(), size.width() - g.right() - 1, size.height() - g.bottom() - 1);
    // Adding a control again replaces its edges and distances instead of listing it twice.
    for (Entry &entry : entries_) {
        if (entry.control == control) {
            entry.edges = edges;
            entry.distances = distances;
            return;
        }
    }
    entries_.append({control, edges, distances});
}

bool AnchorKeeper::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize && watched == parent()) {
        const QSize size = static_cast<QWidget *>(watched)->size();
        // A destroyed control leaves a null QPointer; its entry is skipped, not removed.
        for (const Entry &entry : entries_)
            if (entry.control)
                place(entry, size);
    }
    // Returning false lets the parent handle its own resize too.
    return false;
}

void AnchorKeeper::place(const Entry &entry, const QSize &parentSize) const
{
    using namespace anchors;
    QRect g = entry.control->geometry();
    const QMargins &d = entry.distances;
    // A control anchored on the left only, or the top only, is left where it is. With the right
    // anchored at 50 and width 100, a parent grown to 1200 puts the left edge at 1200 - 50 - 100 =
    // 1050.
    if ((entry.edges & akLeft) && (entry.edges & akRight))
        g.setWidth(parentSize.width() - d.left() - d.right());
    else if (entry.edges & akRight)
        g.moveLeft(parentSize.width() - d.right() - g.width());
    if ((entry.edges & akTop) && (entry.edges & akBottom))
        g.setHeight(parentSize.height() - d.top() - d.bottom());
    else if (entry.edges & akBottom)
        g.moveTop(parentSize.height() - d.bottom() - g.height());
    entry.control->setGeometry(g);
}
