// Not a test: times the statement form on answer areas of 100, 2,000 and
// 65,535 rows: opening the statement with its first paint, and one click on
// a cell with the paint after it, at the top of the area and at its bottom.
// Usage: accounting_reportform_bench [runs]   (median of the runs, default 7)
#include "benchtiming.h"
#include "sheetmodel.h"
#include "spreadsheetview.h"
#include "srpfile.h"
#include "tdm.h"
#include "paths.h"
#include "testenv.h"
#include "treportform.h"

#include <QApplication>
#include <QDir>
#include <QScrollBar>
#include <QTest>
#include <cstdio>

namespace {

const QString templatePath = QStringLiteral(TESVORA_DIST_DIR "/dsh/operationdata/考生文件夹/资产负债表.srp");

// Counts the paints of the sheet, so that a run that painted nothing shows.
class PaintCounter : public QObject
{
public:
    int paints = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        paints += event->type() == QEvent::Paint;
        return false;
    }
};

// A click on the cell, and the paint it causes, as the learner sees it.
void clickAndPaint(SpreadSheetView &view, int col, int row)
{
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.cellRect(col, row).center());
    view.viewport()->repaint();
}

} // namespace

int main(int argc, char **argv)
{
    testenv::prepare();
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 7;
    const QString folder = testenv::makeTempFolder(QStringLiteral("bench"));
    winpath::testing::setProgramFolder(folder); // the form records the opened file here
    const QByteArray workbook = srpfile::readFile(templatePath).workbookFile;
    TDM dm;
    TReportForm form(&dm);
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        return 4;
    SpreadSheetView &view = *form.cxSpreadSheet1;
    PaintCounter counter;
    view.viewport()->installEventFilter(&counter);
    std::printf("median of %d runs (ms)\n%10s %8s %14s %8s %10s %12s %10s\n", runs, "form", "rows",
                "visible cells", "open", "click top", "paint bottom", "click bottom");
    // The cost follows the cells on screen: the same areas on a larger form.
    for (const QSize size : {QSize(1008, 566), QSize(1260, 1000)})
    for (const int rows : {100, 2000, 65535}) {
        form.resize(size);
        QCoreApplication::processEvents();
        const QString path = folder + QStringLiteral("/area%1.srp").arg(rows);
        srpfile::writeFile(path, {QPoint(7, rows), workbook});
        const auto open = benchtiming::timeRuns(runs, [&] {
            if (!form.loadsrp(path))
                std::exit(2);
            view.viewport()->repaint();
        });
        const CellRange shown = view.visibleCells();
        int i = 0;
        const auto clickTop = benchtiming::timeRuns(runs, [&] { clickAndPaint(view, 1, 2 + i++ % 3); });
        const int last = std::min(rows + 1, sheetRowCount - 1);
        const auto paintBottom = benchtiming::timeRuns(runs, [&] {
            view.verticalScrollBar()->setValue(last - 3);
            view.viewport()->repaint();
            view.verticalScrollBar()->setValue(0);
        });
        view.verticalScrollBar()->setValue(last - 3);
        const auto clickBottom = benchtiming::timeRuns(runs, [&] { clickAndPaint(view, 2, last - i++ % 3); });
        if (view.activeRow() < last - 2)
            return 3; // the click did not reach the bottom of the area
        if (counter.paints < 4 * runs)
            return 5; // some runs painted nothing
        counter.paints = 0;
        std::printf("%10s %8d %14d %8.2f %10.2f %12.2f %10.2f\n",
                    qPrintable(QStringLiteral("%1x%2").arg(form.width()).arg(form.height())), rows,
                    (shown.right - shown.left + 1) * (shown.bottom - shown.top + 1), benchtiming::median(open),
                    benchtiming::median(clickTop), benchtiming::median(paintBottom), benchtiming::median(clickBottom));
    }
    return 0;
}
