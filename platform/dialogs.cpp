/*
 * Sends every message box, file dialog and modal form through one process-wide seam. When the seam
 * is enabled, each call is recorded in shown and answered from its own first-in first-out queue,
 * and nothing opens. Otherwise the real Qt dialog runs, parented to windowowner::ownerFor(parent).
 * Message boxes turn Windows-style flags into a QMessageBox with Chinese button labels and return
 * Windows-style results. Tests enable the seam, queue answers, and call clear or checkAllUsed
 * between cases.
 */
#include "dialogs.h"

#include "chinesefiledetails.h"
#include "windowowner.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QQueue>
#include <utility>

namespace dialogs {
namespace {

struct Seam
{
    bool enabled = false;
    QQueue<int> answers;
    QQueue<QString> fileNames;
    QQueue<std::function<int(QDialog *)>> modals;
    QList<testing::Shown> shown;
    std::function<void(const QString &)> report;
};

Seam &seam()
{
    // A function-local static, so the seam exists on first use whatever the order of static
    // initialisation.
    static Seam instance;
    return instance;
}

// Qt's own file dialog, never the desktop's: the desktop's would speak the
// desktop's language. Its list shows sizes and dates as a Chinese desktop does.
QString runFileDialog(QWidget *parent, const QString &caption, const QString &start, const QString &filter,
                      QFileDialog::AcceptMode mode)
{
    QFileDialog dialog(windowowner::ownerFor(parent), caption, start, filter);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(mode);
    // Open dialogs accept only existing files; save dialogs also accept new names.
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    // The proxy is a child of the dialog, so it is destroyed with it.
    dialog.setProxyModel(new ChineseFileDetails(&dialog));
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    return dialog.selectedFiles().value(0);
}

int firstButton(unsigned flags)
{
    // The low nibble picks the buttons: MB_YESNOCANCEL | MB_ICONQUESTION is 0x23, its nibble 0x3
    // gives IDYES, and a plain MB_OK gives IDOK.
    const unsigned set = flags & 0xF;
    return (set == MB_YESNO || set == MB_YESNOCANCEL) ? IDYES : IDOK;
}

QMessageBox::Icon iconOf(unsigned flags)
{
    // The second nibble picks the icon, so 0x30 gives Warning and an unlisted value shows no icon.
    switch (flags & 0xF0) {
    case MB_ICONERROR: return QMessageBox::Critical;
    case MB_ICONQUESTION: return QMessageBox::Question;
    case MB_ICONWARNING: return QMessageBox::Warning;
    case MB_ICONINFORMATION: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

int realMessageBox(QWidget *parent, const QString &text, const QString &caption, unsigned flags)
{
    QMessageBox box(iconOf(flags), caption, text, QMessageBox::NoButton, windowowner::ownerFor(parent));
    // Messages carry paths, arguments and file content from outside: what
    // looks like a tag in them is shown as written, never as markup.
    box.setTextFormat(Qt::PlainText);
    struct Choice { QMessageBox::StandardButton button; QString label; int result; };
    QList<Choice> choices;
    switch (flags & 0xF) {
    case MB_OKCANCEL:
        choices = {{QMessageBox::Ok, QStringLiteral("确定"), IDOK}, {QMessageBox::Cancel, QStringLiteral("取消"), IDCANCEL}};
        break;
    case MB_YESNO:
        choices = {{QMessageBox::Yes, QStringLiteral("是(&Y)"), IDYES}, {QMessageBox::No, QStringLiteral("否(&N)"), IDNO}};
        break;
    case MB_YESNOCANCEL:
        choices = {{QMessageBox::Yes, QStringLiteral("是(&Y)"), IDYES},
                   {QMessageBox::No, QStringLiteral("否(&N)"), IDNO},
                   {QMessageBox::Cancel, QStringLiteral("取消"), IDCANCEL}};
        break;
    default:
        choices = {{QMessageBox::Ok, QStringLiteral("确定"), IDOK}};
    }
    for (const Choice &choice : choices)
        box.addButton(choice.button)->setText(choice.label);
    // MB_DEFBUTTON2 makes the second button the default, for example No in Yes/No; a box with OK
    // alone keeps its only button.
    const int defaultIndex = (flags & MB_DEFBUTTON2) && choices.size() > 1 ? 1 : 0;
    box.setDefaultButton(choices[defaultIndex].button);
    if (flags & MB_TOPMOST)
        box.setWindowFlag(Qt::WindowStaysOnTopHint);
    const int pressed = box.exec();
    for (const Choice &choice : choices)
        if (choice.button == pressed)
            return choice.result;
    // Reached when exec returns no listed button: a box whose low nibble is MB_OK answers IDOK,
    // and any other box answers IDCANCEL.
    return (flags & 0xF) == MB_OK ? IDOK : IDCANCEL;
}

} // namespace

int messageBox(QWidget *parent, const QString &text, const QString &caption, unsigned flags)
{
    Seam &s = seam();
    if (s.enabled) {
        // The call is recorded even when an answer is queued, so tests can check what was asked.
        s.shown.append({QStringLiteral("message"), caption, text, flags});
        if (!s.answers.isEmpty())
            return s.answers.dequeue();
        if (s.report)
            s.report(QStringLiteral("a message box no answer was queued for: [%1] %2").arg(caption, text));
        // With no queued answer, the box acts as if its first button were pressed, for example
        // IDYES for MB_YESNO.
        return firstButton(flags);
    }
    return realMessageBox(parent, text, caption, flags);
}

void showMessage(const QString &text)
{
    messageBox(nullptr, text, QApplication::applicationDisplayName(), MB_OK);
}

QString getOpenFileName(QWidget *parent, const QString &caption, const QString &folder, const QString &filter)
{
    Seam &s = seam();
    if (s.enabled) {
        // For file dialogs the filter is recorded in place of a text, with flags 0; an empty queue
        // answers as a cancelled dialog.
        s.shown.append({QStringLiteral("open"), caption, filter, 0});
        return s.fileNames.isEmpty() ? QString() : s.fileNames.dequeue();
    }
    return runFileDialog(parent, caption, folder, filter, QFileDialog::AcceptOpen);
}

QString getSaveFileName(QWidget *parent, const QString &caption, const QString &folder, const QString &filter,
                        const QString &suggestedName)
{
    Seam &s = seam();
    if (s.enabled) {
        s.shown.append({QStringLiteral("save"), caption, filter, 0});
        return s.fileNames.isEmpty() ? QString() : s.fileNames.dequeue();
    }
    // The suggested name is joined to the folder so that the dialog opens on it: folder /tmp and
    // name a.txt give /tmp/a.txt.
    const QString start = suggestedName.isEmpty() ? folder : folder + QLatin1Char('/') + suggestedName;
    return runFileDialog(parent, caption, start, filter, QFileDialog::AcceptSave);
}

int showModal(QDialog *dialog)
{
    Seam &s = seam();
    if (s.enabled) {
        // The form's class name is recorded as the text, so tests can tell the forms apart.
        s.shown.append({QStringLiteral("modal"), dialog->windowTitle(), dialog->metaObject()->className(), 0});
        if (s.modals.isEmpty())
            return 2;
        // The queued function receives the real form, so it can fill in or inspect the form before
        // it answers.
        return s.modals.dequeue()(dialog);
    }
    windowowner::placeAboveOwner(dialog);
    return dialog->exec();
}

namespace testing {

void enable() { seam().enabled = true; }
void disable() { seam().enabled = false; }
bool enabled() { return seam().enabled; }
void queueAnswer(int result) { seam().answers.enqueue(result); }
void queueFileName(const QString &fileName) { seam().fileNames.enqueue(fileName); }
void queueModal(std::function<int(QDialog *)> answer) { seam().modals.enqueue(std::move(answer)); }
const QList<Shown> &shown() { return seam().shown; }

QStringList messages()
{
    QStringList texts;
    for (const Shown &entry : seam().shown)
        if (entry.kind == QLatin1String("message"))
            texts.append(entry.text);
    return texts;
}

std::function<void(const QString &fault)> setStrict(std::function<void(const QString &fault)> report)
{
    // std::exchange returns the previous reporter, so a test can restore it.
    return std::exchange(seam().report, std::move(report));
}

void checkAllUsed()
{
    Seam &s = seam();
    if (s.report) {
        for (int answer : std::as_const(s.answers))
            s.report(QStringLiteral("a queued message-box answer was not used: %1").arg(answer));
        for (const QString &fileName : std::as_const(s.fileNames))
            s.report(QStringLiteral("a queued file-dialog answer was not used: %1").arg(fileName));
        if (!s.modals.isEmpty())
            s.report(QStringLiteral("%1 queued modal-form answer(s) were not used").arg(s.modals.size()));
    }
    // Cleared in either case, so leftover answers never answer a later test.
    s.answers.clear();
    s.fileNames.clear();
    s.modals.clear();
}

void clear()
{
    Seam &s = seam();
    // Leftover answers are reported before they are forgotten; shown is emptied only here, never
    // by checkAllUsed.
    checkAllUsed();
    s.answers.clear();
    s.fileNames.clear();
    s.modals.clear();
    s.shown.clear();
}

} // namespace testing
} // namespace dialogs
