#pragma once
#include "kstkfixture.h"

#include "dbctrl.h"
#include "trainrun.h"
#include "uniquery.h"

#include <QLabel>

#include <QDateTime>
#include <QStringList>
#include <functional>

class TListModuleFrame;

// A list page on the small bank, shown at its design size, and a practice
// run that records what the practice window was given.
class ListFrameFixture : public KstkFixture
{
protected:
    struct Seen
    {
        bool shown = false;
        QString title;
        QStringList ids;
        int groupMode = -1;
    };

    // Starts a practice with `start`; the practice window is closed as soon as
    // it runs, after `during` has done what the learner would have done.
    Seen practise(const std::function<void()> &start, const std::function<void()> &during = {});

    // The rows of the page's list: title and count of each.
    static QStringList listed(const TListModuleFrame &frame);
    // Selects the row with this title; false when it is not listed.
    static bool select(TListModuleFrame &frame, const QString &title);

    // The QCID column of what `sql` selects, in its order.
    static QStringList ids(const QString &sql);

    // A time `hours` before now in the database's shape.
    static QString hoursAgo(int hours);

    // Switches the process to a zone whose date differs from UTC's now.
    static void useZoneAwayFromUtcDate();
};
