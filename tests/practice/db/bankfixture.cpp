/*
 * Builds throwaway program folders for the database tests. Each folder gets a Data subfolder, an
 * owner-writable copy of the shipped config.ini, and a database written from the fixture source
 * with the key derived from that config. The QTemporaryDir objects are held in a static list, so a
 * folder outlives the call that made it and is removed only when the process ends.
 */
#include "bankfixture.h"
#include "banksource.h"
#include "bankwriter.h"
#include "dbkeysetting.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>
#include <vector>
#include <stdexcept>

namespace bankfixture {

QString sourceFolder()
{
    return QStringLiteral(TESVORA_SOURCE_DIR "/tests/practice/db/fixture/questionbank");
}

QString shippedConfigIni()
{
    return QStringLiteral(TESVORA_SOURCE_DIR "/data/programfolder/config.ini");
}

QString derivedKey()
{
    // The setting is reread from the shipped file on every call. A file without it throws, so a
    // test fails at once instead of building a database with no key.
    const auto setting = DbKeySetting::read(shippedConfigIni());
    if (!setting)
        throw std::runtime_error("the shipped config.ini has no [DbKey] setting");
    return setting->deriveKey();
}

QString databaseIn(const QString &programFolder)
{
    return programFolder + QStringLiteral("/Data/TesvoraDB.db");
}

QString makeProgramFolder(const QString &name)
{
    // The folders live until the test process ends.
    static std::vector<std::unique_ptr<QTemporaryDir>> folders;
    // QTemporaryDir replaces the XXXXXX with random characters, so fixtures that pass the same
    // name on every SetUp still get separate folders.
    folders.push_back(std::make_unique<QTemporaryDir>(QDir::tempPath() + QLatin1Char('/') + name
                                                      + QStringLiteral("-XXXXXX")));
    const QString folder = folders.back()->path();
    QDir().mkpath(folder + QStringLiteral("/Data"));
    QFile::copy(shippedConfigIni(), folder + QStringLiteral("/config.ini"));
    // The copy is made owner read/write so that whatever permissions the source file has, tests
    // can still change the config in the new folder.
    QFile::setPermissions(folder + QStringLiteral("/config.ini"), QFile::ReadOwner | QFile::WriteOwner);
    BankWriter::write(BankSource::readFolder(sourceFolder()), databaseIn(folder), derivedKey());
    return folder;
}

} // namespace bankfixture
