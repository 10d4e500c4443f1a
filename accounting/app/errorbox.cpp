/*
 * Shows a modal error box titled with the display name over the active window; a single-shot timer
 * may close it after the given seconds.
 */
#include "errorbox.h"
#include "dialogs.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <memory>

void showErrorBox(const QString &message, int seconds)
{
    // The timer closes the box only while this call is still showing it.
    auto open = std::make_shared<bool>(true);
    if (seconds > 0) {
        QTimer::singleShot(seconds * 1000, qApp, [open] {
            if (!*open)
                return;
            // Closes the modal widget active at that moment, with Ok, only when it is a message
            // box.
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
                box->done(QMessageBox::Ok);
        });
    }
    dialogs::messageBox(QApplication::activeWindow(), message, QApplication::applicationDisplayName(),
                        dialogs::MB_OK | dialogs::MB_ICONERROR);
    *open = false;
}
