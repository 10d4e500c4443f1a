#pragma once
#include <QString>

class QWidget;
class TBitmapButton;

// An action button of a module page (below its grid): the picture's four
// states, sized to the picture, with the pointing-hand cursor.
TBitmapButton *newActionButton(QWidget *parent, const char *objectName, const QString &picture);
