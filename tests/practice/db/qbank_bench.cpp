// Measures opening a question bank and counting its questions by type, as the
// program does at start-up: derive the key from the setting, connect (the codec
// reads the first page), run one grouped count, close. Prints the median of
// five runs in milliseconds.
//
//   practice_db_qbank_bench DATABASE CONFIG_INI
#include "dbkeysetting.h"
#include "dberror.h"
#include "uniconnection.h"
#include "uniquery.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

struct Timing
{
    double open = 0;
    double total = 0;
};

Timing openAndCount(const QString &database, const QString &config, QString &counts)
{
    QElapsedTimer timer;
    timer.start();
    const auto setting = DbKeySetting::read(config);
    if (!setting)
        throw DbError(QStringLiteral("no [DbKey] setting in ") + config);
    TUniConnection connection;
    connection.setDatabase(database);
    connection.setEncryptionKey(setting->deriveKey());
    connection.open();
    const double opened = timer.nsecsElapsed() / 1e6;
    TUniQuery query(&connection);
    query.setSQL(QStringLiteral("select TypeNo, count(*) as n from Exam_QuesContent group by TypeNo order by TypeNo"));
    query.execute();
    counts.clear();
    for (query.first(); !query.eof(); query.next())
        counts += QStringLiteral("%1:%2 ").arg(query.fieldAsString("TypeNo"), query.fieldAsString("n"));
    connection.close();
    return Timing{opened, timer.nsecsElapsed() / 1e6};
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: practice_db_qbank_bench DATABASE CONFIG_INI\n");
        return 2;
    }
    try {
        std::vector<double> totals;
        std::vector<double> opens;
        QString counts;
        for (int run = 0; run < 5; ++run) {
            const Timing timing = openAndCount(args.at(1), args.at(2), counts);
            totals.push_back(timing.total);
            opens.push_back(timing.open);
        }
        std::printf("questions by type: %s\nruns (ms, open+count / open only):", qPrintable(counts));
        for (std::size_t i = 0; i < totals.size(); ++i)
            std::printf(" %.2f/%.2f", totals[i], opens[i]);
        std::sort(totals.begin(), totals.end());
        std::sort(opens.begin(), opens.end());
        std::printf("\nmedian of 5: %.2f ms (opening alone %.2f ms)\n", totals[2], opens[2]);
    } catch (const DbError &error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.message()));
        return 1;
    }
    return 0;
}
