// Calendar periods as text ranges of the database's local times.
#include "localdates.h"

#include "testenv.h"

#include <QByteArray>
#include <gtest/gtest.h>
#include <time.h>

namespace {

// Switches the process to a zone whose date differs from UTC's at this
// moment: UTC+14 from 10:00 UTC on, UTC-12 before.
void useZoneAwayFromUtcDate()
{
    const int utcHour = QDateTime::currentDateTimeUtc().time().hour();
    qputenv("TZ", utcHour >= 10 ? QByteArray("LINT-14") : QByteArray("AOE+12"));
    tzset();
}

} // namespace

TEST(LocalDates, TodayIsTheLearnersDateNotUtcs)
{
    useZoneAwayFromUtcDate();
    EXPECT_NE(localdates::today(), QDateTime::currentDateTimeUtc().date());
    EXPECT_EQ(localdates::today(), QDateTime::currentDateTime().date());
    // Midnight of today is local midnight, in the database's text shape.
    EXPECT_EQ(localdates::toDbText(localdates::startOfDay(localdates::today())),
              localdates::today().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00"));
}

TEST(LocalDates, PeriodsAreHalfOpenRangesOfWholeDays)
{
    useZoneAwayFromUtcDate();
    const QDate day(2026, 3, 1);
    const struct
    {
        localdates::Range range;
        const char *from;
        const char *to;
    } cases[] = {
        {localdates::lastDays(day, 1), "2026-03-01 00:00:00", "2026-03-02 00:00:00"},
        {localdates::lastDays(day, 3), "2026-02-27 00:00:00", "2026-03-02 00:00:00"},
        {localdates::lastDays(day, 7), "2026-02-23 00:00:00", "2026-03-02 00:00:00"},
        {localdates::before(day, 7), "0001-01-01 00:00:00", "2026-02-23 00:00:00"},
        // Rolling windows end one second after now, so now itself is inside.
        {localdates::rollingDays(QDateTime(day, QTime(9, 30, 5)), 3), "2026-02-26 09:30:05", "2026-03-01 09:30:06"},
        {localdates::beforeRollingDays(QDateTime(day, QTime(9, 30, 5)), 7), "0001-01-01 00:00:00",
         "2026-02-22 09:30:05"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(c.range.from, QLatin1String(c.from));
        EXPECT_EQ(c.range.to, QLatin1String(c.to));
    }
    // The text order is the time order, and the empty text is in no range.
    EXPECT_LT(QStringLiteral("2026-02-22 23:59:59"), localdates::before(day, 7).to);
    EXPECT_LT(QString(), localdates::before(day, 7).from);
}

TEST(LocalDates, MomentsAreWrittenInLocalTime)
{
    useZoneAwayFromUtcDate();
    const QDateTime utc(QDate(2026, 6, 30), QTime(12, 0, 30), Qt::UTC);
    const int offsetHours = QDateTime::currentDateTimeUtc().time().hour() >= 10 ? 14 : -12;
    EXPECT_EQ(localdates::toDbText(utc), utc.addSecs(offsetHours * 3600).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
}
