#pragma once
#include <QDate>
#include <QDateTime>
#include <QString>

// Calendar periods as ranges of the question database's times.
//
// Every time the program stores (ErrorDate, CollDate, exam start and end) is
// the learner's local time as text in the shape "yyyy-MM-dd hh:mm:ss", which
// sorts as it reads. A period is therefore a half-open text range,
// from <= time < to, bound as two statement values. Listing, practising and
// clearing one period use the same range, so they always agree on which rows
// it holds (a row at exactly midnight belongs to the day that midnight starts).
// Empty texts, NULL and texts that are no time fall in no range.
namespace localdates {

// The text shape of the database's times.
QString toDbText(const QDateTime &moment);

// The local midnight that starts the day.
QDateTime startOfDay(const QDate &day);

// Today's date on the learner's clock (not UTC's).
QDate today();

struct Range
{
    QString from; // the first time inside the range
    QString to;   // the first time after it
};

// The `days` calendar days that end with `lastDay`: 1 is that day alone, 3
// that day and the two days before it.
Range lastDays(const QDate &lastDay, int days);

// The calendar week, Monday to Sunday, that holds `day`.
Range weekOf(const QDate &day);

// The calendar month that holds `day`.
Range monthOf(const QDate &day);

// Every time before the `days` calendar days that end with `lastDay`.
Range before(const QDate &lastDay, int days);

// The `days` days up to `now`, to the second, both ends included.
Range rollingDays(const QDateTime &now, int days);

// Every time earlier than `days` days before `now`.
Range beforeRollingDays(const QDateTime &now, int days);

} // namespace localdates
