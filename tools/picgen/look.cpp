/*
 * Shared drawing helpers: a fixed CJK font, vertical gradient fills that can show just one slice
 * of a longer gradient, transparent canvases, and a save that creates the folder and reports
 * failures.
 */
#include "look.h"

#include <QDir>
#include <QFileInfo>
#include <QLinearGradient>
#include <QPainter>
#include <cstdio>

namespace look {

QFont font(int pixelSize, bool bold)
{
    QFont result(QStringLiteral("WenQuanYi Micro Hei"));
    result.setPixelSize(pixelSize);
    result.setBold(bold);
    result.setStyleStrategy(QFont::PreferAntialias);
    return result;
}

void fillVertical(QPainter &painter, const QRectF &rect, qreal top, qreal bottom, const QColor &from,
                  const QColor &to)
{
    QLinearGradient gradient(0, top, 0, bottom);
    gradient.setColorAt(0, from);
    gradient.setColorAt(1, to);
    painter.fillRect(rect, gradient);
}

void fillTitleSlice(QPainter &painter, const QRectF &rect, int titleY)
{
    // Shifts the gradient so the picture's top row gets the title bar's colour at row titleY. For
    // titleY 30, the gradient runs from -30 to 103.
    const qreal top = rect.top() - titleY;
    fillVertical(painter, rect, top, top + titleHeight, titleTop, titleBottom);
}

QImage canvas(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

bool save(const QImage &image, const QString &fileName, const char *format, int quality)
{
    QDir().mkpath(QFileInfo(fileName).absolutePath());
    if (image.save(fileName, format, quality))
        return true;
    std::fprintf(stderr, "picgen: cannot write %s\n", qPrintable(fileName));
    return false;
}

} // namespace look
