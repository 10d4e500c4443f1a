// Not a test: how long the practice window takes from being shown to a filled
// page for a run of 500 questions from a synthetic bank, and where the time goes.
#include "bankwriter.h"
#include "ctl.h"
#include "dbctrl.h"
#include "dbkeysetting.h"
#include "dialogs.h"
#include "paths.h"
#include "syntheticbank.h"
#include "termination.h"
#include "testenv.h"
#include "trainmainform.h"
#include "trainrun.h"
#include "uniquery.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

QStringList column(TUniConnection &connection, const QString &sql, const QVariantList &values)
{
    TUniQuery query(&connection);
    query.setSQL(sql, values);
    query.execute();
    QStringList ids;
    for (query.first(); !query.eof(); query.next())
        ids.append(QLatin1Char('"') + query.fieldAsString(QStringLiteral("QCID")) + QLatin1Char('"'));
    return ids;
}

// The first top-level questions of the bank with their sub-questions.
QString runIds(TUniConnection &connection, int topLevel)
{
    const QString top = QStringLiteral("select QCID from Exam_QuesContent where ParentID='' order by rowid limit ?");
    QStringList ids = column(connection, top, {topLevel});
    ids += column(connection, QStringLiteral("select QCID from Exam_QuesContent where ParentID in (") + top
                                  + QLatin1Char(')'), {topLevel});
    return QLatin1Char('(') + ids.join(QLatin1Char(',')) + QLatin1Char(')');
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    testenv::prepare();
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    const QString folder = testenv::makeTempFolder(QStringLiteral("train-bench"));
    testenv::copyTree(QStringLiteral(TESVORA_DIST_DIR), folder);
    const auto setting = DbKeySetting::read(folder + QStringLiteral("/config.ini"));
    if (!setting)
        return 1;
    BankWriter::write(SyntheticBank::make(3000), folder + QStringLiteral("/Data/TesvoraDB.db"), setting->deriveKey());
    winpath::testing::setProgramFolder(folder);
    dialogs::testing::enable();
    termination::setQuitOnRequest(false);
    TDbCtrlForm db;
    Tctl controller;
    TtrainMainForm form;
    const QString ids = runIds(db.UniCtn, 500);
    std::vector<double> total, sql, json, page, card;
    int questions = 0;
    for (int run = 0; run < 5; ++run) {
        quesIdList = ids;
        groupMode = 1;
        practiceCID = QStringLiteral("101");
        testID = 0;
        isWX = QStringLiteral("0");
        form.titleLabel->setText(QStringLiteral("测量"));
        QElapsedTimer clock;
        clock.start();
        form.show();
        // An event loop, not sleeps: the browser's own work runs on this thread too.
        QEventLoop loop;
        QTimer poll;
        poll.setInterval(1);
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            if (form.pageLoaded)
                loop.quit();
        });
        QTimer::singleShot(60000, &loop, &QEventLoop::quit);
        poll.start();
        loop.exec();
        if (!form.pageLoaded)
            return 2;
        total.push_back(clock.nsecsElapsed() / 1e6);
        sql.push_back(form.loadTimings.sql / 1e6);
        json.push_back(form.loadTimings.json / 1e6);
        page.push_back(form.loadTimings.page / 1e6);
        card.push_back(form.loadTimings.card / 1e6);
        questions = form.practiceInfo.count;
        form.closeBtnClick();
    }
    std::printf("run of %d top-level questions, 5 loads\n", questions);
    std::printf("show to filled page: median %.1f ms (runs:", median(total));
    for (double t : total)
        std::printf(" %.1f", t);
    std::printf(")\n");
    const double m = median(total);
    std::printf("median SQL %.1f ms (%.0f%%), JSON %.1f ms (%.0f%%), page Load %.1f ms (%.0f%%), card %.1f ms (%.0f%%)\n",
                median(sql), 100 * median(sql) / m, median(json), 100 * median(json) / m, median(page),
                100 * median(page) / m, median(card), 100 * median(card) / m);
    return 0;
}
