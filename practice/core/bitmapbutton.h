#pragma once
#include <QColor>
#include <QPixmap>
#include <QWidget>
#include <array>
#include <functional>

// The four state frames of a picture strip; the value is the frame's index.
enum TBitmapState { bsNormal = 0, bsActive = 1, bsDown = 2, bsDisable = 3 };

// The image button of the practice program: one picture strip cut into up to
// four frames (normal, hover, pressed, disabled), of which the frame of the
// current state is painted unscaled at the top left.
class TBitmapButton : public QWidget
{
    Q_OBJECT
public:
    explicit TBitmapButton(QWidget *parent = nullptr);

    const QPixmap &Picture() const { return FPicture; }
    void setPicture(const QPixmap &picture);
    // Loads a picture file; false when it cannot be read (the picture stays).
    bool loadPicture(const QString &fileName);

    int GlyphCount() const { return FPicCount; }
    void setGlyphCount(int count);
    bool AutoSize() const { return FAutoSize; }
    void setAutoSize(bool value);
    bool Transparent() const { return FTransparent; }
    QColor TransParentColor() const { return FTransParentColor; }
    bool ShowLine() const { return FShowLine; }
    bool Stretch() const { return FStretch; }
    // Written straight to the field: the pressed frame shows at the next repaint.
    bool Down() const { return FDownState; }
    void setDown(bool value) { FDownState = value; }

    TBitmapState State() const { return FState; }
    // The frame that the next paint draws.
    int frameToDraw() const;
    const QPixmap &stateBitmap(int index) const { return FStateBitmap.at(size_t(index)); }

    // The button's own press and release handlers; a window may put its own in
    // their place, and the button then no longer changes state on them.
    std::function<void(QMouseEvent *)> OnMouseDown;
    std::function<void(QMouseEvent *)> OnMouseUp;

signals:
    void clicked();
    void doubleClicked();
    void mouseEntered();
    void mouseLeft();

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void doMouseDown(QMouseEvent *event);
    void doMouseUp(QMouseEvent *event);
    void pictureChanged();
    void splitGlyphs();
    void drawState();
    bool hasPicture() const { return !FPicture.isNull(); }
    int usedFrames() const;

    QPixmap FPicture;
    TBitmapState FState = bsNormal;
    std::array<QPixmap, 4> FStateBitmap;
    int FPicCount = 4;
    bool FAutoSize = false;
    bool FTransparent = false;
    QColor FTransParentColor = QColor(0xFF, 0x00, 0xFF);
    bool FShowLine = false;
    bool FDownState = false;
    bool FStretch = false;
    bool pressedInside = false;
};
