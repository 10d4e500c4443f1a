#include "sound.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace sound {

void playAsync(const QString &waveFile)
{
    if (!QFileInfo(waveFile).isFile())
        return;
    static const QString player = QStandardPaths::findExecutable(QStringLiteral("aplay"));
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
