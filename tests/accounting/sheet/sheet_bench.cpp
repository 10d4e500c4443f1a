// Not a test: times loading a workbook of 20,000 chained formula cells and a
// full recalculation of it. Usage: accounting_sheet_bench [runs]
#include "benchtiming.h"
#include "sheetmodel.h"
#include "srpfile.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <algorithm>
#include <cstdio>
#include <vector>

// Exit codes separate the failures: 1 when the test workbook can't be opened, 2 when a run
// computes a wrong chain end, 0 after printing the medians.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Seven runs by default; a count below one, or text atoi can't read (it gives 0), is raised to
    // one, so each median has at least one value.
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 7;
    QFile file(QStringLiteral(SHEET_WORKBOOKS "/chain20000.xls"));
    if (!file.open(QIODevice::ReadOnly))
        return 1;
    const QByteArray workbook = file.readAll();
    std::vector<double> loads;
    std::vector<double> recalcs;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        const std::unique_ptr<SheetModel> sheet = srpfile::loadSheet({QPoint(), workbook});
        loads.push_back(double(timer.nsecsElapsed()) / 1e6);
        timer.restart();
        sheet->recalculate();
        recalcs.push_back(double(timer.nsecsElapsed()) / 1e6);
        // Each run checks the chain's last cell, column 0 row 19999, for 20000, so a fast but
        // wrong result can't pass as a timing.
        if (sheet->value(0, 19999).asNumber() != 20000)
            return 2;
    }
    std::printf("20,000 chained formulas, %d runs: load (with its recalculation) median %.1f ms, "
                "full recalculation median %.1f ms\n",
                runs, benchtiming::median(loads), benchtiming::median(recalcs));
    return 0;
}
