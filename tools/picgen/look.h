#pragma once
#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>

class QPainter;
class QRectF;

// The program's calm blue-green look and the places where pictures sit on the
// title bar, so that a button drawn over its own slice of the title gradient
// matches the bar behind it exactly.
namespace look {

inline const QColor titleTop(0x1d, 0x5f, 0x9e);
inline const QColor titleBottom(0x2b, 0x8c, 0x94);
inline const QColor accent(0x3d, 0xb3, 0x8f);
inline const QColor accentDark(0x2a, 0x8a, 0x6c);
inline const QColor page(0xf5, 0xf8, 0xfa);
inline const QColor rule(0xd4, 0xdd, 0xe4);
inline const QColor text(0x33, 0x44, 0x55);
inline const QColor disabled(0xb8, 0xc2, 0xca);
// The practice window's tool bar, behind its buttons.
inline const QColor toolBar(0xea, 0xf3, 0xfb);

inline constexpr int titleHeight = 133;
inline constexpr int moduleButtonTop = 34;
inline constexpr int windowButtonTop = 8;
inline constexpr int logoTop = 30;

// The CJK font that setup installs.
QFont font(int pixelSize, bool bold = false);

// Fills a rectangle with a vertical gradient that runs from `from` at y = top
// to `to` at y = bottom.
void fillVertical(QPainter &painter, const QRectF &rect, qreal top, qreal bottom, const QColor &from,
                  const QColor &to);

// Fills a rectangle with the part of the title gradient that lies behind it
// when its top edge sits at titleY on the title bar.
void fillTitleSlice(QPainter &painter, const QRectF &rect, int titleY);

// A transparent ARGB picture of this size.
QImage canvas(int width, int height);

// Saves and reports failure on stderr; creates the folder.
bool save(const QImage &image, const QString &fileName, const char *format = nullptr, int quality = -1);

} // namespace look
