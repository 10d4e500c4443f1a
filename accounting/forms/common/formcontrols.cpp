/*
 * Makes the input controls every form builds the same way, and turns a box's whole number back
 * into plain digits. The amount box is a line edit that selects its text when entered by keyboard,
 * paired with the amount rule's validator.
 */
#include "formcontrols.h"

#include "amounttext.h"
#include "typeddateedit.h"

#include <QFocusEvent>
#include <QLineEdit>

namespace formcontrols {
namespace {

class AmountEdit : public QLineEdit
{
public:
    using QLineEdit::QLineEdit;

protected:
    void focusInEvent(QFocusEvent *event) override
    {
        QLineEdit::focusInEvent(event);
        // A click places the cursor; coming back from a menu or another
        // window keeps the box as the learner left it.
        switch (event->reason()) {
        case Qt::MouseFocusReason:
        case Qt::PopupFocusReason:
        case Qt::ActiveWindowFocusReason:
            break;
        default:
            // Tab, Backtab, a shortcut or a program focus lands here, so the whole text is
            // selected and typing replaces it.
            selectAll();
        }
    }
};

} // namespace

QDateEdit *datePicker(const QDate &date, QWidget *parent)
{
    return new TypedDateEdit(date, parent);
}

QLineEdit *amountEdit(const QString &text, QWidget *parent)
{
    auto *edit = new AmountEdit(text, parent);
    // The validator's parent is the edit, so it lives and dies with the box.
    edit->setValidator(amounttext::validator(edit));
    return edit;
}

QLineEdit *readOnlyEdit(const QString &text, QWidget *parent)
{
    auto *edit = new QLineEdit(text, parent);
    edit->setReadOnly(true);
    return edit;
}

bool takeWholeNumber(QLineEdit *box)
{
    const amounttext::Reading number = amounttext::read(box->text(), {9, 0, QStringLiteral("数值")});
    if (!number.ok)
        return false;
    // An empty box reads ok and is left empty; otherwise the value, cut to qint64, goes back as
    // plain digits, so "1,000" becomes "1000".
    if (!number.empty)
        box->setText(QString::number(qint64(number.value)));
    return true;
}

} // namespace formcontrols
