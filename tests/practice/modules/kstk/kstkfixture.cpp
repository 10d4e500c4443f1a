/*
 * Builds one program folder per suite and, for each test, a fresh encrypted bank with the objects
 * that use it. SetUpTestSuite copies the css and Image trees and both ini files, makes Data,
 * points the program at the folder and routes quit requests and dialogs to the test doubles. SetUp
 * rewrites the bank before creating the database form, so the form opens the new file. exec, value
 * and setQuestion all use that form's connection, so they need SetUp to have run.
 */
#include "kstkfixture.h"

#include "banksource.h"
#include "bankwriter.h"
#include "bankfixture.h"
#include "ctl.h"
#include "dbctrl.h"
#include "dialogs.h"
#include "paths.h"
#include "termination.h"
#include "testenv.h"
#include "trainmainform.h"
#include "uniquery.h"

#include <QDir>
#include <QFile>

// These are shared by every test of the suite: folder lasts the whole suite, while db, controller
// and train are rebuilt in each SetUp and released in TearDown.
QString KstkFixture::folder;
std::unique_ptr<TDbCtrlForm> KstkFixture::db;
std::unique_ptr<Tctl> KstkFixture::controller;
std::unique_ptr<TtrainMainForm> KstkFixture::train;

namespace {

QString fixtureSource()
{
    return QStringLiteral(TESVORA_SOURCE_DIR "/tests/practice/modules/kstk/fixture/questionbank");
}

} // namespace

void KstkFixture::SetUpTestSuite()
{
    folder = testenv::makeTempFolder(QStringLiteral("kstk"));
    for (const char *part : {"css", "Image"})
        ASSERT_TRUE(testenv::copyTree(QStringLiteral(TESVORA_DIST_DIR "/") + QLatin1String(part),
                                      folder + QLatin1Char('/') + QLatin1String(part)));
    for (const char *file : {"config.ini", "Tesvora.ini"})
        ASSERT_TRUE(QFile::copy(QStringLiteral(TESVORA_DIST_DIR "/") + QLatin1String(file),
                                folder + QLatin1Char('/') + QLatin1String(file)));
    QDir().mkpath(folder + QStringLiteral("/Data"));
    winpath::testing::setProgramFolder(folder);
    termination::setQuitOnRequest(false);
    dialogs::testing::enable();
}

void KstkFixture::TearDownTestSuite()
{
    // This clears the program folder so that later suites in the same process do not resolve paths
    // into this one.
    winpath::testing::setProgramFolder(QString());
}

void KstkFixture::SetUp()
{
    // A fresh bank for every test, so the learner's columns start empty.
    BankWriter::write(BankSource::readFolder(fixtureSource()), bankfixture::databaseIn(folder),
                      bankfixture::derivedKey());
    dialogs::testing::clear();
    db = std::make_unique<TDbCtrlForm>();
    controller = std::make_unique<Tctl>();
    train = std::make_unique<TtrainMainForm>();
    // Quitting is turned off, so a termination request raised while the objects are built would go
    // unnoticed without this check.
    ASSERT_FALSE(termination::requested());
}

void KstkFixture::TearDown()
{
    // The objects are released in the reverse order of their creation, with the database form
    // last.
    train.reset();
    controller.reset();
    db.reset();
}

void KstkFixture::exec(const QString &sql, const QVariantList &values)
{
    TUniQuery query(&db->UniCtn);
    query.setSQL(sql, values);
    query.execute();
}

QString KstkFixture::value(const QString &sql, const QVariantList &values)
{
    TUniQuery query(&db->UniCtn);
    query.setSQL(sql, values);
    query.execute();
    // No row gives an empty string. Otherwise this returns the first row's first column as text,
    // whatever its name.
    return query.eof() ? QString() : query.fieldAsString(query.fieldNames().first());
}

void KstkFixture::setQuestion(const QString &QCID, int AnsROrW, int CollRecord)
{
    exec(QStringLiteral("update Exam_QuesContent set AnsROrW=?, CollRecord=? where QCID=?"),
         {AnsROrW, CollRecord, QCID});
}

QSet<QString> asSet(const QStringList &ids)
{
    // Order and duplicates are lost, so callers that compare with it also check the list's size.
    return QSet<QString>(ids.begin(), ids.end());
}
