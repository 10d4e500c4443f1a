#pragma once
#include <QObject>

class QWidget;

// A cell editor holding a value its validator refuses, or a date box holding
// a typed text that is no date, is never left behind silently: a click
// elsewhere in its window, and Tab, Enter or an arrow key
// that would leave the cell, are taken away and the reason is shown; when the
// focus goes to another window (a message box, another program) the editor
// stays open with what was typed instead of being closed without it.
class RefusedValueStays : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    static bool pressOutsideEditor(QWidget *widget);
    static bool keyLeavingEditor(QWidget *widget, const QEvent *event);
    static bool focusLeavingEditor(QWidget *widget, const QEvent *event);
};
