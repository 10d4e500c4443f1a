#pragma once

class QDate;
class QDateEdit;
class QLineEdit;
class QString;
class QWidget;

// Input controls made the same way on every form.
namespace formcontrols {

// A date box showing yyyy-MM-dd, with a calendar that drops down, into which
// the learner types the date as it is written (TypedDateEdit).
QDateEdit *datePicker(const QDate &date, QWidget *parent);
// A box that shows text the learner cannot change.
QLineEdit *readOnlyEdit(const QString &text, QWidget *parent);

} // namespace formcontrols
