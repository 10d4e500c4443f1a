/*
 * Draws the main window's title pictures and the exam alarm dialog's title as PNGs. The title bar
 * and the logo are filled through look::fillTitleSlice with their own top positions, so each
 * matches the gradient behind it. The remaining pictures are plain gradients, a one-pixel rule
 * line and a small dot.
 */
#include "look.h"
#include "pictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {

QImage titleBar(int width)
{
    QImage image = look::canvas(width, look::titleHeight);
    QPainter painter(&image);
    look::fillTitleSlice(painter, QRectF(0, 0, width, look::titleHeight), 0);
    // The bar ends with a darker one-pixel line on its last row.
    painter.fillRect(QRectF(0, look::titleHeight - 1, width, 1), look::titleBottom.darker(115));
    return image;
}

// The emblem: an open book in a soft circle, then the product name.
QImage logo()
{
    QImage image = look::canvas(230, 80);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The logo sits at logoTop, so its background continues the bar's gradient from row 30
    // downwards.
    look::fillTitleSlice(painter, QRectF(0, 0, 230, 80), look::logoTop);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 40));
    painter.drawEllipse(QRectF(8, 8, 64, 64));
    painter.setBrush(Qt::white);
    QPainterPath left;
    left.moveTo(40, 30);
    left.cubicTo(33, 25, 24, 25, 20, 27);
    left.lineTo(20, 53);
    left.cubicTo(26, 51, 34, 52, 40, 56);
    left.closeSubpath();
    painter.drawPath(left);
    // Mirrors the left page about x = 40: each x becomes 80 - x, so the page between 20 and 40
    // becomes the right page between 40 and 60, which is tinted paler.
    QPainterPath right = QTransform(-1, 0, 0, 1, 80, 0).map(left);
    painter.setBrush(QColor(0xd9, 0xf2, 0xe8));
    painter.drawPath(right);
    painter.setPen(Qt::white);
    painter.setFont(look::font(30, true));
    painter.drawText(QRectF(82, 10, 148, 38), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("泰思沃"));
    painter.setFont(look::font(13));
    painter.setPen(QColor(0xe0, 0xf0, 0xf4));
    painter.drawText(QRectF(84, 48, 146, 22), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("会计从业 · 轻松备考"));
    return image;
}

QImage background()
{
    QImage image = look::canvas(1006, 524);
    QPainter painter(&image);
    look::fillVertical(painter, image.rect(), 0, 524, Qt::white, look::page);
    return image;
}

QImage footerLine()
{
    QImage image(2000, 1, QImage::Format_RGB32);
    image.fill(look::rule);
    return image;
}

QImage decoration()
{
    QImage image = look::canvas(16, 16);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(look::accent);
    painter.drawEllipse(QRectF(3, 3, 10, 10));
    painter.setBrush(Qt::white);
    // The 3-pixel white dot is centred in the 10-pixel accent disc; both centres lie at (8, 8).
    painter.drawEllipse(QRectF(6.5, 6.5, 3, 3));
    return image;
}

QImage dialogTitle()
{
    QImage image = look::canvas(325, 32);
    QPainter painter(&image);
    look::fillVertical(painter, image.rect(), 0, 32, look::titleTop, look::titleBottom);
    return image;
}

} // namespace

namespace pictures {

bool drawTitlePictures(const QString &dist)
{
    const QString folder = dist + QStringLiteral("/Image/Main/");
    // The 2000-pixel and 300-pixel bars come from the same drawing; only the width differs.
    bool ok = look::save(titleBar(2000), folder + QStringLiteral("title.png"));
    ok = look::save(titleBar(300), folder + QStringLiteral("titleRight.png")) && ok;
    ok = look::save(logo(), folder + QStringLiteral("logo.png")) && ok;
    ok = look::save(background(), folder + QStringLiteral("background.png")) && ok;
    ok = look::save(footerLine(), folder + QStringLiteral("footerLine.png")) && ok;
    ok = look::save(decoration(), folder + QStringLiteral("decoration.png")) && ok;
    // Unlike the other pictures, the dialog title goes to the examAlarm folder.
    ok = look::save(dialogTitle(), dist + QStringLiteral("/Image/examAlarm/title.png")) && ok;
    return ok;
}

} // namespace pictures
