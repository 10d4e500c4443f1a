#pragma once
#include <QString>

// A temporary program folder for database tests: the shipped config.ini (with
// its [DbKey] setting) and Data/TesvoraDB.db built from the small source
// under fixture/questionbank by the question-bank builder's own code.
namespace bankfixture {

QString sourceFolder();
QString shippedConfigIni();

// The key the program derives from the shipped setting.
QString derivedKey();

// Makes the folder and returns it (no trailing separator).
QString makeProgramFolder(const QString &name);

QString databaseIn(const QString &programFolder);

} // namespace bankfixture
