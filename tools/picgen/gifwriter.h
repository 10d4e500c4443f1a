#pragma once
#include <QByteArray>
#include <QImage>

// Qt reads GIF but cannot write it: a still GIF89a with one 256-colour
// palette and LZW-compressed pixels.
namespace gifwriter {

QByteArray encode(const QImage &image);

} // namespace gifwriter
