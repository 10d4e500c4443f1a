/*
 * Clears default and autoDefault on push buttons of the program's own dialogs as they are shown,
 * leaving Qt's standard dialogs alone; no event is ever consumed.
 */
#include "nodefaultbutton.h"

#include "inputrulescope.h"

#include <QDialog>
#include <QEvent>
#include <QPushButton>

bool NoDefaultButton::eventFilter(QObject *watched, QEvent *event)
{
    auto *button = event->type() == QEvent::Show ? qobject_cast<QPushButton *>(watched) : nullptr;
    if (!button || !qobject_cast<QDialog *>(button->window()) || inputrulescope::isStandardDialog(button->window()))
        return false;
    button->setAutoDefault(false);
    button->setDefault(false);
    return false;
}
