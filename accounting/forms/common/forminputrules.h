#pragma once

// The keyboard and mouse rules every Dobrelo window follows, installed once on
// the application so that no form can forget them. Each rule is one small
// event filter of its own:
//  - RefusedValueStays: a cell editor with a refused value keeps it, and
//    says why, instead of losing it to a click, Tab or Enter.
//  - CommitBeforeAction: before a button, tool button, menu entry or shortcut
//    acts, the cell editors open in its window are committed (editorcommit.h);
//    a refused value stops the action.
//  - EnterPressesButton: Enter on a focused button presses it, as Space does.
//  - NoDefaultButton: Enter in a text box never accepts a form's dialog;
//    Escape cancels it (the dialog's own key).
//  - TabLeavesGrid: Tab leaves a grid that takes no typing instead of walking
//    its cells.
//  - FirstBoxFocus: a form's dialog opens with the keyboard in its first box.
//  - DataSetGridKeys: Ctrl+V and Delete on a cell of a grid over a dataset
//    put the clipboard's text, or nothing, into it by the rules of typing.
//  - TrimmedText: a text box's text loses the blanks at its ends when it is
//    committed (trimmedtext.h).
// The install is idempotent; the application does it when it starts, and tests
// that build forms without the main window get it the same way.
namespace forminputrules {

void install();

} // namespace forminputrules
