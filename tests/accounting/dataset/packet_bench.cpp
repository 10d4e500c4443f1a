// Not a test: times saving and loading a binary data packet of many voucher-like
// rows. Usage: accounting_packet_bench [rows] [runs]; prints the median of each.
#include "benchtiming.h"
#include "clientdataset.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

void fill(ClientDataSet &data, int rows)
{
    // The schema has seven voucher-like columns, two of them text fields with set widths.
    data.setFieldDefs({FieldDef::of(QStringLiteral("FNUM"), FieldType::Integer),
                       FieldDef::of(QStringLiteral("FDATE"), FieldType::Date),
                       FieldDef::text(QStringLiteral("FEXPLANATION"), 60),
                       FieldDef::text(QStringLiteral("FACCOUNT"), 40),
                       FieldDef::of(QStringLiteral("FDEBIT"), FieldType::Float),
                       FieldDef::of(QStringLiteral("FCREDIT"), FieldType::Float),
                       FieldDef::of(QStringLiteral("FCHECKED"), FieldType::Boolean)});
    data.createDataSet();
    const QDate day(2025, 1, 1);
    // Row i gets number i/4+1, so four rows share each number. Its date cycles over 28 days. A
    // debit is set on even rows and a credit on odd ones, and every third row is checked.
    for (int i = 0; i < rows; ++i)
        data.appendRecord({i / 4 + 1, day.addDays(i % 28), QStringLiteral("销售商品，收到货款第%1笔").arg(i),
                           QStringLiteral("1002 银行存款"), i % 2 ? 0.0 : 1130.5 + i, i % 2 ? 1130.5 + i : 0.0,
                           i % 3 == 0});
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Rows default to 100000 and runs to 5 when no arguments are given.
    const int rows = argc > 1 ? std::atoi(argv[1]) : 100000;
    const int runs = argc > 2 ? std::atoi(argv[2]) : 5;
    // The temporary directory is removed when it goes out of scope, together with the packet file.
    QTemporaryDir dir;
    const QString file = dir.path() + QStringLiteral("/VoucherCDS.cds");
    ClientDataSet source(QStringLiteral("VoucherCDS"));
    fill(source, rows);

    std::vector<double> saves, loads;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        source.saveToFile(file, PacketFormat::Binary);
        // Nanoseconds divided by 1e6 gives milliseconds.
        saves.push_back(timer.nsecsElapsed() / 1e6);

        // A fresh target on each run keeps the loads from adding up; it takes the source's field
        // definitions.
        ClientDataSet target(QStringLiteral("VoucherCDS"));
        target.setFieldDefs(source.fields());
        timer.restart();
        target.loadFromFile(file);
        loads.push_back(timer.nsecsElapsed() / 1e6);
        // A short load ends the program with status 1 instead of printing timings.
        if (target.recordCount() != rows) {
            std::fprintf(stderr, "loaded %d rows of %d\n", target.recordCount(), rows);
            return 1;
        }
    }
    // The size of the last saved packet, in units of 1e6 bytes.
    const double megabytes = QFileInfo(file).size() / 1e6;
    std::printf("%d rows, %.2f MB packet, %d runs\n", rows, megabytes, runs);
    // Throughput is megabytes divided by the median time in seconds.
    std::printf("save: median %.1f ms (%.1f MB/s)\n", benchtiming::median(saves), megabytes / (benchtiming::median(saves) / 1000));
    std::printf("load: median %.1f ms (%.1f MB/s)\n", benchtiming::median(loads), megabytes / (benchtiming::median(loads) / 1000));
    return 0;
}
