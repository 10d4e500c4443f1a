/*
 * Finds the keeper among the parent's direct children, creating it on first use, so each parent
 * has one. A control without a parent is ignored.
 */
#include "anchors.h"

#include "anchorkeeper.h"

#include <QWidget>

namespace anchors {

void setAnchors(QWidget *control, int edges)
{
    QWidget *parent = control->parentWidget();
    if (!parent)
        return;
    auto *keeper = parent->findChild<AnchorKeeper *>(QString(), Qt::FindDirectChildrenOnly);
    if (!keeper)
        keeper = new AnchorKeeper(parent);
    keeper->add(control, edges);
}

} // namespace anchors
