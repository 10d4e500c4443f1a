/*
 * Keeps what higher layers register (windows by model, the restore handler, the operation bar and
 * the update dialog), each in a function-local static created on first use. Setters replace the
 * value before, and the getters return an empty value when nothing is registered.
 */
#include "mainlinks.h"

#include <QDialog>
#include <QMap>

namespace mainlinks {
namespace {

QMap<int, FaceWindow> &windows()
{
    static QMap<int, FaceWindow> registered;
    return registered;
}

std::function<void()> &restoreHandler()
{
    static std::function<void()> handler;
    return handler;
}

OperationBar *&registeredBar()
{
    static OperationBar *bar = nullptr;
    return bar;
}

QPointer<QDialog> &registeredUpdateDialog()
{
    // A QPointer turns null when the dialog is destroyed, so updateDialog never returns a deleted
    // dialog.
    static QPointer<QDialog> dialog;
    return dialog;
}

} // namespace

void setFaceWindow(int model, const FaceWindow &window)
{
    windows().insert(model, window);
}

FaceWindow faceWindow(int model)
{
    return windows().value(model);
}

void setAfterRestore(std::function<void()> handler)
{
    restoreHandler() = std::move(handler);
}

void afterRestore()
{
    // Does nothing when no handler has been set.
    if (restoreHandler())
        restoreHandler()();
}

void setOperationBar(OperationBar *bar)
{
    registeredBar() = bar;
}

OperationBar *operationBar()
{
    return registeredBar();
}

void dropOperationBar(OperationBar *bar)
{
    if (registeredBar() == bar)
        registeredBar() = nullptr;
}

void setUpdateDialog(QDialog *dialog)
{
    registeredUpdateDialog() = dialog;
}

QDialog *updateDialog()
{
    return registeredUpdateDialog();
}

} // namespace mainlinks
