/*
 * Draws the countdown digits 0 to 9 as 40 × 54 tiles and saves them as num0.jpg to num9.jpg under
 * Image/num at JPEG quality 95.
 */
#include "look.h"
#include "pictures.h"

#include <QLinearGradient>
#include <QPainter>

namespace {

// One countdown digit: a green tile with a white numeral, on the page's white.
QImage digit(int value)
{
    QImage image(40, 54, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(0, 0, 0, 54);
    gradient.setColorAt(0, look::accent);
    gradient.setColorAt(1, look::accentDark);
    painter.setPen(Qt::NoPen);
    painter.setBrush(gradient);
    // The tile is inset 1 px on the white background, with corner radius 6, and its gradient runs
    // from the accent at the top to the dark accent at the bottom.
    painter.drawRoundedRect(QRectF(1, 1, 38, 52), 6, 6);
    // A translucent 1 px dark line is drawn across the tile at its middle (54 / 2 = 27).
    painter.fillRect(QRectF(1, 26.5, 38, 1), QColor(0, 0, 0, 40));
    painter.setPen(Qt::white);
    painter.setFont(look::font(38, true));
    painter.drawText(QRectF(0, 0, 40, 54), Qt::AlignCenter, QString::number(value));
    return image;
}

} // namespace

namespace pictures {

bool drawDigits(const QString &dist)
{
    bool ok = true;
    for (int value = 0; value <= 9; ++value)
        ok = look::save(digit(value), dist + QStringLiteral("/Image/num/num%1.jpg").arg(value), "JPG", 95) && ok;
    return ok;
}

} // namespace pictures
