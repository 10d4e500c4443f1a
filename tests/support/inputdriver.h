#pragma once
// Working a program's shown windows as a learner does: keys go to the widget
// that has the focus, clicks go to the shown button, tool button or menu
// entry with that caption, and boxes are reached with Tab or clicked into.
// Every helper sends real key and mouse events. A program whose windows
// follow input rules of their own sets beforeInput to the function that
// installs them (see tests/accounting/support/learner.h).
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QWidget>
#include <gtest/gtest.h>
#include <functional>

namespace learner {

// Called before every key and click is sent; nullptr for none.
inline void (*beforeInput)() = nullptr;

inline void prepareInput()
{
    if (beforeInput)
        beforeInput();
}

// Waits, handling events, until done() holds or 20 s have passed; true when
// it holds. The wait ends as soon as it holds.
inline bool waitUntil(const std::function<bool()> &done, int milliseconds = 20000)
{
    return QTest::qWaitFor(done, milliseconds);
}

// The widget keys go to.
inline QWidget *focused()
{
    prepareInput();
    QWidget *widget = QApplication::focusWidget();
    EXPECT_NE(widget, nullptr) << "no widget has the focus";
    return widget;
}

// Gives window the keyboard, as a click on its title bar does.
inline void activate(QWidget *window)
{
    prepareInput();
    window->show();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    EXPECT_TRUE(waitUntil([window] { return QApplication::activeWindow() == window; }));
}

// Presses the key on the focused widget; what the key queued (a cell editor
// commits Enter on a queued call) is handled before the next step.
inline void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    if (QWidget *widget = focused())
        QTest::keyClick(widget, key, modifiers);
    QCoreApplication::processEvents();
}

inline void enter() { press(Qt::Key_Return); }
inline void tab() { press(Qt::Key_Tab); }
inline void backtab() { press(Qt::Key_Backtab, Qt::ShiftModifier); }
inline void escape() { press(Qt::Key_Escape); }
inline void space() { press(Qt::Key_Space); }

// Types text into whatever has the focus, one key at a time, so that a grid
// cell opens its editor on the first key and the rest go to the editor. A run
// of non-ASCII characters arrives as one key event, as an input method commits
// a Chinese word.
inline void type(const QString &text)
{
    int at = 0;
    while (at < text.size()) {
        QWidget *widget = focused();
        if (!widget)
            return;
        if (text.at(at).unicode() < 128) {
            QTest::keyClick(widget, text.at(at).toLatin1());
            ++at;
            continue;
        }
        int end = at;
        while (end < text.size() && text.at(end).unicode() >= 128)
            ++end;
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, text.mid(at, end - at), Qt::NoModifier);
        at = end;
    }
}

// How a text reaches a cell editor: a key event for each character, or one
// key event for the whole text, as an input method commits a word.
enum class Keys { OneByOne, AsOneEvent };

// Clicks the cell, opens its editor with F2, selects what the editor holds
// (Ctrl+A) and types text; returns what the editor shows then, and confirms it
// with Return. A click on the current cell opens the editor by itself once no
// double-click can follow, so the editor is waited for. Returns an empty text,
// with a failure, when no editor opens.
inline QString typeCell(QTableView *grid, int row, int column, const QString &text, Keys keys = Keys::OneByOne)
{
    prepareInput();
    QApplication::setActiveWindow(grid->window()); // offscreen windows are not activated on showing
    const QModelIndex cell = grid->model()->index(row, column);
    grid->scrollTo(cell);
    const QRect area = grid->visualRect(cell);
    if (!area.isValid()) {
        ADD_FAILURE() << "cell " << row << "," << column << " is not shown";
        return QString();
    }
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, area.center());
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_F2);
    const auto editor = [] { return qobject_cast<QLineEdit *>(QApplication::focusWidget()); };
    if (!QTest::qWaitFor([&] { return editor() != nullptr; }, 20000)) {
        ADD_FAILURE() << "cell " << row << "," << column << " did not open an editor";
        return QString();
    }
    QLineEdit *box = editor();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    if (keys == Keys::AsOneEvent)
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, text, Qt::NoModifier);
    else
        for (const QChar c : text)
            QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
    const QString shown = box->text();
    QTest::keyClick(box, Qt::Key_Return);
    QCoreApplication::processEvents();
    return shown;
}

inline std::string nameOf(const QWidget *widget)
{
    if (!widget)
        return "(none)";
    const QString name = widget->objectName();
    return (name.isEmpty() ? QString::fromLatin1(widget->metaObject()->className()) : name).toStdString();
}

// Presses Tab until target (or the box it stands in for as focus proxy) has
// the focus; false, with a failure naming target and where the focus was,
// when 80 presses do not reach it.
inline bool tabTo(QWidget *target)
{
    constexpr int kMostPresses = 80;
    for (int presses = 0; presses < kMostPresses && !target->hasFocus(); ++presses)
        tab();
    if (target->hasFocus())
        return true;
    ADD_FAILURE() << "Tab did not reach " << nameOf(target) << " in " << kMostPresses
                  << " presses; the focus is on " << nameOf(QApplication::focusWidget());
    return false;
}

// Selects the whole text of the focused box with the keys that never act as a
// shortcut elsewhere.
inline void selectAllText()
{
    press(Qt::Key_End);
    press(Qt::Key_Home, Qt::ShiftModifier);
}

// Clicks into the box near its left edge (the year of a date box) and, when
// select is set, selects what it holds (End, then Shift+Home) so the typing
// replaces it. False, with a failure naming the box, when the click did not
// give it the focus.
inline bool clickInto(QWidget *box, bool select = true)
{
    if (!box) {
        ADD_FAILURE() << "no box to click into";
        return false;
    }
    // A click on a window that lost the keyboard to a closed drop-down list
    // gives it back, as the window manager does. The activation the closed
    // list asked for is handled first, so it cannot take the keyboard after.
    QCoreApplication::processEvents();
    if (QApplication::activeWindow() != box->window() || !QApplication::focusWidget())
        activate(box->window());
    prepareInput();
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
    if (!box->hasFocus()) {
        ADD_FAILURE() << "the click did not give " << nameOf(box) << " the focus; it is on "
                      << nameOf(QApplication::focusWidget());
        return false;
    }
    if (select)
        selectAllText();
    return true;
}

inline QString plainCaption(QString caption)
{
    return caption.remove(QLatin1Char('&')).trimmed();
}

// The one shown button of window whose caption (or, for a tool button, whose
// action's text or tool tip) is caption; nullptr, with a failure, when there is
// none or more than one.
inline QAbstractButton *shownButton(QWidget *window, const QString &caption)
{
    QAbstractButton *found = nullptr;
    for (QAbstractButton *button : window->findChildren<QAbstractButton *>()) {
        if (!button->isVisible())
            continue;
        auto *tool = qobject_cast<QToolButton *>(button);
        const bool named = plainCaption(button->text()) == caption ||
                           (tool && tool->defaultAction() && plainCaption(tool->defaultAction()->text()) == caption) ||
                           (tool && button->text().isEmpty() && button->toolTip() == caption);
        if (!named)
            continue;
        EXPECT_EQ(found, nullptr) << "two shown buttons read " << caption.toStdString();
        found = button;
    }
    EXPECT_NE(found, nullptr) << "no shown button reads " << caption.toStdString();
    return found;
}

// Clicks the shown button with that caption in the middle.
inline void click(QWidget *window, const QString &caption)
{
    prepareInput();
    if (QAbstractButton *button = shownButton(window, caption)) {
        EXPECT_TRUE(button->isEnabled()) << caption.toStdString() << " is disabled";
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    }
}

inline QAction *menuEntry(const QList<QAction *> &actions, const QString &caption)
{
    for (QAction *action : actions)
        if (action->isVisible() && plainCaption(action->text()) == caption)
            return action;
    ADD_FAILURE() << "no menu entry reads " << caption.toStdString();
    return nullptr;
}

// Opens the menu bar's menu and clicks the entry in it, e.g. ("系统", "退出").
inline void clickMenu(QWidget *window, const QString &menu, const QString &entry)
{
    prepareInput();
    QMenuBar *bar = window->findChild<QMenuBar *>();
    ASSERT_NE(bar, nullptr);
    QAction *top = menuEntry(bar->actions(), menu);
    ASSERT_NE(top, nullptr);
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(top).center());
    QMenu *popup = top->menu();
    ASSERT_TRUE(waitUntil([popup] { return popup->isVisible(); }));
    QAction *item = menuEntry(popup->actions(), entry);
    ASSERT_NE(item, nullptr);
    QTest::mouseClick(popup, Qt::LeftButton, {}, popup->actionGeometry(item).center());
}

} // namespace learner
