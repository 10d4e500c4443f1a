// Not a test: a run of 500 questions in the practice window, on a synthetic bank.
// Times from show() until the learner sees the first questions painted in the
// window (the page's first frame that holds them, and the window's own first
// paint, whichever comes later) and until every question is in the page; then
// the resident memory the bank's page cache and the kept question page add.
// Usage: practice_train_load_bench [bank question rows, default 3000]
#include "bankwriter.h"
#include "benchtiming.h"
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
#include "webbrowser.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QTimer>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <malloc.h>
#include <vector>

namespace {

using benchtiming::median;

const int runs = 5;
const int topLevel = 500;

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
QString runIds(TUniConnection &connection)
{
    const QString top = QStringLiteral("select QCID from Exam_QuesContent where ParentID='' order by rowid limit ?");
    QStringList ids = column(connection, top, {topLevel});
    ids += column(connection, QStringLiteral("select QCID from Exam_QuesContent where ParentID in (") + top
                                  + QLatin1Char(')'), {topLevel});
    return QLatin1Char('(') + ids.join(QLatin1Char(',')) + QLatin1Char(')');
}

double epochMs()
{
    using namespace std::chrono;
    return duration<double, std::milli>(system_clock::now().time_since_epoch()).count();
}

// Runs the event loop until `done` holds (or a minute passes).
bool waitFor(const std::function<bool()> &done, int pollMs = 1)
{
    return testenv::waitFor(done, 60000, pollMs);
}

// Lets what the pages do after their load run for a while.
void settle(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Watches the question page from the creation of each document: the wall-clock
// time at which a frame holding the first question, and one holding all of
// them, has been painted (a timer queued from an animation frame runs once that
// frame is painted).
void watchPage(WebBrowser *browser)
{
    QWebEngineScript script;
    script.setName(QStringLiteral("bench"));
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setWorldId(QWebEngineScript::MainWorld);
    script.setSourceCode(QStringLiteral(R"(
(function () {
  var first = false, all = false;
  function painted(name) {
    requestAnimationFrame(function () {
      setTimeout(function () { window[name] = performance.timeOrigin + performance.now(); }, 0);
    });
  }
  window.__benchReset = function () { first = all = false; window.__benchFirst = window.__benchAll = 0; };
  window.__benchReset();
  new MutationObserver(function () {
    var shown = document.getElementsByClassName('question').length;
    if (!first && shown > 0) { first = true; painted('__benchFirst'); }
    if (!all && shown >= %1) { all = true; painted('__benchAll'); }
  }).observe(document, { childList: true, subtree: true });
})();
)").arg(topLevel));
    browser->page()->scripts().insert(script);
}

struct Timings
{
    std::vector<double> onScreen, pageFrame, windowPaint, loadReturned, complete, sql, json, page, card;
    int questions = 0;
};

void print(const char *what, const std::vector<double> &times)
{
    std::printf("  %-44s median %7.1f ms (runs:", what, median(times));
    for (double t : times)
        std::printf(" %.1f", t);
    std::printf(")\n");
}

void print(const Timings &t)
{
    print("show to first questions on screen", t.onScreen);
    print("  the page's first frame with questions", t.pageFrame);
    print("  the window's first paint", t.windowPaint);
    print("show to Load returned", t.loadReturned);
    print("show to every question in the page", t.complete);
    std::printf("  median SQL %.1f ms, JSON %.1f ms, page Load %.1f ms, card %.1f ms\n", median(t.sql),
                median(t.json), median(t.page), median(t.card));
}

// The practice window's first paint after it is shown.
class PaintWatch : public QObject
{
public:
    explicit PaintWatch(QWidget *window) { window->installEventFilter(this); }
    double at = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && at == 0)
            at = epochMs();
        return false;
    }
};

// One chapter-practice run of the questions: shown, timed, closed.
bool measureRun(TtrainMainForm &form, const QString &ids, Timings &timings)
{
    quesIdList = ids;
    groupMode = 1;
    practiceCID = QStringLiteral("101");
    testID = 0;
    isWX = QStringLiteral("0");
    form.titleLabel->setText(QStringLiteral("测量"));
    if (form.pageReady)
        form.WebBrowser1->execScript(QStringLiteral("__benchReset()"));
    PaintWatch paint(&form);
    const double start = epochMs();
    form.show();
    if (!waitFor([&] { return form.pageLoaded; }))
        return false;
    timings.loadReturned.push_back(epochMs() - start);
    const auto pageTime = [&](const char *name) {
        return form.WebBrowser1->pageVariable(QString::fromLatin1(name)).toDouble();
    };
    if (!waitFor([&] { return pageTime("__benchFirst") > 0 && paint.at > 0; }, 5))
        return false;
    timings.pageFrame.push_back(pageTime("__benchFirst") - start);
    timings.windowPaint.push_back(paint.at - start);
    timings.onScreen.push_back(std::max(timings.pageFrame.back(), timings.windowPaint.back()));
    // What the learner sees then can be answered: the first question's options are there.
    form.WebBrowser1->execScript(
        QStringLiteral("window.__benchInputs = document.querySelectorAll('#paper .question input').length;"));
    if (form.WebBrowser1->pageVariable(QStringLiteral("__benchInputs")).toInt() == 0)
        return false;
    if (!waitFor([&] { return pageTime("__benchAll") > 0; }, 5))
        return false;
    timings.complete.push_back(pageTime("__benchAll") - start);
    timings.questions = form.practiceInfo.count;
    timings.sql.push_back(form.loadTimings.sql / 1e6);
    timings.json.push_back(form.loadTimings.json / 1e6);
    timings.page.push_back(form.loadTimings.page / 1e6);
    timings.card.push_back(form.loadTimings.card / 1e6);
    form.closeBtnClick();
    return true;
}

// A "Name:  <n> kB" figure of a /proc file of a process.
long procKb(const QString &pid, const char *file, const char *name)
{
    QFile status(QStringLiteral("/proc/") + pid + QLatin1Char('/') + QLatin1String(file));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(name))
            return line.mid(int(qstrlen(name))).trimmed().split(' ').value(0).toLong();
    return 0;
}

// The resident kilobytes of this process (VmRSS), and the proportional share
// (Pss, so that memory the page processes share counts once) of the page
// processes it started, its descendants.
std::pair<long, long> resident()
{
    QMap<QString, QString> parent;
    for (const QString &pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        QFile stat(QStringLiteral("/proc/") + pid + QStringLiteral("/stat"));
        if (pid.toLong() <= 0 || !stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray text = stat.readAll();
        const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
        parent.insert(pid, QString::fromLatin1(fields.value(1)));
    }
    const QString self = QString::number(QCoreApplication::applicationPid());
    long children = 0;
    for (auto it = parent.cbegin(); it != parent.cend(); ++it) {
        QString up = it.value();
        while (!up.isEmpty() && up != self && up != QLatin1String("0") && up != QLatin1String("1"))
            up = parent.value(up);
        if (up == self)
            children += procKb(it.key(), "smaps_rollup", "Pss:");
    }
    return {procKb(self, "status", "VmRSS:"), children};
}

void printMemory(const char *what, std::pair<long, long> before, std::pair<long, long> after)
{
    std::printf("  %-36s this process (VmRSS) %+6.1f MB (%.1f -> %.1f); page processes (Pss) %+6.1f MB (%.1f -> %.1f)\n", what,
                (after.first - before.first) / 1024.0, before.first / 1024.0, after.first / 1024.0,
                (after.second - before.second) / 1024.0, before.second / 1024.0, after.second / 1024.0);
}

} // namespace

int main(int argc, char **argv)
{
    testenv::prepare();
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    const int bankRows = argc > 1 ? std::max(QString::fromLocal8Bit(argv[1]).toInt(), 3000) : 3000;
    const QString folder = testenv::makeTempFolder(QStringLiteral("train-bench"));
    testenv::copyTree(QStringLiteral(TESVORA_DIST_DIR), folder);
    const auto setting = DbKeySetting::read(folder + QStringLiteral("/config.ini"));
    if (!setting)
        return 1;
    BankWriter::write(SyntheticBank::make(bankRows), folder + QStringLiteral("/Data/TesvoraDB.db"),
                      setting->deriveKey());
    // Building the bank is not the program's work: what it freed goes back to the
    // system, so that the memory figures below start from what the program holds.
    malloc_trim(0);
    winpath::testing::setProgramFolder(folder);
    dialogs::testing::enable();
    termination::setQuitOnRequest(false);
    TDbCtrlForm db;
    Tctl controller;
    const QString ids = runIds(db.UniCtn);

    // The program before its first run: the bank open, a page of the main
    // window shown (the browser engine is running), no practice window.
    WebBrowser guide;
    guide.resize(800, 500);
    guide.show();
    guide.navigate(QStringLiteral("css\\kszn.htm"));
    if (!waitFor([&] { return !guide.isBusy(); }))
        return 2;
    settle(500);
    const auto before = resident();
    // The window the program keeps, its page prepared after start-up (as the
    // main window has it done after its first paint).
    Timings kept, cold;
    {
        TtrainMainForm form;
        watchPage(form.WebBrowser1);
        form.preparePage();
        if (!waitFor([&] { return form.pageReady; }))
            return 2;
        settle(500);
        const auto prepared = resident();
        std::vector<std::pair<long, long>> afterRun;
        for (int run = 0; run < runs; ++run) {
            if (!measureRun(form, ids, kept))
                return 3;
            settle(500);
            afterRun.push_back(resident());
        }
        std::printf("run of %d top-level questions from a bank of %d question rows, %d runs each\n",
                    kept.questions, bankRows, runs);
        std::printf("memory added to the program with its bank open and a page of the main window shown:\n");
        printMemory("the question page prepared", before, prepared);
        printMemory("after the first run, the page kept", before, afterRun.front());
        printMemory("after the last run, the page kept", before, afterRun.back());
        // The page processes let go of a closed run's page when they next collect.
        settle(10000);
        printMemory("ten seconds later", before, resident());
        // A search reads every question of the bank: the page cache then holds
        // all it may, and a run follows.
        TUniQuery everything(&db.UniCtn);
        everything.setSQL(QStringLiteral("select count(*) as n from Exam_QuesContent where TitleHTML like ? or "
                                         "Thinking like ? or JsonStr like ?"),
                          {QStringLiteral("%none%"), QStringLiteral("%none%"), QStringLiteral("%none%")});
        everything.execute();
        Timings afterSearch;
        if (!measureRun(form, ids, afterSearch))
            return 3;
        settle(500);
        printMemory("with the page cache full, after a run", before, resident());
    }
    // A run opened before the page was prepared: a new window each time, whose
    // page loads when it is shown.
    for (int run = 0; run < runs; ++run) {
        TtrainMainForm form;
        watchPage(form.WebBrowser1);
        if (!measureRun(form, ids, cold))
            return 4;
    }
    std::printf("with the page kept loaded:\n");
    print(kept);
    std::printf("with the page loaded when the window shows:\n");
    print(cold);
    return 0;
}
