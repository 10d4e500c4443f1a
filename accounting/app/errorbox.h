#pragma once
#include <QString>

// Shows an error that ended an operation, as an application-wide error box
// under the program's title: Dobrelo has no messages of its own, only the
// errors of what failed.
void showErrorBox(const QString &message);
