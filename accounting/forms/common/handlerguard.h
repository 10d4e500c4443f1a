#pragma once
#include "datasetexception.h"
#include "dialogs.h"

#include <QGuiApplication>
#include <QWidget>

// The error box of a failed dataset operation: a Chinese sentence with the
// dataset's own message after it, under the form's caption, or the program's
// title when the form has none.
inline void showDataSetError(QWidget *form, const QString &message)
{
    const QString caption = form && !form->windowTitle().isEmpty() ? form->windowTitle()
                                                                  : QGuiApplication::applicationDisplayName();
    dialogs::messageBox(form, QStringLiteral("数据操作失败，本次操作未完成：") + message, caption,
                        dialogs::MB_OK | dialogs::MB_ICONERROR);
}

// Shows each dataset error a grid's model reports (its dataSetError signal)
// in the form's error box: the grid writes rows outside any handler.
template <typename Model>
void showDataSetErrors(Model *model, QWidget *form)
{
    QObject::connect(model, &Model::dataSetError, form,
                     [form](const QString &message) { showDataSetError(form, message); });
}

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
        showDataSetError(form, error.message());
        return false;
    }
}
