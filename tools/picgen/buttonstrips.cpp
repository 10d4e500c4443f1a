/*
 * Draws button face strips and saves them as BMP files under the distribution's Image folders.
 * Each strip is four equal cells side by side (normal, hover, pressed and disabled), produced by
 * strip, which paints a background and then calls a per-button painter for each cell.
 * moduleButton, windowButton, textButton and tabButton supply those painters. The icon functions
 * draw with the colour or pen their caller has already set on the painter. drawButtonStrips is the
 * entry point; it calls the two helper groups and attempts every save even after one fails.
 */
#include "look.h"
#include "pictures.h"

#include <QPainter>
#include <QPainterPath>
#include <functional>

namespace {

enum Frame { Normal, Hover, Pressed, Disabled };
using Glyph = std::function<void(QPainter &, const QRectF &)>;
using Background = std::function<void(QPainter &, const QRectF &)>;

// Draws the four frames side by side: normal, hover, pressed, disabled.
QImage strip(int width, int height, const Background &background,
             const std::function<void(QPainter &, const QRectF &, Frame)> &frame)
{
    // The image is four cells wide at the button size. A 90 × 90 module button gives a 360 × 90
    // image, with cell i starting at x = i × 90.
    QImage image = look::canvas(width * 4, height);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < 4; ++i) {
        const QRectF cell(i * width, 0, width, height);
        background(painter, cell);
        // Pen, brush and font changes made for one frame are undone here, so they do not carry
        // into the next cell's background or frame.
        painter.save();
        frame(painter, cell, Frame(i));
        painter.restore();
    }
    // Translucent highlights and glyphs are already blended onto the background at this point. The
    // conversion drops the alpha channel for the saved bitmaps.
    return image.convertToFormat(QImage::Format_RGB32);
}

QColor glyphColour(Frame frame)
{
    // Disabled glyphs and captions are white at alpha 110 of 255, so the background shows through
    // them. Every other frame uses opaque white.
    return frame == Disabled ? QColor(255, 255, 255, 110) : QColor(Qt::white);
}

void highlight(QPainter &painter, const QRectF &cell, Frame frame, qreal radius)
{
    // Normal and disabled frames get no overlay. Hover lightens the cell with translucent white,
    // and pressed darkens it with a translucent dark blue.
    if (frame != Hover && frame != Pressed)
        return;
    painter.setPen(Qt::NoPen);
    painter.setBrush(frame == Hover ? QColor(255, 255, 255, 38) : QColor(0, 30, 60, 60));
    painter.drawRoundedRect(cell, radius, radius);
}

// ---- module button icons, drawn in a 36 x 36 box ----

void house(QPainter &p, const QRectF &r)
{
    QPainterPath roof;
    roof.moveTo(r.left() + 2, r.top() + 17);
    roof.lineTo(r.center().x(), r.top() + 3);
    roof.lineTo(r.right() - 2, r.top() + 17);
    // The brush colour becomes the stroke colour and must be read before the brush is cleared on
    // the next line. Roof, walls and door are then drawn as outlines only.
    p.setPen(QPen(p.brush().color(), 3.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(roof);
    p.drawRoundedRect(QRectF(r.left() + 8, r.top() + 16, 20, 17), 2, 2);
    p.drawLine(QPointF(r.center().x(), r.top() + 24), QPointF(r.center().x(), r.top() + 33));
}

void book(QPainter &p, const QRectF &r)
{
    const QColor colour = p.brush().color();
    p.setPen(QPen(colour, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(r.left() + 6, r.top() + 3, 24, 30), 3, 3);
    p.drawLine(QPointF(r.left() + 12, r.top() + 12), QPointF(r.left() + 24, r.top() + 12));
    p.drawLine(QPointF(r.left() + 12, r.top() + 19), QPointF(r.left() + 24, r.top() + 19));
    p.drawLine(QPointF(r.left() + 12, r.top() + 26), QPointF(r.left() + 20, r.top() + 26));
}

void stack(QPainter &p, const QRectF &r)
{
    const QColor colour = p.brush().color();
    p.setPen(QPen(colour, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    // Three chevrons are drawn 9 px apart, starting 8 px down. Only the top one is closed into a
    // diamond, so the lower two read as layers beneath it.
    for (int i = 0; i < 3; ++i) {
        QPainterPath layer;
        const qreal y = r.top() + 8 + i * 9;
        layer.moveTo(r.left() + 3, y);
        layer.lineTo(r.center().x(), y + 7);
        layer.lineTo(r.right() - 3, y);
        if (i == 0) {
            layer.lineTo(r.center().x(), y - 7);
            layer.closeSubpath();
        }
        p.drawPath(layer);
    }
}

void stopwatch(QPainter &p, const QRectF &r)
{
    const QColor colour = p.brush().color();
    p.setPen(QPen(colour, 3, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // The dial's centre sits 20 px down the 36 px box, and its radius of 13 spans y 7 to 33. The
    // short line at top + 2 is the crown above it.
    const QPointF centre(r.center().x(), r.top() + 20);
    p.drawEllipse(centre, 13, 13);
    p.drawLine(centre, centre + QPointF(0, -8));
    p.drawLine(centre, centre + QPointF(6, 4));
    p.drawLine(QPointF(centre.x() - 4, r.top() + 2), QPointF(centre.x() + 4, r.top() + 2));
}

void flag(QPainter &p, const QRectF &r)
{
    const QColor colour = p.brush().color();
    p.setPen(QPen(colour, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(QPointF(r.left() + 8, r.top() + 3), QPointF(r.left() + 8, r.bottom() - 2));
    QPainterPath cloth;
    cloth.moveTo(r.left() + 8, r.top() + 5);
    cloth.cubicTo(r.left() + 16, r.top() + 1, r.left() + 22, r.top() + 9, r.right() - 4, r.top() + 5);
    cloth.lineTo(r.right() - 4, r.top() + 20);
    cloth.cubicTo(r.left() + 22, r.top() + 24, r.left() + 16, r.top() + 16, r.left() + 8, r.top() + 20);
    cloth.closeSubpath();
    // Unlike the other icons, the flag's cloth is filled in the icon colour after the pole is
    // stroked.
    p.setBrush(colour);
    p.drawPath(cloth);
}

void redo(QPainter &p, const QRectF &r)
{
    const QColor colour = p.brush().color();
    p.setPen(QPen(colour, 3.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    const QRectF circle(r.left() + 5, r.top() + 5, 26, 26);
    // Angles are in sixteenths of a degree. The arc starts at 60° and sweeps 290° counterclockwise
    // to 350°, leaving a 70° gap at the top right where the arrowhead is drawn.
    p.drawArc(circle, 60 * 16, 290 * 16);
    QPainterPath head;
    head.moveTo(r.left() + 21, r.top() + 2);
    head.lineTo(r.left() + 27, r.top() + 7);
    head.lineTo(r.left() + 21, r.top() + 13);
    p.drawPath(head);
    p.drawLine(QPointF(r.left() + 14, r.top() + 18), QPointF(r.left() + 22, r.top() + 18));
}

QImage moduleButton(const QString &caption, const Glyph &glyph)
{
    const auto background = [](QPainter &p, const QRectF &cell) {
        look::fillTitleSlice(p, cell, look::moduleButtonTop);
    };
    // Layout of each 90 px cell: the highlight is inset 2 px with radius 8, and the 36 px icon
    // starts at x 27 (27 + 36 + 27 = 90) and y 12. The caption fills the band from y 54 to 80.
    // Pressed shifts both the icon and the caption 1 px right and down.
    return strip(90, 90, background, [&](QPainter &p, const QRectF &cell, Frame frame) {
        highlight(p, cell.adjusted(2, 2, -2, -2), frame, 8);
        const qreal shift = frame == Pressed ? 1 : 0;
        // The icon reads its colour from this brush, and the caption then uses the same colour as
        // its pen.
        p.setBrush(glyphColour(frame));
        glyph(p, QRectF(cell.left() + 27 + shift, cell.top() + 12 + shift, 36, 36));
        p.setPen(glyphColour(frame));
        p.setFont(look::font(15, true));
        p.drawText(QRectF(cell.left() + shift, cell.top() + 54 + shift, 90, 26), Qt::AlignCenter, caption);
    });
}

// ---- window buttons, 15 x 15 on the title bar ----

QImage windowButton(const Glyph &glyph, int titleY, int titleSpan)
{
    const auto background = [=](QPainter &p, const QRectF &cell) {
        // A span equal to the title height means the button sits on the main title bar, so it
        // takes the bar's own slice at titleY. Otherwise the gradient is laid from -titleY to span
        // - titleY, so the cell's top matches that height in the bar. For (8, 32) the gradient
        // runs from -8 to 24.
        if (titleSpan == look::titleHeight) {
            look::fillTitleSlice(p, cell, titleY);
            return;
        }
        look::fillVertical(p, cell, -titleY, titleSpan - titleY, look::titleTop, look::titleBottom);
    };
    return strip(15, 15, background, [&](QPainter &p, const QRectF &cell, Frame frame) {
        highlight(p, cell, frame, 3);
        // Window glyphs only stroke, and this 1.6 px pen in the frame's colour is what every one
        // of them draws with.
        p.setPen(QPen(glyphColour(frame), 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        glyph(p, cell);
    });
}

void downGlyph(QPainter &p, const QRectF &c)
{
    QPainterPath arrow;
    arrow.moveTo(c.left() + 3.5, c.top() + 5.5);
    arrow.lineTo(c.center().x(), c.top() + 10);
    arrow.lineTo(c.right() - 3.5, c.top() + 5.5);
    p.drawPath(arrow);
}

void minGlyph(QPainter &p, const QRectF &c)
{
    p.drawLine(QPointF(c.left() + 3.5, c.top() + 10.5), QPointF(c.right() - 3.5, c.top() + 10.5));
}

void maxGlyph(QPainter &p, const QRectF &c)
{
    p.drawRect(QRectF(c.left() + 3.5, c.top() + 3.5, 8, 8));
}

void restoreGlyph(QPainter &p, const QRectF &c)
{
    p.drawRect(QRectF(c.left() + 3, c.top() + 6, 6.5, 6.5));
    // The polyline draws only the back window's visible top and right edges. It stops at y 5 and x
    // 10.5, just outside the front square, so it never crosses it.
    p.drawPolyline(QPolygonF({QPointF(c.left() + 6, c.top() + 5), QPointF(c.left() + 6, c.top() + 3),
                              QPointF(c.left() + 12, c.top() + 3), QPointF(c.left() + 12, c.top() + 9),
                              QPointF(c.left() + 10.5, c.top() + 9)}));
}

void closeGlyph(QPainter &p, const QRectF &c)
{
    // The cross is two diagonals, each inset 4 px from its corners of the 15 px cell.
    p.drawLine(QPointF(c.left() + 4, c.top() + 4), QPointF(c.right() - 4, c.bottom() - 4));
    p.drawLine(QPointF(c.right() - 4, c.top() + 4), QPointF(c.left() + 4, c.bottom() - 4));
}

// ---- text buttons on a white dialog or page ----

QImage textButton(const QString &caption, int width, int height, bool primary, const QColor &behind = Qt::white)
{
    const auto background = [&](QPainter &p, const QRectF &cell) { p.fillRect(cell, behind); };
    return strip(width, height, background, [&](QPainter &p, const QRectF &cell, Frame frame) {
        // Primary faces use the accent colours with white bold text, and the others a pale fill
        // with a rule-coloured border. Hover and pressed change only the fill. Disabled also greys
        // the border and text, whatever primary is.
        QColor fill = primary ? look::accent : QColor(0xf2, 0xf5, 0xf7);
        QColor border = primary ? look::accentDark : look::rule;
        QColor ink = primary ? QColor(Qt::white) : look::text;
        if (frame == Hover)
            fill = primary ? look::accent.lighter(110) : QColor(0xe8, 0xf3, 0xf0);
        if (frame == Pressed)
            fill = primary ? look::accentDark : QColor(0xdc, 0xe6, 0xea);
        if (frame == Disabled) {
            fill = QColor(0xee, 0xf0, 0xf2);
            border = look::rule;
            ink = look::disabled;
        }
        p.setPen(QPen(border, 1));
        p.setBrush(fill);
        // The half-pixel inset puts the 1 px border on whole pixels, so it does not blur across
        // two.
        p.drawRoundedRect(cell.adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
        p.setPen(ink);
        p.setFont(look::font(13, primary));
        p.drawText(cell, Qt::AlignCenter, caption);
    });
}

// The practice window's tool-bar buttons (80 x 30): the grade button's faces
// stand out as the run's main action, the view switches and tools stay quiet.
bool drawToolBarButtons(const QString &main)
{
    // Each entry gives the file name stem, the caption and whether the face is primary. Only the
    // first three are primary, so "py" is saved as main + "py.bmp" in accent colours.
    const struct { const char *name; const char *caption; bool primary; } buttons[] = {
        {"py", "交卷批阅", true},    {"jg", "交卷", true},         {"cxdt", "重新答题", true},
        {"xsda", "显示答案", false}, {"ycda", "隐藏答案", false},  {"xstk", "显示题卡", false},
        {"yctk", "隐藏题卡", false}, {"dtjg", "答题结果", false},  {"calc", "计算器", false},
        {"ymsz", "页面设置", false},
    };
    bool ok = true;
    // save comes before && ok, so every file is still written after an earlier failure. With ok
    // first, the && would skip all remaining saves.
    for (const auto &button : buttons)
        ok = look::save(textButton(QString::fromUtf8(button.caption), 80, 30, button.primary, look::toolBar),
                        main + QLatin1String(button.name) + QStringLiteral(".bmp")) && ok;
    return ok;
}

// A switch of a page's button group: quiet until pressed or held down, then
// in the accent colour like the page's main actions.
QImage tabButton(const QString &caption, int width, int height)
{
    const auto background = [](QPainter &p, const QRectF &cell) { p.fillRect(cell, Qt::white); };
    return strip(width, height, background, [&](QPainter &p, const QRectF &cell, Frame frame) {
        // Only the pressed frame counts as held: accent fill, dark accent border and a white bold
        // caption. Hover only tints the fill, and disabled only greys the caption.
        const bool held = frame == Pressed;
        p.setPen(QPen(held ? look::accentDark : look::rule, 1));
        p.setBrush(held ? look::accent : frame == Hover ? QColor(0xe8, 0xf3, 0xf0) : QColor(0xf2, 0xf5, 0xf7));
        p.drawRoundedRect(cell.adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
        p.setPen(held ? QColor(Qt::white) : frame == Disabled ? look::disabled : look::text);
        p.setFont(look::font(14, held));
        p.drawText(cell, Qt::AlignCenter, caption);
    });
}

// The home page's module, update and link buttons, the statistics page's two
// panel switches and the settings page's buttons.
bool drawModulePageButtons(const QString &dist)
{
    // The six home-page module buttons are quiet 150 × 56 faces. Among the three 100 × 28 link
    // buttons, only the upgrade button is primary.
    const QString index = dist + QStringLiteral("/Image/Index/");
    const struct { const char *name; const char *caption; } modules[] = {
        {"stczBtn", "试题搜索"}, {"tjfxBtn", "统计分析"}, {"wdscBtn", "我的收藏"},
        {"wgzxBtn", "考试记录"}, {"yhbjBtn", "我的笔记"}, {"rjszBtn", "软件设置"},
    };
    bool ok = true;
    for (const auto &module : modules)
        ok = look::save(textButton(QString::fromUtf8(module.caption), 150, 56, false),
                        index + QLatin1String(module.name) + QStringLiteral(".bmp")) && ok;
    ok = look::save(textButton(QStringLiteral("立即升级"), 100, 28, true), index + QStringLiteral("rjsjBtn.bmp")) && ok;
    ok = look::save(textButton(QStringLiteral("在线购买"), 100, 28, false), index + QStringLiteral("zxgmBtn.bmp")) && ok;
    ok = look::save(textButton(QStringLiteral("官方网站"), 100, 28, false), index + QStringLiteral("gfwzBtn.bmp")) && ok;
    const QString tjfx = dist + QStringLiteral("/Image/tjfx/");
    // The statistics page switches use the tab style, so they show the accent colour only in their
    // pressed frame.
    ok = look::save(tabButton(QStringLiteral("全局统计"), 120, 32), tjfx + QStringLiteral("qjtjButton.bmp")) && ok;
    ok = look::save(tabButton(QStringLiteral("正确率分析"), 120, 32), tjfx + QStringLiteral("zqlfxButton.bmp")) && ok;
    const QString rjsz = dist + QStringLiteral("/Image/rjsz/");
    ok = look::save(textButton(QStringLiteral("恢复默认"), 100, 32, false), rjsz + QStringLiteral("hfmrBtn.bmp")) && ok;
    ok = look::save(textButton(QStringLiteral("保存设置"), 100, 32, true), rjsz + QStringLiteral("bcszBtn.bmp")) && ok;
    return ok;
}

} // namespace

namespace pictures {

bool drawButtonStrips(const QString &dist)
{
    // The main window's assets all go to Image/Main: six icon module buttons, five title-bar
    // buttons and then the tool-bar strips.
    const QString main = dist + QStringLiteral("/Image/Main/");
    const struct { const char *name; const char *caption; Glyph glyph; } modules[] = {
        {"indexBtn", "首页", house},      {"ksznBtn", "考试指南", book},  {"kstkBtn", "考试题库", stack},
        {"mnkcBtn", "模拟考场", stopwatch}, {"czkcBtn", "全真考场", flag}, {"ctczBtn", "错题重做", redo},
    };
    bool ok = true;
    for (const auto &module : modules)
        ok = look::save(moduleButton(QString::fromUtf8(module.caption), module.glyph),
                        main + QLatin1String(module.name) + QStringLiteral(".bmp")) && ok;
    // All five main title-bar buttons pass look::titleHeight as the span, so their backgrounds
    // come from the bar's own slice at windowButtonTop.
    const int top = look::windowButtonTop;
    ok = look::save(windowButton(downGlyph, top, look::titleHeight), main + QStringLiteral("downBtn.bmp")) && ok;
    ok = look::save(windowButton(minGlyph, top, look::titleHeight), main + QStringLiteral("minBtn.bmp")) && ok;
    ok = look::save(windowButton(restoreGlyph, top, look::titleHeight), main + QStringLiteral("norBtn.bmp")) && ok;
    ok = look::save(windowButton(maxGlyph, top, look::titleHeight), main + QStringLiteral("最大化.bmp")) && ok;
    ok = look::save(windowButton(closeGlyph, top, look::titleHeight), main + QStringLiteral("closeBtn.bmp")) && ok;
    ok = drawToolBarButtons(main) && ok;

    const QString alarm = dist + QStringLiteral("/Image/examAlarm/");
    // The alarm dialog's close button sits 8 px down a 32 px title, so its background comes from
    // the gradient branch in windowButton.
    ok = look::save(windowButton(closeGlyph, 8, 32), alarm + QStringLiteral("closeBtn.bmp")) && ok;
    ok = look::save(textButton(QStringLiteral("确定"), 72, 28, true), alarm + QStringLiteral("qdBtn.bmp")) && ok;
    ok = look::save(textButton(QStringLiteral("取消"), 72, 28, false), alarm + QStringLiteral("qxBtn.bmp")) && ok;
    ok = look::save(textButton(QStringLiteral("设置考试时间"), 100, 26, false),
                    dist + QStringLiteral("/Image/Index/setBtn.bmp")) && ok;
    ok = look::save(textButton(QStringLiteral("开始练习"), 120, 36, true),
                    dist + QStringLiteral("/Image/kstk/praBtn.bmp")) && ok;
    ok = look::save(textButton(QStringLiteral("移除错题"), 120, 36, false),
                    dist + QStringLiteral("/Image/ctcz/bjwwdBtn.bmp")) && ok;
    ok = look::save(textButton(QStringLiteral("移除收藏"), 100, 36, false),
                    dist + QStringLiteral("/Image/wdsc/scBtn.bmp")) && ok;
    ok = look::save(textButton(QStringLiteral("开始考试"), 120, 36, true),
                    dist + QStringLiteral("/Image/mnkc/praBtn.bmp")) && ok;
    ok = look::save(textButton(QStringLiteral("温习试卷"), 120, 36, true),
                    dist + QStringLiteral("/Image/wgzx/wxBtn.bmp")) && ok;
    // The full exam's notice: its buttons stand on the notice's light footer.
    const QColor footer(0xe8, 0xef, 0xf3);
    // Passing the footer colour as the background makes the corners around the rounded face match
    // the footer instead of showing white.
    ok = look::save(textButton(QStringLiteral("开始考试"), 112, 45, true, footer),
                    dist + QStringLiteral("/Image/kclogin/startBtn.bmp")) && ok;
    ok = look::save(textButton(QStringLiteral("结束考试"), 112, 45, false, footer),
                    dist + QStringLiteral("/Image/kclogin/stopBtn.bmp")) && ok;
    ok = drawModulePageButtons(dist) && ok;
    // Returns false if any save in this function or in either helper failed, and only after all of
    // them have been attempted.
    return ok;
}

} // namespace pictures
