/*
 * Decides whether start-up must stop because the superuser would run the web engine with its
 * sandbox on, and reports it. refused checks the user id first, then the variable that turns the
 * sandbox off, then the "--no-sandbox" flag in the engine's flags and the program's arguments.
 * tell writes the message to standard error, shows it in a box and hands back exit status 1.
 */
#include "rootsandbox.h"

#include "dialogs.h"

#include <QByteArray>
#include <cstdio>

namespace rootsandbox {

namespace {

const QString noSandbox = QStringLiteral("--no-sandbox");

} // namespace

bool refused(uid_t user, const QStringList &arguments)
{
    if (user != 0)
        return false;
    // The engine takes the variable as set whatever its value, even empty.
    if (qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        return false;
    // The flags are split on single spaces, so only a whole word matches; an unset variable gives
    // one empty entry, which matches nothing. "--disable-gpu --no-sandbox" gives two entries, the
    // second of which matches.
    const QStringList flags = QString::fromLocal8Bit(qgetenv("QTWEBENGINE_CHROMIUM_FLAGS")).split(QLatin1Char(' '));
    return !flags.contains(noSandbox) && !arguments.contains(noSandbox);
}

QString message()
{
    return QStringLiteral("泰思沃不能以 root 用户运行：网页组件在 root 下无法启用安全沙箱。\n"
                          "请以普通用户身份启动泰思沃；如确需以 root 运行，请先设置环境变量 "
                          "QTWEBENGINE_DISABLE_SANDBOX=1 再启动。");
}

int tell()
{
    std::fprintf(stderr, "%s\n", message().toLocal8Bit().constData());
    // Flushed so the text is out before the box waits for the learner.
    std::fflush(stderr);
    dialogs::messageBox(nullptr, message(), QStringLiteral("泰思沃"), dialogs::MB_OK | dialogs::MB_ICONERROR);
    return 1;
}

} // namespace rootsandbox
