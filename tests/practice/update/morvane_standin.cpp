// A stand-in for the outside updater, copied into a test's program folder as
// "Morvane": it opens the channel named after the subject code, announces
// itself to the update dialog with its registered message, logs every command
// it receives and ends after "finshed". The environment steers it:
// TESVORA_STANDIN_KM (the channel), TESVORA_STANDIN_LOG (the log file) and
// TESVORA_STANDIN_MODE: "normal", "silent" (never announces itself), "early"
// (ends right after announcing) or "drop" (drops the channel after the first
// request).
#include "ipcchannel.h"
#include "winmsg.h"

#include <QCoreApplication>
#include <QFile>
#include <QTimer>

namespace {

void log(const QString &line)
{
    QFile file(qEnvironmentVariable("TESVORA_STANDIN_LOG"));
    if (file.open(QIODevice::Append))
        file.write((line + QLatin1Char('\n')).toUtf8());
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QString mode = qEnvironmentVariable("TESVORA_STANDIN_MODE", QStringLiteral("normal"));
    log(QStringLiteral("started ") + QCoreApplication::arguments().mid(1).join(QLatin1Char(' ')));
    int requests = 0;
    ipcchannel::Server *serverPointer = nullptr;
    ipcchannel::Server server(qEnvironmentVariable("TESVORA_STANDIN_KM"), [&](const ipcchannel::Message &request) {
        const QString command = request.value(QStringLiteral("Command"));
        QString value = request.value(QStringLiteral("Value"));
        value.replace(QLatin1Char('\r'), QStringLiteral("\\r")).replace(QLatin1Char('\n'), QStringLiteral("\\n"));
        log(command + QLatin1Char('|') + value);
        if (++requests == 1 && mode == QLatin1String("drop"))
            QTimer::singleShot(0, [&] { serverPointer->dropClients(); });
        if (command == QLatin1String("finshed"))
            QTimer::singleShot(200, &app, &QCoreApplication::quit);
        return ipcchannel::Message{request.id, {{QStringLiteral("Result"), QStringLiteral("ok")}}};
    });
    serverPointer = &server;
    if (mode != QLatin1String("silent")) {
        const QString dialog = winmsg::findWindow(QStringLiteral("TUpdatemsg"), QStringLiteral("在线升级"));
        winmsg::postMessage(dialog, winmsg::registerWindowMessage(QStringLiteral("Morvane通信")), 0, 0);
        log(dialog.isEmpty() ? QStringLiteral("no dialog") : QStringLiteral("posted"));
    }
    if (mode == QLatin1String("early"))
        return 0;
    // Never outlives its test.
    QTimer::singleShot(4000, &app, &QCoreApplication::quit);
    return app.exec();
}
