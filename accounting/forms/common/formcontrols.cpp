#include "formcontrols.h"

#include "typeddateedit.h"

#include <QLineEdit>

namespace formcontrols {

QDateEdit *datePicker(const QDate &date, QWidget *parent)
{
    return new TypedDateEdit(date, parent);
}

QLineEdit *readOnlyEdit(const QString &text, QWidget *parent)
{
    auto *edit = new QLineEdit(text, parent);
    edit->setReadOnly(true);
    return edit;
}

} // namespace formcontrols
