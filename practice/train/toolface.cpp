#include "toolface.h"

#include <QFileInfo>
#include <QHash>
#include <QPainter>

QString ToolFace::caption(const QString &face)
{
    static const QHash<QString, QString> captions = {
        {QStringLiteral("py"), QStringLiteral("批阅")},       {QStringLiteral("jg"), QStringLiteral("交卷")},
        {QStringLiteral("cxdt"), QStringLiteral("重新答题")}, {QStringLiteral("xsda"), QStringLiteral("显示答案")},
        {QStringLiteral("ycda"), QStringLiteral("隐藏答案")}, {QStringLiteral("xstk"), QStringLiteral("显示答题卡")},
        {QStringLiteral("yctk"), QStringLiteral("隐藏答题卡")}, {QStringLiteral("dtjg"), QStringLiteral("答题结果")},
        {QStringLiteral("calc"), QStringLiteral("计算器")},   {QStringLiteral("ymsz"), QStringLiteral("页面设置")},
    };
    // Backslashes become slashes first, so QFileInfo splits a Windows-style path on any platform;
    // completeBaseName then drops the extension, e.g. "Image\Main\calc.bmp" gives "calc".
    const QString name = QFileInfo(QString(face).replace(QLatin1Char('\\'), QLatin1Char('/'))).completeBaseName();
    // An unknown name is its own caption, so a face with no entry still shows readable text.
    return captions.value(name, name);
}

QPixmap ToolFace::draw(const QString &face, const QSize &size)
{
    const QString text = caption(face);
    const int w = size.width(), h = size.height();
    // The strip is four button widths wide: frame k covers x from k*w to (k+1)*w.
    QPixmap strip(w * 4, h);
    strip.fill(Qt::transparent);
    QPainter painter(&strip);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor fills[4] = {QColor(0x2b, 0x8c, 0x94), QColor(0x3d, 0xb3, 0x8f), QColor(0x1d, 0x5f, 0x9e),
                             QColor(0xb8, 0xc2, 0xca)};
    QFont font = painter.font();
    // Half the height less one pixel, never under 10: a 28 px button gets 13 px text.
    font.setPixelSize(std::max(10, h / 2 - 1));
    painter.setFont(font);
    for (int frame = 0; frame < 4; ++frame) {
        // The 1.5 px inset keeps the 4 px rounded edge inside its frame and off the neighbouring
        // one.
        const QRectF box(frame * w + 1.5, 1.5, w - 3, h - 3);
        painter.setPen(Qt::NoPen);
        painter.setBrush(fills[frame]);
        painter.drawRoundedRect(box, 4, 4);
        painter.setPen(Qt::white);
        painter.drawText(box, Qt::AlignCenter, text);
    }
    return strip;
}
