#include "editorcommit.h"

#include "typeddateedit.h"

#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace editorcommit {

namespace {

// The editor's delegate asks its view to commit and close the editor, as it
// does when Enter is pressed in the editor. The view keeps a persistent
// editor open.
void commitEditor(QAbstractItemView *view, const QModelIndex &index, QWidget *editor)
{
    QAbstractItemDelegate *delegate = view->itemDelegateForIndex(index);
    if (!delegate)
        return;
    emit delegate->commitData(editor);
    emit delegate->closeEditor(editor, QAbstractItemDelegate::NoHint);
}

// A view's editors are children of its viewport that the view reports as the
// widget of the cell they lie on.
void commitViewEditors(QAbstractItemView *view, const QWidget *source)
{
    const QList<QWidget *> children = view->viewport()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (QWidget *child : children) {
        if (!child->isVisible() || (source && child->isAncestorOf(source)))
            continue;
        const QModelIndex index = view->indexAt(child->geometry().center());
        if (!index.isValid() || view->indexWidget(index) != child)
            continue;
        commitEditor(view, index, child);
    }
}

} // namespace

void commitOpenEditors(QWidget *window, const QWidget *source)
{
    if (!window)
        return;
    // Committing may make a form rebuild its views; keep only live ones.
    QList<QPointer<QAbstractItemView>> views;
    if (auto *self = qobject_cast<QAbstractItemView *>(window))
        views.append(self);
    for (QAbstractItemView *view : window->findChildren<QAbstractItemView *>())
        views.append(view);
    for (const QPointer<QAbstractItemView> &view : views)
        if (view)
            commitViewEditors(view, source);
    for (TypedDateEdit *date : window->findChildren<TypedDateEdit *>())
        date->commitTyped();
}

void commitAllOpenEditors()
{
    for (QWidget *window : QApplication::topLevelWidgets())
        commitOpenEditors(window);
}

} // namespace editorcommit
