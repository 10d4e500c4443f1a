#include "generatorenv.h"

#include <QFile>
#include <QString>
#include <QtGlobal>

namespace {

QtMessageHandler defaultHandler = nullptr;

// The offscreen screen has no window manager to hand size hints to, which
// Qt reports for every window shown; every other message goes on as it was.
void dropOffscreenNotes(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message == QLatin1String("This plugin does not support propagateSizeHints()"))
        return;
    defaultHandler(type, context, message);
}

} // namespace

GeneratorEnvironment::GeneratorEnvironment()
{
    // Without a session there is no runtime folder; Qt wants a private one.
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        runtimeFolder_ = std::make_unique<QTemporaryDir>();
        if (runtimeFolder_->isValid())
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtimeFolder_->path()));
    }
    defaultHandler = qInstallMessageHandler(dropOffscreenNotes);
}
