#pragma once
#include <QByteArray>
#include <QImage>
#include <QList>

// Qt reads GIF but cannot write it: an animated GIF89a that loops for ever,
// every frame on one fixed 256-colour palette with LZW-compressed pixels.
namespace animatedgif {

struct Frame {
    QImage image;
    int delayMs = 1000;
};

// All frames must have the size of the first.
QByteArray encode(const QList<Frame> &frames);

} // namespace animatedgif
