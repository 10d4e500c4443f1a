#pragma once

class QWidget;

// The edges of its parent that a control keeps its distance to when the parent
// is resized (a maximised window): left and top by default.
namespace anchors {

enum Edge { akLeft = 1, akTop = 2, akRight = 4, akBottom = 8 };

// Records the control's present distances to its parent's edges and keeps the
// anchored ones from now on. A control anchored on both opposite edges stretches.
void setAnchors(QWidget *control, int edges);

} // namespace anchors
