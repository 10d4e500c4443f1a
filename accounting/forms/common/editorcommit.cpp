#include "editorcommit.h"

#include "amounttext.h"
#include "dialogs.h"
#include "trimmedtext.h"
#include "typeddateedit.h"

#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QValidator>
#include <QWidget>

namespace editorcommit {

namespace {

const char kRefusalPending[] = "editorcommit_refusalPending";

// The cell an editor of view is open on, whatever the editor's size and
// place: the view's current cell first, where editing starts, then any cell
// the view reports it for.
QModelIndex indexOfEditor(QAbstractItemView *view, const QWidget *editor)
{
    const QModelIndex current = view->currentIndex();
    if (current.isValid() && view->indexWidget(current) == editor)
        return current;
    const QAbstractItemModel *model = view->model();
    if (!model)
        return {};
    for (int row = 0; row < model->rowCount(view->rootIndex()); ++row)
        for (int column = 0; column < model->columnCount(view->rootIndex()); ++column) {
            const QModelIndex index = model->index(row, column, view->rootIndex());
            if (view->indexWidget(index) == editor)
                return index;
        }
    return {};
}

QAbstractItemView *viewOfViewport(QWidget *widget)
{
    auto *view = widget ? qobject_cast<QAbstractItemView *>(widget->parentWidget()) : nullptr;
    return view && view->viewport() == widget ? view : nullptr;
}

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

// Commits the view's open editors; returns the first one whose value is
// refused, which stays open.
QWidget *commitViewEditors(QAbstractItemView *view, const QWidget *source)
{
    QWidget *refused = nullptr;
    const QList<QWidget *> children = view->viewport()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (QWidget *child : children) {
        if (!child->isVisible() || (source && child->isAncestorOf(source)))
            continue;
        const QModelIndex index = indexOfEditor(view, child);
        if (!index.isValid())
            continue;
        // Trimmed first: blanks at the ends never make a value too long.
        trimmedtext::trim(qobject_cast<QLineEdit *>(child));
        if (!refusalOf(child).isEmpty()) {
            refused = refused ? refused : child;
            continue;
        }
        commitEditor(view, index, child);
    }
    return refused;
}

QString captionFor(const QWidget *window)
{
    return window && !window->windowTitle().isEmpty() ? window->windowTitle()
                                                      : QGuiApplication::applicationDisplayName();
}

} // namespace

QWidget *cellEditorOf(QWidget *widget, QAbstractItemView **view)
{
    for (QWidget *candidate = widget; candidate && !candidate->isWindow(); candidate = candidate->parentWidget()) {
        QAbstractItemView *owner = viewOfViewport(candidate->parentWidget());
        if (owner && indexOfEditor(owner, candidate).isValid()) {
            if (view)
                *view = owner;
            return candidate;
        }
    }
    return nullptr;
}

QString refusalOf(const QWidget *editor)
{
    if (const auto *date = qobject_cast<const TypedDateEdit *>(editor))
        return date->refusal();
    const auto *line = qobject_cast<const QLineEdit *>(editor);
    if (!line || line->hasAcceptableInput())
        return {};
    const QString reason = amounttext::refusalOf(line->validator(), line->text());
    return reason.isEmpty() ? QStringLiteral("“%1”不是这一栏能保存的内容。").arg(line->text()) : reason;
}

void refuseAloud(QWidget *editor)
{
    if (!editor || editor->property(kRefusalPending).toBool())
        return;
    editor->setProperty(kRefusalPending, true);
    QTimer::singleShot(0, editor, [guarded = QPointer<QWidget>(editor)] {
        if (!guarded)
            return;
        const QString reason = refusalOf(guarded);
        if (!reason.isEmpty())
            showRefusal(guarded, reason);
        if (guarded) {
            guarded->setProperty(kRefusalPending, false);
            guarded->activateWindow();
            guarded->setFocus(Qt::OtherFocusReason);
        }
    });
}

void showRefusal(QWidget *widget, const QString &reason)
{
    QWidget *window = widget->window();
    dialogs::messageBox(window, reason, captionFor(window), dialogs::MB_OK | dialogs::MB_ICONWARNING);
}

bool commitOpenEditors(QWidget *window, const QWidget *source)
{
    if (!window)
        return true;
    // A menu entry or shortcut moves no focus: the text box being typed into
    // is committed as it would be on leaving it.
    trimmedtext::trim(qobject_cast<QLineEdit *>(window->focusWidget()));
    // Committing may make a form rebuild its views; keep only live ones.
    QList<QPointer<QAbstractItemView>> views;
    if (auto *self = qobject_cast<QAbstractItemView *>(window))
        views.append(self);
    for (QAbstractItemView *view : window->findChildren<QAbstractItemView *>())
        views.append(view);
    QWidget *refused = nullptr;
    for (const QPointer<QAbstractItemView> &view : views)
        if (view)
            if (QWidget *editor = commitViewEditors(view, source); editor && !refused)
                refused = editor;
    if (refused) {
        refuseAloud(refused);
        return false;
    }
    // A date box of a window no longer shown keeps its text for the next
    // showing, where it is taken or refused.
    for (TypedDateEdit *date : window->findChildren<TypedDateEdit *>())
        if (date->isVisible() && !date->commitTyped()) {
            date->refuseTyped();
            return false;
        }
    return true;
}

bool commitAllOpenEditors()
{
    bool committed = true;
    for (QWidget *window : QApplication::topLevelWidgets())
        committed = commitOpenEditors(window) && committed;
    return committed;
}

} // namespace editorcommit
