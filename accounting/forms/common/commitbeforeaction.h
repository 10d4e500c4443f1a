#pragma once
#include <QObject>

class QWidget;

// Before a button, tool button, menu entry or shortcut acts, the cell editors
// open in its window are committed (editorcommit.h). When one holds a value
// its validator refuses, the action does not happen: the press, menu click or
// shortcut is taken away, the editor stays open and the reason is shown.
class CommitBeforeAction : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // Commits the editors of source's window, except one inside source;
    // false when a refused value stops the action.
    static bool commitBefore(QWidget *source);

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    static bool commitAtFocus();
    static bool isEnterKey(const QEvent *event);
};
