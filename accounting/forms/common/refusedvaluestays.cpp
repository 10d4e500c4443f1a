/*
 * An event filter that keeps a refused cell editor or date box from being left. Clicks elsewhere
 * in its window, keys that leave the cell and focus-outs are consumed. The reason is raised
 * through editorcommit::refuseAloud, or through the date box's own refuseTyped. The refused editor
 * is found by scanning each item view's viewport children and each TypedDateEdit in the window.
 */
#include "refusedvaluestays.h"

#include "editorcommit.h"
#include "typeddateedit.h"

#include <QAbstractItemView>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

namespace {

// The open cell editor of window, outside except, whose value is refused.
QWidget *refusedEditorIn(QWidget *window, const QWidget *except)
{
    // The window may itself be an item view, which findChildren does not list, so it is added by
    // hand.
    QList<QAbstractItemView *> views = window->findChildren<QAbstractItemView *>();
    if (auto *self = qobject_cast<QAbstractItemView *>(window))
        views.append(self);
    for (QAbstractItemView *view : views)
        for (QWidget *child : view->viewport()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            // The widget receiving the press, and any editor containing it, are skipped, so a
            // click inside the refused editor itself goes through.
            if (!child->isVisible() || child == except || child->isAncestorOf(except))
                continue;
            if (!editorcommit::refusalOf(child).isEmpty() && editorcommit::cellEditorOf(child) == child)
                return child;
        }
    // Date boxes are checked outside grids too, since a form's TypedDateEdit can hold a refused
    // text without being a cell editor.
    for (TypedDateEdit *date : window->findChildren<TypedDateEdit *>())
        if (date->isVisible() && date != except && !date->isAncestorOf(except) && !date->refusal().isEmpty())
            return date;
    return nullptr;
}

bool leavesCell(int key)
{
    switch (key) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return true;
    default:
        return false;
    }
}

} // namespace

bool RefusedValueStays::pressOutsideEditor(QWidget *widget)
{
    QWidget *editor = refusedEditorIn(widget->window(), widget);
    if (!editor)
        return false;
    if (auto *date = qobject_cast<TypedDateEdit *>(editor))
        date->refuseTyped();
    else
        editorcommit::refuseAloud(editor);
    return true;
}

bool RefusedValueStays::keyLeavingEditor(QWidget *widget, const QEvent *event)
{
    // Only keys that would move on from the cell are taken; letters and the like still reach the
    // editor.
    if (!leavesCell(static_cast<const QKeyEvent *>(event)->key()))
        return false;
    if (editorcommit::refusalOf(widget).isEmpty())
        return false;
    QWidget *editor = editorcommit::cellEditorOf(widget);
    if (!editor)
        return false;
    editorcommit::refuseAloud(editor);
    return true;
}

// The editor's delegate closes the editor when it loses the focus, without
// its value when the value is refused. Taking the focus-out away keeps it
// open; a move inside the program brings the focus back with the reason.
bool RefusedValueStays::focusLeavingEditor(QWidget *widget, const QEvent *event)
{
    if (editorcommit::refusalOf(widget).isEmpty() || editorcommit::cellEditorOf(widget) != widget)
        return false;
    const Qt::FocusReason reason = static_cast<const QFocusEvent *>(event)->reason();
    // A focus-out to another window or a popup is still swallowed, keeping the editor open, but
    // the reason is not raised, since the focus may be going to the box that shows it.
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
        editorcommit::refuseAloud(widget);
    return true;
}

bool RefusedValueStays::eventFilter(QObject *watched, QEvent *event)
{
    if (!watched->isWidgetType())
        return false;
    auto *widget = static_cast<QWidget *>(watched);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        return pressOutsideEditor(widget);
    case QEvent::KeyPress:
        return keyLeavingEditor(widget, event);
    case QEvent::FocusOut:
        return focusLeavingEditor(widget, event);
    default:
        return false;
    }
}
