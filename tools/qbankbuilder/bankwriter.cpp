/*
 * Builds the encrypted database in a ".part" file beside the target. In one transaction it creates
 * the schema and then inserts the rows, and only afterwards replaces the target by renaming. If
 * anything throws before the rename, the existing target file is left as it was.
 */
#include "bankwriter.h"
#include "bankrows.h"
#include "bankschema.h"

#include "dberror.h"
#include "uniconnection.h"
#include "uniscript.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

void BankWriter::write(const BankSource &source, const QString &outFile, const QString &key)
{
    if (key.isEmpty())
        throw BankSourceError(QStringLiteral("the database key cannot be derived: the [DbKey] setting is missing"));
    const QString partFile = outFile + QStringLiteral(".part");
    QDir().mkpath(QFileInfo(outFile).absolutePath());
    // Without this, a part file left by an earlier failed run would be opened, and its tables
    // would already exist.
    QFile::remove(partFile);
    {
        TUniConnection connection;
        connection.setDatabase(partFile);
        connection.setCreateIfMissing(true);
        connection.setEncryptionKey(key);
        connection.open();
        TUniScript script(&connection);
        connection.startTransaction();
        // The tables must exist before any insert, so the schema runs first.
        script.setStatements(bankschema::createStatements());
        script.execute();
        script.setStatements(bankrows::insertStatements(source));
        script.execute();
        connection.commit();
        connection.close();
    }
    // QFile::rename does not overwrite an existing file, so the old target is removed first.
    QFile::remove(outFile);
    if (!QFile::rename(partFile, outFile))
        throw BankSourceError(QStringLiteral("%1: cannot be written").arg(outFile));
}
