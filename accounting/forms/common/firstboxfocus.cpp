#include "firstboxfocus.h"

#include "inputrulescope.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

enum class Kind { Skipped, Box, Other };

Kind kindOf(const QWidget *widget, const QWidget *dialog)
{
    if (widget->window() != dialog || !widget->isVisibleTo(dialog) || !widget->isEnabledTo(dialog) ||
        !(widget->focusPolicy() & Qt::TabFocus))
        return Kind::Skipped;
    // The text part of a list box or a number box stands for the box.
    if (const auto *edit = qobject_cast<const QLineEdit *>(widget)) {
        const QWidget *owner = edit->parentWidget();
        if (owner && (qobject_cast<const QComboBox *>(owner) || qobject_cast<const QAbstractSpinBox *>(owner)))
            return Kind::Box;
        return edit->isReadOnly() ? Kind::Skipped : Kind::Box;
    }
    if (qobject_cast<const QComboBox *>(widget))
        return Kind::Box;
    if (const auto *spin = qobject_cast<const QAbstractSpinBox *>(widget))
        return spin->isReadOnly() ? Kind::Skipped : Kind::Box;
    if (const auto *text = qobject_cast<const QPlainTextEdit *>(widget))
        return text->isReadOnly() ? Kind::Skipped : Kind::Box;
    if (const auto *text = qobject_cast<const QTextEdit *>(widget))
        return text->isReadOnly() ? Kind::Skipped : Kind::Box;
    return Kind::Other;
}

} // namespace

QWidget *FirstBoxFocus::firstBox(QWidget *dialog)
{
    QWidget *firstControl = nullptr;
    for (QWidget *widget = dialog->nextInFocusChain(); widget && widget != dialog;
         widget = widget->nextInFocusChain()) {
        const Kind kind = kindOf(widget, dialog);
        if (kind == Kind::Box)
            return widget;
        if (kind == Kind::Other && !firstControl)
            firstControl = widget;
    }
    return firstControl;
}

// The show is seen twice: before the dialog's own show work (a wizard turns
// to its first page, a form may put the focus where it wants it) and once
// that work is done and the dialog is shown. The focus moves only when the
// dialog's own work left it where the last closing did.
bool FirstBoxFocus::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if ((type != QEvent::Show && type != QEvent::ShowToParent) || event->spontaneous())
        return false;
    auto *dialog = qobject_cast<QDialog *>(watched);
    if (!dialog || !dialog->isWindow() || inputrulescope::isStandardDialog(dialog))
        return false;
    if (type == QEvent::Show) {
        focusBeforeShow_.insert(dialog, dialog->focusWidget());
        return false;
    }
    const auto before = focusBeforeShow_.find(dialog);
    if (before == focusBeforeShow_.end())
        return false;
    const bool untouched = before.value().data() == dialog->focusWidget();
    focusBeforeShow_.erase(before);
    if (untouched) {
        if (QWidget *box = firstBox(dialog))
            box->setFocus(Qt::OtherFocusReason);
    }
    return false;
}
