#pragma once
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;
class QDialog;

// Message boxes and file dialogs behind one seam. The programs call these; tests
// queue the answers and read back what was shown, and no real dialog opens.
namespace dialogs {

// The message-box flags and results the programs use, with their Windows values.
enum Flags : unsigned {
    MB_OK = 0x0,
    MB_OKCANCEL = 0x1,
    MB_YESNOCANCEL = 0x3,
    MB_YESNO = 0x4,
    MB_ICONERROR = 0x10,
    MB_ICONQUESTION = 0x20,
    MB_ICONWARNING = 0x30,
    MB_ICONINFORMATION = 0x40,
    MB_DEFBUTTON2 = 0x100,
    MB_TOPMOST = 0x40000,
};
enum Result : int { IDOK = 1, IDCANCEL = 2, IDYES = 6, IDNO = 7 };

// A message box with caption, text, icon and buttons (flags); returns the button pressed.
int messageBox(QWidget *parent, const QString &text, const QString &caption, unsigned flags = MB_OK);

// A plain message box with the application title as caption and an OK button.
void showMessage(const QString &text);

// Open and save dialogs: the chosen file, or an empty text when cancelled.
QString getOpenFileName(QWidget *parent, const QString &caption, const QString &folder, const QString &filter);
QString getSaveFileName(QWidget *parent, const QString &caption, const QString &folder, const QString &filter,
                        const QString &suggestedName = {});

// Shows a form modally and returns its result; tests may answer it instead.
int showModal(QDialog *dialog);

namespace testing {

struct Shown
{
    QString kind; // "message", "open", "save" or "modal"
    QString caption;
    QString text;
    unsigned flags = 0;
};

// Turns the seam on: from now on nothing real is shown.
void enable();
void disable();
bool enabled();

// Answers for the next message boxes, in order; without one a box answers with
// its first button (IDOK or IDYES), and a strict seam reports it.
void queueAnswer(int result);
// Answers for the next file dialogs, in order; without one the dialog is cancelled.
void queueFileName(const QString &fileName);
// Answers for the next modal forms: called with the form, returns its result.
// Without one the form returns 2 (cancel).
void queueModal(std::function<int(QDialog *)> answer);

const QList<Shown> &shown();
// The texts of the message boxes shown so far.
QStringList messages();
// Forgets what was shown and what is queued; a strict seam first reports the
// answers still queued.
void clear();

// A strict seam reports each fault to `report`: a message box shown without a
// queued answer (with its caption and text), and answers queued but never used.
// An empty function makes the seam lenient again. Returns the function set before.
std::function<void(const QString &fault)> setStrict(std::function<void(const QString &fault)> report);
// Reports the answers still queued, as unused, and forgets them.
void checkAllUsed();

} // namespace testing
} // namespace dialogs
