#include "forminputrules.h"

#include "editorcommit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

namespace forminputrules {

namespace {

bool isEnterKey(const QEvent *event)
{
    const auto *key = static_cast<const QKeyEvent *>(event);
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
           (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// Qt's own dialogs are one-question prompts where Enter answering is expected.
bool isStandardDialog(const QWidget *window)
{
    return qobject_cast<const QMessageBox *>(window) || qobject_cast<const QFileDialog *>(window) ||
           qobject_cast<const QInputDialog *>(window) || qobject_cast<const QColorDialog *>(window) ||
           qobject_cast<const QFontDialog *>(window) || qobject_cast<const QProgressDialog *>(window);
}

// A button inside a drop-down (a calendar's month buttons) belongs to an
// editor that is still being used.
bool insidePopup(const QWidget *widget)
{
    const QWidget *window = widget->window();
    return window->windowType() == Qt::Popup && !qobject_cast<const QMenu *>(window);
}

void commitBefore(QWidget *source)
{
    if (insidePopup(source))
        return;
    editorcommit::commitOpenEditors(source->window(), source);
}

// Where a shortcut or menu entry acts: the window with the focus, whose
// focused widget may well be the open editor itself.
void commitAtFocus()
{
    QWidget *focus = QApplication::focusWidget();
    if (focus && !insidePopup(focus))
        editorcommit::commitOpenEditors(focus->window());
}

// A push button of a form's dialog is never pressed by Enter in another
// control; with autoDefault off the dialog chooses no default button when it
// is shown.
void dropDefault(QPushButton *button)
{
    if (isStandardDialog(button->window()) || !qobject_cast<QDialog *>(button->window()))
        return;
    button->setAutoDefault(false);
    button->setDefault(false);
}

// In a grid nobody types into, Tab walking the cells only moves the chosen
// row; it goes on to the next control instead.
void letTabLeave(QTableView *grid)
{
    if (grid->editTriggers() == QAbstractItemView::NoEditTriggers)
        grid->setTabKeyNavigation(false);
}

class InputRules : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            if (auto *button = qobject_cast<QAbstractButton *>(watched))
                commitBefore(button);
            break;
        case QEvent::MouseButtonRelease:
            if (qobject_cast<QMenu *>(watched))
                commitAtFocus();
            break;
        case QEvent::Shortcut:
            commitAtFocus();
            break;
        case QEvent::KeyPress:
            return keyPress(watched, event);
        case QEvent::Show:
            if (auto *button = qobject_cast<QPushButton *>(watched))
                dropDefault(button);
            break;
        case QEvent::Polish:
            if (auto *grid = qobject_cast<QTableView *>(watched))
                letTabLeave(grid);
            break;
        default:
            break;
        }
        return false;
    }

private:
    // Enter on a focused push or tool button presses it; before a menu entry
    // is triggered by Enter the open editors are committed.
    static bool keyPress(QObject *watched, QEvent *event)
    {
        if (!isEnterKey(event))
            return false;
        if (qobject_cast<QMenu *>(watched)) {
            commitAtFocus();
            return false;
        }
        auto *button = qobject_cast<QAbstractButton *>(watched);
        if (!(qobject_cast<QPushButton *>(watched) || qobject_cast<QToolButton *>(watched)))
            return false;
        if (!button->isEnabled() || !button->hasFocus() || isStandardDialog(button->window()))
            return false;
        if (static_cast<QKeyEvent *>(event)->isAutoRepeat()) // a held key presses once
            return true;
        commitBefore(button);
        button->click();
        return true;
    }
};

} // namespace

void install()
{
    static QObject *rules = nullptr;
    if (rules || !qApp)
        return;
    rules = new InputRules(qApp);
    qApp->installEventFilter(rules);
}

} // namespace forminputrules

namespace {

// Every application that links the form pieces gets the rules when it starts.
void installFormInputRules()
{
    forminputrules::install();
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installFormInputRules)
