#pragma once
#include <QHash>
#include <QObject>
#include <QPointer>

class QWidget;

// Each time a form's dialog opens, the keyboard is in its first box (the
// first text box, list box or number box that takes typing, in Tab order; in
// a dialog without one, its first control), whatever had the focus when it
// was last closed: keys typed at once go there. A form that puts the focus
// somewhere itself when it is shown still does so. Qt's own dialogs are left
// alone.
class FirstBoxFocus : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override;

    // Where the focus goes when dialog opens; nullptr for nowhere.
    static QWidget *firstBox(QWidget *dialog);

private:
    // Per dialog being shown, where its focus stood before its own show work.
    QHash<QObject *, QPointer<QWidget>> focusBeforeShow_;
};
