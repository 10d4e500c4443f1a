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
// A box for an amount, read by the amount rule (amounttext.h). Entered by
// keyboard (Tab, a page switch, a shortcut) it selects its text, so typing
// replaces the shown "0.00" instead of adding to it; a mouse click places the
// cursor where it lands.
QLineEdit *amountEdit(const QString &text, QWidget *parent);
// A box that shows text the learner cannot change.
QLineEdit *readOnlyEdit(const QString &text, QWidget *parent);

// Takes the whole number in box as the learner wrote it ("10", "１０",
// "1,000") and puts it back as the plain digits a number field reads; an
// empty box stays empty. False, with the box untouched, when it holds no
// whole number.
bool takeWholeNumber(QLineEdit *box);

} // namespace formcontrols
