/*
 * A new picture is cut into up to four frames, and pixels of the key colour become transparent.
 * Each paint draws the frame chosen from FState and the down flag. Enter, leave, press, release
 * and enable changes move FState; the number of frames decides which states a strip can show.
 * Press and release reach the state logic only through the replaceable handlers, while clicked is
 * emitted from the release whatever handler is set.
 */
#include "bitmapbutton.h"

#include <QBitmap>
#include <QMouseEvent>
#include <QPainter>

TBitmapButton::TBitmapButton(QWidget *parent)
    : QWidget(parent)
{
    OnMouseDown = [this](QMouseEvent *event) { doMouseDown(event); };
    OnMouseUp = [this](QMouseEvent *event) { doMouseUp(event); };
    resize(75, 25);
}

void TBitmapButton::setPicture(const QPixmap &picture)
{
    FPicture = picture;
    pictureChanged();
}

bool TBitmapButton::loadPicture(const QString &fileName)
{
    QPixmap picture;
    if (!picture.load(fileName))
        return false;
    setPicture(picture);
    return true;
}

void TBitmapButton::setGlyphCount(int count)
{
    // A count below one becomes one, so splitGlyphs never divides by zero.
    FPicCount = std::max(count, 1);
    drawState();
}

void TBitmapButton::setAutoSize(bool value)
{
    update();
    if (FAutoSize == value)
        return;
    FAutoSize = value;
    drawState();
}

void TBitmapButton::pictureChanged()
{
    update();
    splitGlyphs();
    // An opaque button must cover every pixel, which paintEvent does by filling the background
    // first.
    setAttribute(Qt::WA_OpaquePaintEvent, !FTransparent);
}

// Only four state bitmaps exist: a strip of more frames is cut into as many
// equal frames, of which the first four are kept.
int TBitmapButton::usedFrames() const
{
    return std::min(FPicCount, 4);
}

void TBitmapButton::splitGlyphs()
{
    if (!hasPicture())
        return;
    // Integer division: a strip 301 wide with four frames gives frames 75 wide, and the last pixel
    // is dropped.
    const int width = FPicture.width() / FPicCount;
    const QImage strip = FPicture.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int i = 0; i < usedFrames(); ++i) {
        QImage frame = strip.copy(i * width, 0, width, strip.height());
        const QRgb key = FTransParentColor.rgb();
        // The image is ARGB32, so each scan line is an array of QRgb. A pixel whose RGB equals the
        // key colour becomes fully transparent, whatever its alpha.
        for (int y = 0; y < frame.height(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(frame.scanLine(y));
            for (int x = 0; x < frame.width(); ++x)
                if ((line[x] & 0x00FFFFFF) == (key & 0x00FFFFFF))
                    line[x] = qRgba(0, 0, 0, 0);
        }
        FStateBitmap[size_t(i)] = QPixmap::fromImage(frame);
    }
    drawState();
}

void TBitmapButton::drawState()
{
    // A hidden button is not resized here; the auto size takes effect only at a later call while
    // it is shown.
    if (isHidden() || !hasPicture())
        return;
    if (FAutoSize)
        resize(FPicture.width() / FPicCount, FPicture.height());
    update();
}

int TBitmapButton::frameToDraw() const
{
    int frame = FState;
    // Trace with two frames: an enabled down button gets 2, which the final check turns into 0.
    if (FDownState) {
        if (isEnabled())
            frame = FPicCount > 1 ? 2 : 0;
        else
            frame = FPicCount > 3 ? 3 : 0;
    }
    // A strip with fewer frames than the state's index shows its first frame.
    return frame < usedFrames() ? frame : 0;
}

void TBitmapButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (!FTransparent)
        painter.fillRect(rect(), palette().window());
    if (FShowLine) {
        painter.setPen(Qt::DashLine);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    if (hasPicture())
        painter.drawPixmap(0, 0, FStateBitmap[size_t(frameToDraw())]);
}

void TBitmapButton::enterEvent(QEnterEvent *)
{
    if (!isEnabled() || !hasPicture())
        return;
    // Strips of one or two frames have no hover frame, so they stay normal.
    if (FPicCount < 3)
        FState = bsNormal;
    else
        FState = FDownState ? bsDown : bsActive;
    update();
    emit mouseEntered();
}

void TBitmapButton::leaveEvent(QEvent *)
{
    if (!isEnabled() || !hasPicture())
        return;
    FState = (FPicCount > 2 && FDownState) ? bsDown : bsNormal;
    update();
    emit mouseLeft();
}

void TBitmapButton::doMouseDown(QMouseEvent *)
{
    // A button that is already down ignores presses.
    if (!hasPicture() || !isEnabled() || FDownState)
        return;
    FState = FPicCount >= 3 ? bsDown : bsNormal;
    update();
}

void TBitmapButton::doMouseUp(QMouseEvent *)
{
    if (!hasPicture())
        return;
    // A disabled button resets its state here without a repaint.
    if (!isEnabled()) {
        FState = bsNormal;
        return;
    }
    FState = FDownState ? bsDown : bsActive;
    update();
}

void TBitmapButton::mousePressEvent(QMouseEvent *event)
{
    pressedInside = event->button() == Qt::LeftButton;
    if (OnMouseDown)
        OnMouseDown(event);
}

void TBitmapButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (OnMouseUp)
        OnMouseUp(event);
    // A click needs a left press on the button and a left release inside its rectangle; dragging
    // out before release gives none.
    const bool click = pressedInside && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressedInside = false;
    if (click)
        emit clicked();
}

void TBitmapButton::mouseDoubleClickEvent(QMouseEvent *event)
{
    // This override replaces Qt's default, which would pass the second press on as a press. So
    // pressedInside stays false and that second release emits no clicked.
    if (event->button() == Qt::LeftButton)
        emit doubleClicked();
}

void TBitmapButton::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::EnabledChange || !hasPicture())
        return;
    // On enabling, a down button shows its pressed frame. On disabling, strips with fewer than
    // four frames show normal.
    if (isEnabled())
        FState = FDownState ? bsDown : bsNormal;
    else
        FState = FPicCount >= 4 ? bsDisable : bsNormal;
    update();
}
