/*
 * Makes plain Enter on a focused, enabled push or tool button click it, after committing the cell
 * editors open in its window. Buttons of standard dialogs are left to their own handling.
 */
#include "enterpressesbutton.h"

#include "commitbeforeaction.h"
#include "inputrulescope.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QToolButton>

namespace {

bool isPlainEnter(const QKeyEvent *key)
{
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
           (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

} // namespace

bool EnterPressesButton::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    if (!isPlainEnter(key) || !(qobject_cast<QPushButton *>(watched) || qobject_cast<QToolButton *>(watched)))
        return false;
    auto *button = static_cast<QAbstractButton *>(watched);
    if (!button->isEnabled() || !button->hasFocus() || inputrulescope::isStandardDialog(button->window()))
        return false;
    if (key->isAutoRepeat()) // a held key presses once
        return true;
    if (CommitBeforeAction::commitBefore(button))
        button->click();
    // The key is consumed even when a refused value stops the click, so it never reaches the
    // button.
    return true;
}
