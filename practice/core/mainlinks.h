#pragma once
#include <QPointer>
#include <QWidget>
#include <functional>

class TBitmapButton;

// The shared utility classes act on the main window and the practice window,
// which are built above this library. Those windows register what the
// utilities need here when they are created.
namespace mainlinks {

enum Model { MainWindow = 0, PracticeWindow = 1 };

struct FaceWindow
{
    QPointer<QWidget> form;
    QPointer<TBitmapButton> norBtn;
    // Lays the module grids out again after the window size changed (main window only).
    std::function<void()> relayoutGrids;
};

void setFaceWindow(int model, const FaceWindow &window);
// The registered window of this model, or one without a form.
FaceWindow faceWindow(int model);

// What the main window does after a restore: rebuild the home page and bring it to the front.
void setAfterRestore(std::function<void()> handler);
void afterRestore();

} // namespace mainlinks
