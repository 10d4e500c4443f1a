// Not a test: how long drawing the random papers of every subject takes in a
// synthetic bank of 50,000 questions (median of 7), and how long the first
// subject's paper takes from showing the practice window to a filled page
// (median of 5).
#include "bankfixture.h"
#include "bankwriter.h"
#include "benchtiming.h"
#include "ctl.h"
#include "dbctrl.h"
#include "dialogs.h"
#include "mnkcframe.h"
#include "paths.h"
#include "randompaper.h"
#include "syntheticbank.h"
#include "termination.h"
#include "testenv.h"
#include "trainmainform.h"
#include "trainrun.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <cstdio>
#include <vector>

namespace {

// The number of question rows in the synthetic bank that is written before any timing.
const int questionRows = 50000;

// Prints the label padded to 44 characters, then the value benchtiming::median gives, then every
// run in the order it was taken. For example, times {3.0, 1.0, 2.0} print " 3.0 1.0 2.0" inside
// the brackets.
void report(const char *what, const std::vector<double> &times)
{
    std::printf("%-44s median %8.1f ms  (", what, benchtiming::median(times));
    for (double t : times)
        std::printf(" %.1f", t);
    std::printf(" )\n");
}

bool waitLoaded(TtrainMainForm &form)
{
    // Polls the window's pageLoaded flag for up to 60 seconds; false means the page never
    // finished.
    return testenv::waitFor([&form] { return form.pageLoaded; }, 60000, 1);
}

} // namespace

int main(int argc, char **argv)
{
    testenv::prepare();
    // Must be set before the QApplication is constructed, as Qt requires of this attribute.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    const QString folder = testenv::makeTempFolder(QStringLiteral("mnkc-bench"));
    // Unlike the test fixture, the whole distribution tree is copied here, not just css, Image and
    // the ini files.
    testenv::copyTree(QStringLiteral(TESVORA_DIST_DIR), folder);
    BankWriter::write(SyntheticBank::make(questionRows), bankfixture::databaseIn(folder), bankfixture::derivedKey());
    winpath::testing::setProgramFolder(folder);
    termination::setQuitOnRequest(false);
    dialogs::testing::enable();
    TDbCtrlForm db;
    Tctl controller;
    TmnkcFrame frame;
    TtrainMainForm form;

    // One untimed draw first keeps one-off startup costs out of the seven timed runs.
    frame.CreateRandomArray();
    const std::vector<double> draws = benchtiming::timeRuns(7, [&] { frame.CreateRandomArray(); });
    // The id count is the number of commas plus one. For example, "a","b","c" has two commas and
    // gives 3.
    std::printf("%d subjects, first paper %lld ids\n", int(randomPaperList.size()),
                randomPaperList.isEmpty() ? 0LL : qint64(randomPaperList.first().idString.count(QLatin1Char(',')) + 1));
    report("CreateRandomArray (all subjects)", draws);

    std::vector<double> opens;
    for (int run = 0; run < 5; ++run) {
        // Every run opens the first subject's paper as left by the last draw.
        const TRandomRecord paper = randomPaperList.first();
        isWX = QStringLiteral("0");
        testID = 1;
        groupMode = 0;
        practiceCID = paper.QID;
        // The ids are wrapped in brackets. For example, idString "x","y" becomes ("x","y").
        quesIdList = QLatin1Char('(') + paper.idString + QLatin1Char(')');
        examStartTime = trainrun::examTimeText();
        form.titleLabel->setText(QStringLiteral("[测量-全真考试]"));
        QElapsedTimer clock;
        clock.start();
        // Timing starts just before show(), so the measured span covers showing the window and
        // filling its page.
        form.show();
        // Exit code 2 marks a page that never loaded, kept apart from the 1 used for a termination
        // request.
        if (!waitLoaded(form))
            return 2;
        // nsecsElapsed is divided by 1e6 to give milliseconds with a fraction.
        opens.push_back(clock.nsecsElapsed() / 1e6);
        std::printf("paper of %d top-level questions\n", form.practiceInfo.count);
        // Closing the window after each run lets the next run show it again from a closed state.
        form.closeBtnClick();
    }
    report("paper: show to filled page", opens);
    return termination::requested() ? 1 : 0;
}
