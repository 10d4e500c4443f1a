#pragma once

class QWidget;

// Which window of ours a window about to be shown belongs to. A box, file
// dialog, form or bar is made transient for its owner, so a window manager
// stacks it above that window (one that stays on top included) and gives it
// the focus. The dialogs layer applies this to everything it shows.
namespace windowowner {

// The program's main window: the owner of last resort.
void setMainWindow(QWidget *window);

// The modal window the learner is in, else the window asked for when it is on
// screen, else the active window, else the main window; never shown itself
// nor one of its children.
QWidget *ownerFor(QWidget *requested, const QWidget *shown = nullptr);

// Makes a top-level window that is about to be shown transient for its owner.
// Its Qt parent is left alone: forms made at start-up stay owned by whoever
// made them.
void placeAboveOwner(QWidget *shown);

} // namespace windowowner
