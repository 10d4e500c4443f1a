#pragma once

class QAbstractItemView;
class QString;
class QWidget;

// What the learner types into a grid cell lives in the cell's editor until the
// editor is committed (Enter, Tab, or a click elsewhere). Tool buttons, menu
// entries, shortcuts, closing a window and the practice program's message move
// no focus, so they would act on the data as it was before the typing.
//
// A value is committed once and checked first: an editor whose value its
// validator refuses is never committed. It stays open with what the learner
// typed, the reason is shown, and whatever was about to act does not.
//
// How forms use it: they do nothing themselves. The application-wide input
// rules (forminputrules.h) call commitOpenEditors before any button, tool
// button, menu entry or shortcut acts; the main window calls it before each of
// its actions runs, and commitAllOpenEditors before the answers are computed
// and when it closes. A form whose own code reads a grid's data outside a
// learner's click (a timer, a handler called from code) calls
// commitOpenEditors(window()) first.
namespace editorcommit {

// Commits the value of every cell editor open in the item views of window
// and closes the editor, as Enter would (persistent editors are committed and
// stay open). An editor that contains source (a button inside the editor, such
// as a calendar's) is left alone. A date being typed into a date box is taken
// as its date. Returns false when an editor's value, or a date being typed,
// is refused: that editor stays open and the refusal is shown (refuseAloud).
bool commitOpenEditors(QWidget *window, const QWidget *source = nullptr);

// The same for every top-level window of the application.
bool commitAllOpenEditors();

// The open cell editor that widget is or lies in, with its view; nullptr when
// widget is in none.
QWidget *cellEditorOf(QWidget *widget, QAbstractItemView **view = nullptr);

// Why the value in editor (a cell editor or a date box) is refused; empty
// when it would be taken.
QString refusalOf(const QWidget *editor);

// Once the event being handled is done (never inside a mouse press, which
// would leave the pressed button down), shows why editor's value is refused
// and gives the editor the focus back. Refusals asked for again before it is
// shown are shown once.
void refuseAloud(QWidget *editor);

// Shows now why what the learner gave widget (a paste, a key) is refused, in
// a box over widget's window.
void showRefusal(QWidget *widget, const QString &reason);

} // namespace editorcommit
