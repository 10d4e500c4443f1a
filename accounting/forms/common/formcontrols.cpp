#include "formcontrols.h"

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
    return new AmountEdit(text, parent);
}

QLineEdit *readOnlyEdit(const QString &text, QWidget *parent)
{
    auto *edit = new QLineEdit(text, parent);
    edit->setReadOnly(true);
    return edit;
}

} // namespace formcontrols
