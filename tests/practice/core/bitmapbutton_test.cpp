// TBitmapButton: the frame shown in each state for strips of one to four frames.
#include "bitmapbutton.h"

#include <QEnterEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Frame i of every strip is painted in frameColours[i], so the colour sampled from the button
// tells which frame it drew; with four entries, strip() can build at most four frames.
const QColor frameColours[] = {Qt::red, Qt::green, Qt::blue, Qt::yellow};

// A strip of `count` frames of 10 x 10, each of one colour, with a magenta corner.
QPixmap strip(int count)
{
    // The strip is 10 pixels wide per frame, for example 40 x 10 for four frames, so frame i
    // starts at x = i * 10.
    QImage image(10 * count, 10, QImage::Format_RGB32);
    QPainter painter(&image);
    for (int i = 0; i < count; ++i) {
        painter.fillRect(i * 10, 0, 10, 10, frameColours[i]);
        // A 2 x 2 magenta square sits in each frame's top-left corner.
        // TheTransparentColourIsCutOut expects pixel (0, 0) of a state bitmap to come out with
        // alpha 0, while pixel (5, 5) keeps the frame's colour.
        painter.fillRect(i * 10, 0, 2, 2, QColor(0xFF, 0x00, 0xFF));
    }
    return QPixmap::fromImage(image);
}

class BitmapButtonTest : public ::testing::Test
{
protected:
    // Each call replaces window_ with a fresh 100 x 100 parent window. The returned button is a
    // local of the test body, so it is destroyed before the fixture's window_ that holds it as a
    // child. Its 10 x 10 geometry is one frame's size.
    std::unique_ptr<TBitmapButton> make(int glyphs)
    {
        window_ = std::make_unique<QWidget>();
        window_->resize(100, 100);
        auto button = std::make_unique<TBitmapButton>(window_.get());
        button->setGlyphCount(glyphs);
        button->setPicture(strip(glyphs));
        button->setGeometry(0, 0, 10, 10);
        window_->show();
        return button;
    }

    // Sends the enter event straight to the button instead of moving the real pointer, so the
    // result does not depend on where the cursor is; all three positions are the button's centre.
    static void enter(TBitmapButton &button)
    {
        QEnterEvent event(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QCoreApplication::sendEvent(&button, &event);
    }

    static void leave(TBitmapButton &button)
    {
        QEvent event(QEvent::Leave);
        QCoreApplication::sendEvent(&button, &event);
    }

    // Renders the button off screen and samples (5, 5), which lies inside the frame's colour and
    // outside its 2 x 2 corner.
    static QColor shown(TBitmapButton &button) { return button.grab().toImage().pixelColor(5, 5); }

    std::unique_ptr<QWidget> window_;
};

// With four frames, each state has its own frame: red at rest, green when entered, blue when
// pressed, yellow when disabled. A release over the button returns to bsActive rather than
// bsNormal.
TEST_F(BitmapButtonTest, FourFramesFollowTheMouse)
{
    auto button = make(4);
    EXPECT_EQ(shown(*button), QColor(Qt::red));
    enter(*button);
    EXPECT_EQ(button->State(), bsActive);
    EXPECT_EQ(shown(*button), QColor(Qt::green));
    QTest::mousePress(button.get(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(button->State(), bsDown);
    EXPECT_EQ(shown(*button), QColor(Qt::blue));
    // The spy is made after the press, so the single click it counts comes from the release.
    QSignalSpy clicks(button.get(), &TBitmapButton::clicked);
    QTest::mouseRelease(button.get(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(button->State(), bsActive);
    EXPECT_EQ(clicks.count(), 1);
    leave(*button);
    EXPECT_EQ(button->State(), bsNormal);
    button->setEnabled(false);
    EXPECT_EQ(button->State(), bsDisable);
    EXPECT_EQ(shown(*button), QColor(Qt::yellow));
    button->setEnabled(true);
    EXPECT_EQ(button->State(), bsNormal);
}

TEST_F(BitmapButtonTest, TheTransparentColourIsCutOut)
{
    auto button = make(4);
    EXPECT_EQ(button->stateBitmap(0).toImage().pixelColor(0, 0).alpha(), 0);
    EXPECT_EQ(button->stateBitmap(0).toImage().pixelColor(5, 5), QColor(Qt::red));
}

// A single frame is drawn whatever the state, so frame 0 shows after enter, press, release and
// disable.
TEST_F(BitmapButtonTest, OneFrameIsShownInEveryState)
{
    auto button = make(1);
    enter(*button);
    EXPECT_EQ(shown(*button), QColor(Qt::red));
    QTest::mousePress(button.get(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(shown(*button), QColor(Qt::red));
    QTest::mouseRelease(button.get(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(shown(*button), QColor(Qt::red));
    button->setEnabled(false);
    EXPECT_EQ(shown(*button), QColor(Qt::red));
}

TEST_F(BitmapButtonTest, TwoFramesShowTheFirstWhenPressedOrDisabled)
{
    auto button = make(2);
    enter(*button);
    EXPECT_EQ(button->State(), bsNormal); // fewer than three frames: no hover frame
    QTest::mousePress(button.get(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(button->State(), bsNormal);
    EXPECT_EQ(shown(*button), QColor(Qt::red));
    QTest::mouseRelease(button.get(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(shown(*button), QColor(Qt::green)); // released: the hover frame
    // Disabling keeps State() at bsNormal but draws frame 0 again, so with two frames the second
    // is only seen after a release.
    button->setEnabled(false);
    EXPECT_EQ(button->State(), bsNormal);
    EXPECT_EQ(shown(*button), QColor(Qt::red));
}

// setDown(true) draws the pressed frame at once. After that, enter moves State() to bsDown, and
// neither leave nor another press moves it away. The disabled frame still replaces the pressed
// one.
TEST_F(BitmapButtonTest, ADownButtonKeepsThePressedFrame)
{
    auto button = make(4);
    button->setDown(true);
    EXPECT_EQ(button->State(), bsNormal); // no state change until the next event
    EXPECT_EQ(shown(*button), QColor(Qt::blue));
    enter(*button);
    EXPECT_EQ(button->State(), bsDown);
    leave(*button);
    EXPECT_EQ(button->State(), bsDown);
    QTest::mousePress(button.get(), Qt::LeftButton, {}, QPoint(5, 5)); // already down: no change
    EXPECT_EQ(button->State(), bsDown);
    button->setEnabled(false);
    EXPECT_EQ(shown(*button), QColor(Qt::yellow));
}

// Enter and leave signals come only while the button is enabled; after it is re-enabled, one of
// each is counted.
TEST_F(BitmapButtonTest, ADisabledButtonFiresNoEnterOrLeave)
{
    auto button = make(4);
    QSignalSpy entered(button.get(), &TBitmapButton::mouseEntered);
    QSignalSpy left(button.get(), &TBitmapButton::mouseLeft);
    button->setEnabled(false);
    enter(*button);
    leave(*button);
    EXPECT_EQ(entered.count(), 0);
    EXPECT_EQ(left.count(), 0);
    button->setEnabled(true);
    enter(*button);
    leave(*button);
    EXPECT_EQ(entered.count(), 1);
    EXPECT_EQ(left.count(), 1);
}

// With OnMouseDown assigned, the press calls the handler in place of the move to bsDown, while the
// release still emits clicked.
TEST_F(BitmapButtonTest, OwnPressHandlerReplacesTheStateChange)
{
    auto button = make(4);
    int pressed = 0;
    button->OnMouseDown = [&](QMouseEvent *) { ++pressed; };
    QSignalSpy clicks(button.get(), &TBitmapButton::clicked);
    QTest::mouseClick(button.get(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(button->State(), bsActive); // from the release only
}

// AutoSize sets the widget to one frame, 10 x 10 of a 40 x 10 strip, discarding the 75 x 25 size
// set just before.
TEST_F(BitmapButtonTest, AutoSizeTakesOneFrame)
{
    auto button = make(4);
    button->resize(75, 25);
    button->setAutoSize(true);
    EXPECT_EQ(button->size(), QSize(10, 10));
}

} // namespace
