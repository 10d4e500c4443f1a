#include "localdates.h"

#include <QTimeZone>

namespace localdates {

namespace {

// Below every stored time, above the empty text: "更久" ranges start here, so
// a row without a time is never counted as old.
const QString earliest = QStringLiteral("0001-01-01 00:00:00");

} // namespace

QString toDbText(const QDateTime &moment)
{
    return moment.toLocalTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

QDateTime startOfDay(const QDate &day)
{
    return day.startOfDay(Qt::LocalTime);
}

QDate today()
{
    return QDate::currentDate();
}

Range lastDays(const QDate &lastDay, int days)
{
    return {toDbText(startOfDay(lastDay.addDays(1 - days))), toDbText(startOfDay(lastDay.addDays(1)))};
}

Range weekOf(const QDate &day)
{
    const QDate monday = day.addDays(1 - day.dayOfWeek());
    return {toDbText(startOfDay(monday)), toDbText(startOfDay(monday.addDays(7)))};
}

Range monthOf(const QDate &day)
{
    const QDate first(day.year(), day.month(), 1);
    return {toDbText(startOfDay(first)), toDbText(startOfDay(first.addMonths(1)))};
}

Range before(const QDate &lastDay, int days)
{
    return {earliest, lastDays(lastDay, days).from};
}

Range rollingDays(const QDateTime &now, int days)
{
    return {toDbText(now.addDays(-days)), toDbText(now.addSecs(1))};
}

Range beforeRollingDays(const QDateTime &now, int days)
{
    return {earliest, toDbText(now.addDays(-days))};
}

} // namespace localdates
