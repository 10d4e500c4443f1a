/*
 * Draws a grab of the form below a blue caption strip 46 pixels high, with an optional red rounded
 * box around one control. The box comes from mapping the control's origin into the form's
 * coordinates, so highlight must lie inside form.
 */
#include "helpframe.h"

#include <QPainter>
#include <QWidget>

namespace {

constexpr int kCaptionHeight = 46;

} // namespace

QImage helpFrame(QWidget &form, const QString &caption, const QWidget *highlight)
{
    const QImage shot = form.grab().toImage();
    QImage image(shot.width(), shot.height() + kCaptionHeight, QImage::Format_RGB32);
    image.fill(QColor(0x1d, 0x5f, 0x9e));
    QPainter painter(&image);
    QFont font = painter.font();
    font.setPixelSize(20);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRect(16, 0, image.width() - 32, kCaptionHeight), Qt::AlignVCenter | Qt::AlignLeft, caption);
    painter.drawImage(0, kCaptionHeight, shot);
    if (highlight) {
        // Grown 4 pixels each side and moved below the strip: an 80x24 button at (10,10) gets an
        // 88x32 box at (6,52).
        const QRect box = QRect(highlight->mapTo(&form, QPoint(0, 0)), highlight->size())
                              .adjusted(-4, -4, 4, 4)
                              .translated(0, kCaptionHeight);
        painter.setPen(QPen(QColor(220, 30, 30), 3));
        painter.drawRoundedRect(box, 6, 6);
    }
    return image;
}

