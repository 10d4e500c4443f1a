#pragma once
#include <QObject>

// Enter in a text box of a form's dialog never accepts the dialog: its push
// buttons lose autoDefault and default when they are shown, so the dialog
// has no default button. Escape still cancels it (the dialog's own key), and
// Qt's own dialogs (message boxes, file dialogs) keep their default buttons.
class NoDefaultButton : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override;
};
