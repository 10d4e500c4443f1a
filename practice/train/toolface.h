#pragma once
#include <QPixmap>
#include <QSize>
#include <QString>

// A button face drawn from its caption, for a face picture that the program
// folder does not hold: the four frames (normal, hover, pressed, disabled)
// side by side, as the image buttons expect them.
class ToolFace
{
public:
    ToolFace() = delete;

    // The caption of a known face file ("Image\Main\py.bmp" is "批阅"), else the file's base name.
    static QString caption(const QString &face);
    static QPixmap draw(const QString &face, const QSize &size);
};
