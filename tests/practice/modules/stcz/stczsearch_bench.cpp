// Not a test: the keyword search in a synthetic bank of 50,000 questions with a
// keyword that hits most rows. A new search and a page change are each timed
// (median of 7) against one raw LIKE scan over the same rows, timed in the
// same run, and the hit count and the last page are checked.
#include "bankfixture.h"
#include "bankwriter.h"
#include "benchtiming.h"
#include "ctl.h"
#include "dbctrl.h"
#include "dialogs.h"
#include "paths.h"
#include "querytablemodel.h"
#include "stczframe.h"
#include "syntheticbank.h"
#include "termination.h"
#include "testenv.h"
#include "uniquery.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <cstdio>
#include <functional>

namespace {

const int questionRows = 50000;
const QString keyword = QStringLiteral("会计要素");

// Runs the work seven times and returns the median duration; the printed lines below report it in
// milliseconds.
double timeMedian(const std::function<void()> &work)
{
    return benchtiming::median(benchtiming::timeRuns(7, work));
}

} // namespace

int main(int argc, char **argv)
{
    testenv::prepare();
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    const QString folder = testenv::makeTempFolder(QStringLiteral("stcz-bench"));
    testenv::copyTree(QStringLiteral(TESVORA_DIST_DIR), folder);
    // Writes the 50,000-question synthetic bank into the database under the copied tree with the
    // derived key. This happens before the program folder is set and before the database form,
    // controller and frame are constructed.
    BankWriter::write(SyntheticBank::make(questionRows), bankfixture::databaseIn(folder), bankfixture::derivedKey());
    winpath::testing::setProgramFolder(folder);
    termination::setQuitOnRequest(false);
    dialogs::testing::enable();
    TDbCtrlForm db;
    Tctl controller;
    TstczFrame frame;
    frame.initInterFace();

    TUniQuery raw(&DbCtrlForm->UniCtn);
    int hits = 0;
    // The LIKE pattern wraps the keyword in percent signs, so it matches anywhere in
    // SearchContent. It counts every row, sub-questions included. hits keeps the count from the
    // last of the seven runs.
    const double scan = timeMedian([&] {
        raw.setSQL(QStringLiteral("select count(*) as n from Exam_QuesContent where SearchContent like ?"),
                   {QLatin1Char('%') + keyword + QLatin1Char('%')});
        raw.execute();
        hits = raw.fieldAsString(QStringLiteral("n")).toInt();
    });
    // Runs once and is not timed. It counts only top-level rows (empty ParentID) that contain the
    // keyword, and this count is checked against the frame's paging below.
    raw.setSQL(QStringLiteral("select count(*) as n from Exam_QuesContent where ParentID='' and instr(SearchContent,?)>0"),
               {keyword});
    raw.execute();
    const int expected = raw.fieldAsString(QStringLiteral("n")).toInt();

    frame.Edit1->setText(keyword);
    // The keyword is already in Edit1, so each of the seven runs repeats the same new search.
    const double search = timeMedian([&] { frame.ljczBtnClick(); });
    // Each run moves one page forward and then one back, so every run starts on the same page.
    // Halving the median gives the time of a single page change.
    const double page = timeMedian([&] {
        frame.xyyBtn1Click();
        frame.syyBtn1Click();
    }) / 2;
    // The combo box index is zero-based, so pageCount - 1 selects the last page, which is then
    // loaded through pageNumComboBoxSelect.
    frame.pageNumComboBox->setCurrentIndex(frame.pageCount - 1);
    frame.pageNumComboBoxSelect();
    const int lastRows = frame.dsDsrc->rowCount();

    std::printf("rows with the keyword (raw scan)  %d\n", hits);
    std::printf("hit line                          %s\n", qPrintable(frame.infoLabel->text()));
    // The expected size of the last page assumes 50 rows per page. For example, 1,234 hits give 25
    // pages, and 1,234 - 24 * 50 = 34 rows on the last page.
    std::printf("top-level hits by instr()         %d, pages %d, last page rows %d (expected %d)\n", expected,
                frame.pageCount, lastRows, expected - (frame.pageCount - 1) * 50);
    std::printf("raw LIKE scan                     median %8.1f ms\n", scan);
    // Each ratio divides by the raw scan timed in this same run, which makes the figures
    // comparable across machines.
    std::printf("new search                        median %8.1f ms  ratio %.2f\n", search, search / scan);
    std::printf("page change                       median %8.1f ms  ratio %.2f\n", page, page / scan);
    return 0;
}
