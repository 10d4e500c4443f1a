#include "errorbox.h"
#include "dialogs.h"

#include <QApplication>

void showErrorBox(const QString &message)
{
    dialogs::messageBox(QApplication::activeWindow(), message, QCoreApplication::applicationName(),
                        dialogs::MB_OK | dialogs::MB_ICONERROR);
}
