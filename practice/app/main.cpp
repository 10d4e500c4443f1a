#include "rootsandbox.h"
#include "runtimedir.h"
#include "startup.h"
#include "webbrowser.h"

#include "chineselanguage.h"
#include "guardedapplication.h"

#include <QLoggingCategory>
#include <unistd.h>

namespace {

// The web engine reports its graphics set-up on every start and Chromium logs
// passing errors of its GPU thread; neither means anything to a learner.
// QT_LOGGING_RULES and an explicit --log-level in QTWEBENGINE_CHROMIUM_FLAGS
// still bring them back for a developer.
void quietWebEngine()
{
    QLoggingCategory::setFilterRules(QStringLiteral("qt.webenginecontext.debug=false\n"
                                                    "qt.webenginecontext.info=false"));
    QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    if (flags.contains("--log-level"))
        return;
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags + " --log-level=3");
}

QtMessageHandler defaultHandler = nullptr;

// The web engine confirms at every start that the sandbox is off, which only
// whoever turned it off (QTWEBENGINE_DISABLE_SANDBOX) can have asked for.
void dropSandboxNote(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtInfoMsg && message == QLatin1String("Sandboxing disabled by user."))
        return;
    defaultHandler(type, context, message);
}

} // namespace

int main(int argc, char **argv)
{
    // Chromium reads its flags when the first page process starts, which is
    // only after the application object exists; they must be set before it.
    WebBrowser::prepareProcess();
    // The toolkit asks for the session's runtime folder while it is made.
    platform::provideSessionRuntimeFolder();
    quietWebEngine();
    defaultHandler = qInstallMessageHandler(dropSandboxNote);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    GuardedApplication app(argc, argv);
    chineselanguage::use();
    // The engine's own refusal is silenced with its log (quietWebEngine).
    if (rootsandbox::refused(::geteuid(), app.arguments()))
        return rootsandbox::tell();
    return runTesvora();
}
