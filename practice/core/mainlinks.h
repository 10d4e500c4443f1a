#pragma once
#include <QPointer>
#include <QWidget>
#include <functional>

class QDialog;
class TBitmapButton;

// The shared utility classes act on the main window and the practice window,
// which are built above this library. Those windows register what the
// utilities need here when they are created.
namespace mainlinks {

// The operation bar, built above the practice window: what the practice
// window asks of it while an operation question is worked.
class OperationBar
{
public:
    virtual ~OperationBar() = default;
    // The bar's window: shown modally for a question, closed by the exam's time-up.
    virtual QDialog *dialog() = 0;
    // The question's title, and the line with the counters and the time left.
    virtual void setTitle(const QString &text) = 0;
    virtual void setInfo(const QString &text) = 0;
    // After the bar has closed: whether the question counts as done, and
    // whether it was graded right.
    virtual bool questionDone() const = 0;
    virtual bool answeredRight() const = 0;
    // The comparison grid stored for a question as text, empty when none is stored.
    virtual QString answerGrid(const QString &questionId) const = 0;
    // Forgets every stored comparison grid (a new practice or exam begins).
    virtual void clearAnswers() = 0;
    // The exam's time is up while the bar is open: hands in the work the
    // accounting program holds, waiting for it a few seconds at most.
    // questionDone and answeredRight then tell the result.
    virtual void handInAtTimeUp() = 0;
};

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

// The operation bar registers itself while it exists; null while none does.
void setOperationBar(OperationBar *bar);
OperationBar *operationBar();
// The bar unregisters itself only when it is the one registered.
void dropOperationBar(OperationBar *bar);

// The update dialog, built above the controller that shows it when an update is found.
void setUpdateDialog(QDialog *dialog);
QDialog *updateDialog();

} // namespace mainlinks
