// Not a test: how long the wrong-question, favourites and notes pages take to
// list each of their views in a synthetic bank of 50,000 questions with every
// tenth wrong, a favourite and noted (median of 7 listings).
#include "bankfixture.h"
#include "bankwriter.h"
#include "benchtiming.h"
#include "ctczframe.h"
#include "ctl.h"
#include "dbctrl.h"
#include "dialogs.h"
#include "paths.h"
#include "querytablemodel.h"
#include "syntheticbank.h"
#include "syntheticlearner.h"
#include "termination.h"
#include "testenv.h"
#include "uniquery.h"
#include "wdscframe.h"
#include "yhbjframe.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// This is the size of the synthetic bank that `SyntheticBank::make` builds.
const int questionRows = 50000;
const int runs = 7;

// Milliseconds of the median of `runs` runs of `work`, after one run that
// warms the page cache.
double medianRun(const std::function<void()> &work)
{
    // This first run is not timed, so the timed runs all start from the same warm state.
    work();
    return benchtiming::median(benchtiming::timeRuns(runs, work));
}

void measure(const char *page, TListModuleFrame &frame, const std::vector<std::pair<int, const char *>> &views)
{
    for (const auto &[view, name] : views) {
        // Each view is relisted by calling `showView` directly, so only the listing itself is
        // timed; the row count printed is the one after the last run.
        const double ms = medianRun([&] { frame.showView(view); });
        std::printf("%-10s %-14s %3d rows  median %7.2f ms\n", page, name, frame.dsDsrc->rowCount(), ms);
    }
}

} // namespace

int main(int argc, char **argv)
{
    testenv::prepare();
    QApplication app(argc, argv);
    const QString folder = testenv::makeTempFolder(QStringLiteral("lists-bench"));
    QDir().mkpath(folder + QStringLiteral("/Data"));
    QFile::copy(bankfixture::shippedConfigIni(), folder + QStringLiteral("/config.ini"));
    const QString bank = bankfixture::databaseIn(folder);
    // The bank is written with the derived key, and then the learner's wrong, favourite and note
    // marks are applied to it with the same key.
    BankWriter::write(SyntheticBank::make(questionRows), bank, bankfixture::derivedKey());
    syntheticlearner::apply(bank, bankfixture::derivedKey());

    // The program folder, the quit setting and the dialog capture are all set before the database
    // form and the controller are created below.
    winpath::testing::setProgramFolder(folder);
    termination::setQuitOnRequest(false);
    dialogs::testing::enable();
    TDbCtrlForm db;
    Tctl controller;
    // With `--plan`, SQLite's query plan for the SQL given as the last argument is printed, and
    // the program exits without timing anything.
    if (app.arguments().contains(QStringLiteral("--plan"))) {
        TUniQuery plan(&db.UniCtn);
        plan.setSQL(QStringLiteral("explain query plan ") + app.arguments().last());
        plan.execute();
        for (plan.first(); !plan.eof(); plan.next())
            std::printf("%s\n", qPrintable(plan.fieldAsString(QStringLiteral("detail"))));
        return 0;
    }
    std::printf("synthetic bank of %d question rows, every tenth wrong, a favourite and noted\n", questionRows);

    TctczFrame ctcz;
    ctcz.show();
    measure("wrong", ctcz, {{TctczFrame::BySubject, "by subject"}, {TctczFrame::ByType, "by score type"},
                           {TctczFrame::ByErrorCount, "by errors"}, {TctczFrame::ByDate, "by date"}});
    TwdscFrame wdsc;
    wdsc.show();
    measure("favourite", wdsc, {{TwdscFrame::BySubject, "by subject"}, {TwdscFrame::ByChapter, "by chapter"},
                                {TwdscFrame::ByType, "by score type"}, {TwdscFrame::ByTime, "by time"}});
    TyhbjFrame yhbj;
    yhbj.show();
    measure("notes", yhbj, {{TyhbjFrame::BySubject, "by subject"}, {TyhbjFrame::ByChapter, "by chapter"},
                            {TyhbjFrame::ByType, "by score type"}});
    // The exit code is 1 if a termination was requested during the runs.
    return termination::requested() ? 1 : 0;
}
