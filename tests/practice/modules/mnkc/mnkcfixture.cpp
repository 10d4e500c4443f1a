/*
 * Builds the shared environment for the exam-room tests. Once per suite, a temporary program
 * folder receives the shipped css and Image trees and both ini files. The program folder is then
 * redirected there, quitting on a termination request is switched off and dialogs are put in their
 * test mode. Before each test the bank in fixture/questionbank is written into that folder's
 * database, and the database form, controller and practice window are created in that order and
 * destroyed in reverse. The query helpers go through the database form's connection, so they work
 * only between SetUp and TearDown.
 */
#include "mnkcfixture.h"

#include "bankfixture.h"
#include "banksource.h"
#include "bankwriter.h"
#include "ctl.h"
#include "dbctrl.h"
#include "dialogs.h"
#include "paths.h"
#include "termination.h"
#include "trainmainform.h"
#include "uniquery.h"
#include "webbrowser.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTimer>

// These statics are shared by every test of the suite: the folder lives for the whole suite, while
// the three forms are rebuilt per test.
QString MnkcFixture::folder;
std::unique_ptr<TDbCtrlForm> MnkcFixture::db;
std::unique_ptr<Tctl> MnkcFixture::controller;
std::unique_ptr<TtrainMainForm> MnkcFixture::train;

void MnkcFixture::SetUpTestSuite()
{
    folder = testenv::makeTempFolder(QStringLiteral("mnkc"));
    // ASSERT_TRUE returns from SetUpTestSuite at the first failed copy, so the later steps,
    // including the folder redirection, are then skipped.
    for (const char *part : {"css", "Image"})
        ASSERT_TRUE(testenv::copyTree(QStringLiteral(TESVORA_DIST_DIR "/") + QLatin1String(part),
                                      folder + QLatin1Char('/') + QLatin1String(part)));
    for (const char *file : {"config.ini", "Tesvora.ini"})
        ASSERT_TRUE(QFile::copy(QStringLiteral(TESVORA_DIST_DIR "/") + QLatin1String(file),
                                folder + QLatin1Char('/') + QLatin1String(file)));
    // Sets owner read and write on both ini files, so they can be rewritten whatever mode they
    // were copied with.
    QFile::setPermissions(folder + QStringLiteral("/config.ini"), QFile::ReadOwner | QFile::WriteOwner);
    QFile::setPermissions(folder + QStringLiteral("/Tesvora.ini"), QFile::ReadOwner | QFile::WriteOwner);
    // mkpath also succeeds when the folder already exists.
    QDir().mkpath(folder + QStringLiteral("/Data"));
    winpath::testing::setProgramFolder(folder);
    termination::setQuitOnRequest(false);
    dialogs::testing::enable();
}

void MnkcFixture::TearDownTestSuite()
{
    // Clears the redirected folder so that suites run after this one do not see the temporary
    // folder.
    winpath::testing::setProgramFolder(QString());
}

void MnkcFixture::SetUp()
{
    // The bank is rewritten before every test, so rows that one test inserts or deletes never
    // reach the next. It is written before the database form below is created.
    BankWriter::write(BankSource::readFolder(QStringLiteral(TESVORA_SOURCE_DIR
                                                            "/tests/practice/modules/mnkc/fixture/questionbank")),
                      bankfixture::databaseIn(folder), bankfixture::derivedKey());
    // Drops the messages and queued answers left by the previous test.
    dialogs::testing::clear();
    // The database form comes first because exec, value and rows run on its UniCtn connection.
    db = std::make_unique<TDbCtrlForm>();
    controller = std::make_unique<Tctl>();
    train = std::make_unique<TtrainMainForm>();
    // Creating the forms must not have asked the program to end.
    ASSERT_FALSE(termination::requested());
}

void MnkcFixture::TearDown()
{
    // Destroys the forms in the reverse of their creation order.
    train.reset();
    controller.reset();
    db.reset();
}

// Runs a statement with its ? placeholders bound from values and ignores any result rows.
void MnkcFixture::exec(const QString &sql, const QVariantList &values)
{
    TUniQuery query(&db->UniCtn);
    query.setSQL(sql, values);
    query.execute();
}

QString MnkcFixture::value(const QString &sql, const QVariantList &values)
{
    TUniQuery query(&db->UniCtn);
    query.setSQL(sql, values);
    query.execute();
    // Only the first column of the first row is read. For example, "select count(*) ..." gives
    // "3", and a select that finds no row gives an empty string.
    return query.eof() ? QString() : query.fieldAsString(query.fieldNames().first());
}

QStringList MnkcFixture::rows(const QString &sql, const QVariantList &values)
{
    TUniQuery query(&db->UniCtn);
    query.setSQL(sql, values);
    query.execute();
    QStringList result;
    // Each row becomes one string. For example, a select of QCID,CollRecord that returns (k1,1)
    // and (m2,0) gives {"k1|1","m2|0"}.
    for (query.first(); !query.eof(); query.next()) {
        QStringList cells;
        for (const QString &name : query.fieldNames())
            cells.append(query.fieldAsString(name));
        result.append(cells.join(QLatin1Char('|')));
    }
    return result;
}

bool MnkcFixture::waitFor(const std::function<bool()> &done, int milliseconds)
{
    return testenv::waitFor(done, milliseconds);
}

// The timer only fires while start() runs an event loop, for example while the practice window is
// being shown. A start that returns without one gives 0 runs.
int MnkcFixture::practise(const std::function<void()> &start, const std::function<void()> &during)
{
    int runs = 0;
    bool busy = false;
    QTimer watch;
    watch.setInterval(5);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        // The busy flag stops a nested timeout from handling the same window again while during()
        // or closeBtnClick() processes events. Ticks before the page has loaded are ignored.
        if (busy || !trainMainForm || !trainMainForm->isVisible() || !trainMainForm->pageLoaded)
            return;
        busy = true;
        ++runs;
        if (during)
            during();
        // Closing the window is what lets start() return. A second window shown later in the same
        // start is counted as a further run.
        trainMainForm->closeBtnClick();
        busy = false;
    });
    watch.start();
    start();
    return runs;
}

void MnkcFixture::answer(const QString &QCID, const QString &key)
{
    // For example, QCID "a3" and key "B" click the first element matching #q_a3 input[value="B"].
    trainMainForm->WebBrowser1->execScript(
        QStringLiteral("document.querySelector('#q_%1 input[value=\"%2\"]').click();").arg(QCID, key));
}

QSet<QString> asSet(const QStringList &ids)
{
    // Duplicate ids collapse, so comparing sizes with the list shows whether any id repeated.
    return QSet<QString>(ids.begin(), ids.end());
}

QStringList idsOf(const QString &text)
{
    // Takes every double-quoted run of text in order. For example, "a1","m2" gives {a1, m2}; text
    // without quotes gives an empty list. The expression is compiled once and kept in a static.
    static const QRegularExpression quoted(QStringLiteral("\"([^\"]*)\""));
    QStringList ids;
    for (auto it = quoted.globalMatch(text); it.hasNext();)
        ids.append(it.next().captured(1));
    return ids;
}
