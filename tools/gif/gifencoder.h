#pragma once
#include <QByteArray>
#include <QImage>
#include <QList>

// Qt reads GIF but cannot write it. GIF89a files with a 256-colour palette and
// LZW-compressed pixels, for the pictures drawn at build time.
namespace gifencoder {

struct Frame {
    QImage image;
    int delayMs = 1000;
};

// One picture on a palette made for it (dithered), for the best still look.
QByteArray encodeStill(const QImage &image);

// An animation that loops for ever, every frame on one fixed palette. All
// frames must have the size of the first; no frames give an empty result.
QByteArray encodeAnimation(const QList<Frame> &frames);

} // namespace gifencoder
