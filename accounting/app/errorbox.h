#pragma once
#include <QString>

// Shows an error that ended an operation, as an application-wide error box
// under the program's title: Dobrelo has no messages of its own, only the
// errors of what failed. With seconds above 0 the box closes itself after
// that time, for errors met while another program waits on Dobrelo.
void showErrorBox(const QString &message, int seconds = 0);
