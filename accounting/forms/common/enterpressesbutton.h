#pragma once
#include <QObject>

// Enter on a focused push or tool button presses it, as Space does: once per
// key press, however long the key is held, and only after the open cell
// editors are committed (a refused value stops it). Qt's own dialogs keep
// their own Enter.
class EnterPressesButton : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override;
};
