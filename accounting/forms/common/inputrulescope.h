#pragma once

class QWidget;

// Where the shared input rules apply and where they stand back.
namespace inputrulescope {

// Qt's own dialogs (message boxes, file dialogs and the like) are one-question
// prompts where Enter answering is expected.
bool isStandardDialog(const QWidget *window);

// A widget inside a drop-down (a calendar's month buttons) belongs to an
// editor that is still being used.
bool insidePopup(const QWidget *widget);

} // namespace inputrulescope
