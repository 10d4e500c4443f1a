#pragma once
#include <QImage>
#include <QString>

class QWidget;

// One frame of a help picture: the form as it looks now under a caption
// strip, with an optional red box around the control the step is about.
QImage helpFrame(QWidget &form, const QString &caption, const QWidget *highlight = nullptr);
