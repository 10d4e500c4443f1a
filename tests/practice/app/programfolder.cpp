/*
 * Lays out a program folder for window tests: the bank fixture's folder, with the built Image tree
 * and Tesvora.ini added; returns its path.
 */
#include "programfolder.h"

#include "bankfixture.h"
#include "testenv.h"

#include <QFile>

namespace programfolder {

QString make(const QString &name)
{
    const QString folder = bankfixture::makeProgramFolder(name);
    testenv::copyTree(QStringLiteral(TESVORA_DIST_DIR "/Image"), folder + QStringLiteral("/Image"));
    QFile::copy(QStringLiteral(TESVORA_SOURCE_DIR "/data/programfolder/Tesvora.ini"), folder + QStringLiteral("/Tesvora.ini"));
    // The copy keeps its source's modes; this makes it owner-writable.
    QFile::setPermissions(folder + QStringLiteral("/Tesvora.ini"), QFile::ReadOwner | QFile::WriteOwner);
    return folder;
}

} // namespace programfolder
