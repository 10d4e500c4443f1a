/*
 * Draws the start-up splash and writes it as login.gif under dist/Image. The picture is 505 by
 * 280, with a diagonal title gradient, a soft corner glow, faint circles and centred text. It is
 * encoded with gifencoder::encodeStill and written through a QFile, so this code creates the
 * folder and reports an open failure itself instead of going through look::save.
 */
#include "gifencoder.h"
#include "look.h"
#include "pictures.h"

#include <QDir>
#include <QFile>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cstdio>

namespace {

QImage splash()
{
    QImage image(505, 280, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(0, 0, 505, 280);
    gradient.setColorAt(0, look::titleTop);
    gradient.setColorAt(1, look::titleBottom);
    painter.fillRect(image.rect(), gradient);
    QRadialGradient glow(QPointF(430, 40), 260);
    glow.setColorAt(0, QColor(255, 255, 255, 55));
    glow.setColorAt(1, QColor(255, 255, 255, 0));
    painter.fillRect(image.rect(), glow);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 22));
    // Both circles lie partly outside the picture, so only arcs show at the right and bottom-left
    // edges.
    painter.drawEllipse(QPointF(470, 250), 120, 120);
    painter.drawEllipse(QPointF(40, 290), 90, 90);

    painter.setPen(Qt::white);
    painter.setFont(look::font(52, true));
    painter.drawText(QRectF(0, 62, 505, 70), Qt::AlignCenter, QStringLiteral("泰思沃"));
    painter.setFont(look::font(20));
    painter.setPen(QColor(0xe6, 0xf4, 0xf5));
    painter.drawText(QRectF(0, 132, 505, 34), Qt::AlignCenter, QStringLiteral("会计从业资格考试辅导"));
    painter.fillRect(QRectF(202, 176, 100, 2), look::accent.lighter(130));
    painter.setFont(look::font(13));
    painter.drawText(QRectF(0, 226, 505, 24), Qt::AlignCenter, QStringLiteral("正在启动，请稍候……"));
    return image;
}

} // namespace

namespace pictures {

bool drawSplash(const QString &dist)
{
    const QString folder = dist + QStringLiteral("/Image");
    QDir().mkpath(folder);
    QFile file(folder + QStringLiteral("/login.gif"));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "picgen: cannot write %s\n", qPrintable(file.fileName()));
        return false;
    }
    // Returns true only if some bytes were written. The file is closed when it goes out of scope.
    return file.write(gifencoder::encodeStill(splash())) > 0;
}

} // namespace pictures
