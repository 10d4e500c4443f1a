/*
 * Helpers shared by the list-page tests. `practise` arms a zero-delay timer before starting a run,
 * so the timer fires inside the event loop the practice window runs. It records what that window
 * shows and then closes the window. `listed` and `select` walk a page's model by its 标题 column,
 * `ids` collects QCID values from a query, and the time helpers produce local database times or
 * switch the process's zone.
 */
#include "listframefixture.h"

#include "listmoduleframe.h"
#include "localdates.h"
#include "querytablemodel.h"
#include "trainmainform.h"
#include "trainrun.h"

#include <memory>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <time.h>

ListFrameFixture::Seen ListFrameFixture::practise(const std::function<void()> &start,
                                                  const std::function<void()> &during)
{
    Seen seen;
    // The flag is held by `shared_ptr` and captured by value, so the timer's lambda can still set
    // it whenever it fires.
    const auto looked = std::make_shared<bool>(false);
    // The timer must be armed before `start()`, because `start` may not return until the practice
    // window has been closed.
    QTimer::singleShot(0, [&seen, during, looked] {
        *looked = true;
        seen.shown = trainMainForm->isVisible();
        seen.title = trainMainForm->titleLabel->text();
        seen.ids = trainrun::questionIds();
        seen.groupMode = groupMode;
        if (during)
            during();
        trainMainForm->closeBtnClick();
    });
    start();
    // A run that opens nothing leaves the timer pending: let it find no window.
    EXPECT_TRUE(QTest::qWaitFor([looked] { return *looked; }, 5000));
    return seen;
}

QStringList ListFrameFixture::listed(const TListModuleFrame &frame)
{
    QStringList rows;
    for (int r = 0; r < frame.dsDsrc->rowCount(); ++r)
        rows.append(frame.dsDsrc->text(r, QStringLiteral("标题")) + QLatin1Char(' ')
                    + frame.dsDsrc->index(r, 2).data().toString());
    return rows;
}

bool ListFrameFixture::select(TListModuleFrame &frame, const QString &title)
{
    for (int r = 0; r < frame.dsDsrc->rowCount(); ++r)
        if (frame.dsDsrc->text(r, QStringLiteral("标题")) == title) {
            // Moving the current row is enough for the page's practice and clear actions to act on
            // that group.
            frame.DBGridEh1->setCurrentRow(r);
            return true;
        }
    return false;
}

QStringList ListFrameFixture::ids(const QString &sql)
{
    TUniQuery query(&db->UniCtn);
    query.setSQL(sql);
    query.execute();
    QStringList found;
    for (query.first(); !query.eof(); query.next())
        found.append(query.fieldAsString(QStringLiteral("QCID")));
    return found;
}

QString ListFrameFixture::hoursAgo(int hours)
{
    // `3600LL` keeps the product in 64 bits; the result is local time in the database's text form.
    return localdates::toDbText(QDateTime::currentDateTime().addSecs(-3600LL * hours));
}

void ListFrameFixture::useZoneAwayFromUtcDate()
{
    const int utcHour = QDateTime::currentDateTimeUtc().time().hour();
    // After 10:00 UTC, a zone 14 hours ahead is already on the next date; before then, a zone 12
    // hours behind is still on the previous one. POSIX TZ offsets are written with inverted signs,
    // so LINT-14 is UTC+14 and AOE+12 is UTC−12.
    qputenv("TZ", utcHour >= 10 ? QByteArray("LINT-14") : QByteArray("AOE+12"));
    // `tzset` makes the C library read the new TZ value for later local-time conversions.
    tzset();
}
