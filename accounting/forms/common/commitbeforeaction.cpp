#include "commitbeforeaction.h"

#include "editorcommit.h"
#include "inputrulescope.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>

bool CommitBeforeAction::commitBefore(QWidget *source)
{
    if (inputrulescope::insidePopup(source))
        return true;
    return editorcommit::commitOpenEditors(source->window(), source);
}

// Where a shortcut or menu entry acts: the window with the focus, whose
// focused widget may well be the open editor itself.
bool CommitBeforeAction::commitAtFocus()
{
    QWidget *focus = QApplication::focusWidget();
    if (!focus || inputrulescope::insidePopup(focus))
        return true;
    return editorcommit::commitOpenEditors(focus->window());
}

bool CommitBeforeAction::isEnterKey(const QEvent *event)
{
    const auto *key = static_cast<const QKeyEvent *>(event);
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

bool CommitBeforeAction::eventFilter(QObject *watched, QEvent *event)
{
    auto *menu = qobject_cast<QMenu *>(watched);
    bool committed = true;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (auto *button = qobject_cast<QAbstractButton *>(watched))
            committed = commitBefore(button);
        break;
    case QEvent::MouseButtonRelease:
        if (menu)
            committed = commitAtFocus();
        break;
    case QEvent::KeyPress:
        if (menu && isEnterKey(event))
            committed = commitAtFocus();
        break;
    case QEvent::Shortcut:
        committed = commitAtFocus();
        break;
    default:
        break;
    }
    // A menu whose entry may not act closes, so the reason can be read.
    if (!committed && menu)
        menu->close();
    return !committed;
}
