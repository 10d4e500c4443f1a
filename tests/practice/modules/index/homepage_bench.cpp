// Not a test: what the home page's start-up work (the recent-chapter list and
// the two gauges) costs on a synthetic bank of 50,000 questions. The first
// call runs on a freshly opened database, as at start-up; run the program a
// few times for the median of that first call. It also times the statistics
// page's totals, which count the same columns.
#include "bankfixture.h"
#include "bankwriter.h"
#include "benchtiming.h"
#include "ctl.h"
#include "dbctrl.h"
#include "dialogs.h"
#include "indexframe.h"
#include "paths.h"
#include "querytablemodel.h"
#include "syntheticbank.h"
#include "termination.h"
#include "tjfxframe.h"
#include "testenv.h"
#include "uniquery.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <cstdio>
#include <vector>

namespace {

const int questionRows = 50000;
const int runs = 7;

} // namespace

using benchtiming::elapsedMs;
using benchtiming::median;

int main(int argc, char **argv)
{
    testenv::prepare();
    QApplication app(argc, argv);
    // The bank is built once and kept, so later runs time a cold first call only.
    const QString folder = QDir::tempPath() + QStringLiteral("/tesvora-homepage-bench");
    const bool fresh = !QFile::exists(bankfixture::databaseIn(folder));
    QDir().mkpath(folder + QStringLiteral("/Data"));
    QFile::copy(bankfixture::shippedConfigIni(), folder + QStringLiteral("/config.ini"));
    if (fresh)
        BankWriter::write(SyntheticBank::make(questionRows), bankfixture::databaseIn(folder), bankfixture::derivedKey());
    winpath::testing::setProgramFolder(folder);
    termination::setQuitOnRequest(false);
    dialogs::testing::enable();
    TDbCtrlForm db;
    Tctl controller;
    parentTypeNoStr = QStringLiteral("9,11,28");
    if (fresh) {
        // A third of the questions answered and a study record for every chapter on each of 30 days.
        TUniQuery update(&db.UniCtn);
        update.setSQL(QStringLiteral(
            "update Exam_QuesContent set AnsROrW=1+(rowid%2) where rowid%3=0; "
            "insert into Exam_Record (CID,AnsTime,RightRate) select c.CID, "
            "datetime('2015-10-01', '+'||d.n||' days', '+'||(c.CID%600)||' minutes'), 60 from Exam_QuestionChapter c, "
            "(with recursive k(n) as (select 0 union all select n+1 from k where n<29) select n from k) d;"));
        update.execute();
    }
    TindexFrame frame;
    const double first = elapsedMs([&] { frame.initInterFace(); });
    std::vector<double> warm, list, gauges;
    for (int i = 0; i < runs; ++i) {
        warm.push_back(elapsedMs([&] { frame.initInterFace(); }));
        list.push_back(elapsedMs([&] { frame.loadRecentStudy(); }));
        gauges.push_back(elapsedMs([&] { frame.loadProgress(); }));
    }
    TUniQuery count(&db.UniCtn);
    count.setSQL(QStringLiteral("select count(*) as n from Exam_Record"));
    count.execute();
    std::printf("home page start-up work, %d question rows, %s study records, %d chapters listed:\n", questionRows,
                qPrintable(count.fieldAsString(QStringLiteral("n"))), frame.dsDsrc->rowCount());
    std::printf("  first call on the opened bank %8.2f ms\n  later calls, median of %d  %8.2f ms"
                " (list %.2f ms, gauges %.2f ms)\n",
                first, runs, median(warm), median(list), median(gauges));
    // The statistics page's totals read the same columns, and favourites too.
    TtjfxFrame statistics;
    std::vector<double> totals;
    for (int i = 0; i < runs; ++i)
        totals.push_back(elapsedMs([&] { statistics.showTotals(); }));
    std::printf("  statistics totals, median of %d %8.2f ms\n", runs, median(totals));
    return termination::requested() ? 1 : 0;
}
