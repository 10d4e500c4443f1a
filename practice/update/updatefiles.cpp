/*
 * Checks on update files: a file's MD5, a strict comparison against an expected digest, and a test
 * that a target name cannot leave the download folder.
 */
#include "updatefiles.h"

#include <QCryptographicHash>
#include <QFile>
#include <QRegularExpression>

namespace updatefiles {

QString GetFileMD5(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    QCryptographicHash hash(QCryptographicHash::Md5);
    if (!hash.addData(&file))
        return QString();
    return QString::fromLatin1(hash.result().toHex().toUpper());
}

bool digestMatches(const QString &expected, const QString &actual)
{
    static const QRegularExpression digest(QStringLiteral("^[0-9A-Fa-f]{32}$"));
    // A malformed expected value fails even when equal to actual, so an empty expected value never
    // matches the empty digest of an unreadable file.
    return digest.match(expected).hasMatch() && expected.compare(actual, Qt::CaseInsensitive) == 0;
}

bool isSafeTargetPath(const QString &name)
{
    if (name.isEmpty() || name.startsWith(QLatin1Char('/')) || name.contains(QLatin1Char('\\'))
        || name.contains(QLatin1Char('\0')) || name.endsWith(QLatin1Char('/')))
        return false;
    // Any "..", even inside a name such as "a..b", is refused.
    return !name.contains(QStringLiteral(".."));
}

} // namespace updatefiles
