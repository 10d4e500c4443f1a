/*
 * Plays a wave file by handing it to aplay as a detached process, quietly (-q, with its output
 * discarded). The player is looked up once, on the first call that finds the file, and a missing
 * file or player ends the call early.
 */
#include "sound.h"
#include "process.h"

#include <QFileInfo>
#include <QProcess>

namespace sound {

void playAsync(const QString &waveFile)
{
    if (!QFileInfo(waveFile).isFile())
        return;
    static const QString player = process::findProgram(QStringLiteral("aplay"));
    if (player.isEmpty())
        return;
    QProcess child;
    child.setProgram(player);
    child.setArguments({QStringLiteral("-q"), waveFile});
    child.setStandardOutputFile(QProcess::nullDevice());
    child.setStandardErrorFile(QProcess::nullDevice());
    child.startDetached();
}

} // namespace sound
