/*
 * Trims whitespace off both ends of editable, normal-echo line edits that are not a spin box's
 * inner line, on focus-out or before Enter or Tab is handled; no event is ever consumed.
 */
#include "trimmedtext.h"

#include <QAbstractSpinBox>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace trimmedtext {

bool appliesTo(const QLineEdit *box)
{
    // A spin box's line edit has the spin box as its parent, which is how number and date boxes
    // are left out.
    return box && !box->isReadOnly() && box->echoMode() == QLineEdit::Normal &&
           !qobject_cast<const QAbstractSpinBox *>(box->parentWidget());
}

void trim(QLineEdit *box)
{
    if (!appliesTo(box))
        return;
    const QString text = box->text();
    const QString trimmed = committed(text);
    // Trimming only removes characters, so comparing sizes is enough; for example " 现金 " goes from
    // 4 to 2. setText runs only when something was removed.
    if (trimmed.size() != text.size())
        box->setText(trimmed);
}

QString committed(const QString &text)
{
    return text.trimmed();
}

} // namespace trimmedtext

bool TrimmedText::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::FocusOut && type != QEvent::KeyPress)
        return false;
    auto *box = qobject_cast<QLineEdit *>(watched);
    if (!box)
        return false;
    // A completer's or a list's popup takes the focus while the learner is
    // still typing into the box.
    if (type == QEvent::FocusOut && static_cast<const QFocusEvent *>(event)->reason() == Qt::PopupFocusReason)
        return false;
    if (type == QEvent::KeyPress) {
        const int key = static_cast<const QKeyEvent *>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Tab && key != Qt::Key_Backtab)
            return false;
    }
    trimmedtext::trim(box);
    return false;
}
