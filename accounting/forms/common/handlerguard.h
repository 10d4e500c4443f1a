#pragma once
#include "datasetexception.h"
#include "dialogs.h"

#include <QCoreApplication>
#include <QWidget>

// Runs the work of an event handler. A failed dataset operation is shown to
// the learner in an error box under the form's caption: no exception may
// leave a handler, because one that reaches the event loop ends the program.
// Returns whether the work ran to its end.
template <typename Work>
bool guardHandler(QWidget *form, Work work)
{
    try {
        work();
        return true;
    } catch (const DataSetError &error) {
        const QString caption = form && !form->windowTitle().isEmpty() ? form->windowTitle()
                                                                      : QCoreApplication::applicationName();
        dialogs::messageBox(form, error.message(), caption, dialogs::MB_OK | dialogs::MB_ICONERROR);
        return false;
    }
}
