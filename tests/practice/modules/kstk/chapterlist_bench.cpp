// Not a test: how long the question-bank page takes to list the chapters of a
// subject in a synthetic bank of 50,000 questions (median of 7 listings).
#include "bankfixture.h"
#include "bankwriter.h"
#include "benchtiming.h"
#include "ctl.h"
#include "dbctrl.h"
#include "dialogs.h"
#include "kstkframe.h"
#include "paths.h"
#include "querytablemodel.h"
#include "syntheticbank.h"
#include "termination.h"
#include "testenv.h"
#include "uniquery.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

const int questionRows = 50000;
const int runs = 7;

// Milliseconds of each run of `work`, after one run that warms the page cache.
std::vector<double> timeRuns(const std::function<void()> &work)
{
    work();
    return benchtiming::timeRuns(runs, work);
}

void report(const char *what, const std::vector<double> &times)
{
    std::printf("%-48s median %8.2f ms  (", what, benchtiming::median(times));
    for (double t : times)
        std::printf(" %.2f", t);
    std::printf(" )\n");
}

} // namespace

int main(int argc, char **argv)
{
    testenv::prepare();
    QApplication app(argc, argv);
    const QString folder = testenv::makeTempFolder(QStringLiteral("kstk-bench"));
    QDir().mkpath(folder + QStringLiteral("/Data"));
    QFile::copy(bankfixture::shippedConfigIni(), folder + QStringLiteral("/config.ini"));
    QElapsedTimer build;
    build.start();
    BankWriter::write(SyntheticBank::make(questionRows), bankfixture::databaseIn(folder), bankfixture::derivedKey());
    std::printf("synthetic bank of %d question rows built in %lld ms\n", questionRows, build.elapsed());

    winpath::testing::setProgramFolder(folder);
    termination::setQuitOnRequest(false);
    dialogs::testing::enable();
    TDbCtrlForm db;
    Tctl controller;
    // A third of the questions answered, every tenth a favourite, as a learner's bank would be.
    TUniQuery update(&db.UniCtn);
    update.setSQL(QStringLiteral("update Exam_QuesContent set AnsROrW=1+(rowid%2) where rowid%3=0; "
                                 "update Exam_QuesContent set CollRecord=1 where rowid%10=0;"));
    update.execute();
    // With --covering: how the listing fares with indexes that hold every column
    // the page's counts read (the shipped schema has single-column ones).
    if (app.arguments().contains(QStringLiteral("--covering"))) {
        update.setSQL(QStringLiteral(
            "create index bench_chapter on Exam_QuesContent (CID, ParentID, AnsROrW, CollRecord, QCID, record); "
            "create index bench_subject on Exam_QuesContent (QID, ParentID, AnsROrW, CID);"));
        update.execute();
        std::printf("with covering indexes\n");
    }
    // With --analyze: the same after the planner's statistics have been gathered.
    if (app.arguments().contains(QStringLiteral("--analyze"))) {
        update.setSQL(QStringLiteral("analyze;"));
        update.execute();
        std::printf("with statistics (analyze)\n");
    }

    if (app.arguments().contains(QStringLiteral("--plan"))) {
        TUniQuery plan(&db.UniCtn);
        plan.setSQL(QStringLiteral("explain query plan ") + app.arguments().last(), {1});
        plan.execute();
        for (plan.first(); !plan.eof(); plan.next())
            std::printf("%s\n", qPrintable(plan.fieldAsString(QStringLiteral("detail"))));
        return 0;
    }
    TkstkFrame frame;
    frame.resize(996, 498);
    frame.show();
    // The first subject's chapters belong to its child subject.
    const int QID = 11;
    frame.loadChapterList(QID);
    std::printf("subject %d: %d chapters listed\n", QID, frame.dsDsrc->rowCount());

    report("chapter list of a subject (page)", timeRuns([&] { frame.loadChapterList(QID); }));
    report("subject summary (page)", timeRuns([&] { frame.showSubjectSummary(QID); }));
    return termination::requested() ? 1 : 0;
}
