#pragma once

// The keyboard and mouse rules every Dobrelo window follows, installed once on
// the application so that no form can forget them:
//  - Before a button, tool button, menu entry or shortcut acts, the cell
//    editors open in its window are committed (editorcommit.h).
//  - Enter on a focused button presses it, as Space does.
//  - A form's dialog has no default button: Enter in a text box never accepts
//    it. Escape cancels it (the dialog's own behaviour). The standard Qt
//    dialogs (message boxes, file dialogs) keep their default buttons.
//  - Tab leaves a grid that takes no typing instead of walking its cells.
// The install is idempotent; the application does it when it starts, and tests
// that build forms without the main window get it the same way.
namespace forminputrules {

void install();

} // namespace forminputrules
