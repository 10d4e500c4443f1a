#include "wmscreen.h"

#include "testenv.h"

#include <QProcess>
#include <QWidget>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <unistd.h>
#include <vector>

namespace wmscreen {
namespace {

constexpr int startLimitMs = 60000;

struct Screen
{
    pid_t xvfb = 0;
    pid_t openbox = 0;
    Display *display = nullptr;
};

Screen &screen()
{
    static Screen instance;
    return instance;
}

// Xvfb and openbox are not stopped here: Qt may still hold its connection
// while the process ends, and takes a broken one as a reason to exit with an
// error. Both end with this process (see spawn).
void endScreen()
{
    Screen &s = screen();
    if (s.display)
        XCloseDisplay(s.display);
    s.display = nullptr;
}

// Starts a program whose output is not wanted; keepFd stays open in it. The
// child is killed when this process dies, so no screen outlives a crashed test.
pid_t spawn(const QList<QByteArray> &arguments, int keepFd = -1)
{
    const pid_t pid = fork();
    if (pid != 0)
        return pid;
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    const int null = open("/dev/null", O_RDWR);
    dup2(null, STDIN_FILENO);
    dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
    if (keepFd >= 0)
        fcntl(keepFd, F_SETFD, 0);
    std::vector<char *> argv;
    for (const QByteArray &argument : arguments)
        argv.push_back(const_cast<char *>(argument.constData()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
}

// Xvfb writes the display number it took to the descriptor given by
// -displayfd once it accepts connections.
QString startXvfb(QByteArray *displayName)
{
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0)
        return QStringLiteral("no pipe for Xvfb");
    screen().xvfb = spawn({"Xvfb", "-displayfd", QByteArray::number(fds[1]), "-screen", "0", "1280x1024x24",
                           "-nolisten", "tcp"},
                          fds[1]);
    close(fds[1]);
    QByteArray number;
    pollfd wait{fds[0], POLLIN, 0};
    char c = 0;
    while (poll(&wait, 1, startLimitMs) == 1 && read(fds[0], &c, 1) == 1 && c != '\n')
        number.append(c);
    close(fds[0]);
    if (number.isEmpty())
        return QStringLiteral("Xvfb did not start (is it installed?)");
    *displayName = ':' + number;
    return {};
}

Atom atom(const char *name)
{
    return XInternAtom(screen().display, name, False);
}

QList<unsigned long> windowList(Window on, const char *property)
{
    Display *d = screen().display;
    QList<unsigned long> result;
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char *data = nullptr;
    if (XGetWindowProperty(d, on, atom(property), 0, 4096, False, XA_WINDOW, &type, &format, &count, &after, &data)
            == Success
        && data && format == 32) {
        const auto *ids = reinterpret_cast<const unsigned long *>(data);
        for (unsigned long i = 0; i < count; ++i)
            result.append(ids[i]);
    }
    if (data)
        XFree(data);
    return result;
}

// openbox is ready once it announces itself on the root window.
QString startOpenbox(const QByteArray &displayName)
{
    Screen &s = screen();
    s.display = XOpenDisplay(displayName.constData());
    if (!s.display)
        return QStringLiteral("cannot connect to Xvfb on ") + QString::fromLatin1(displayName);
    const Window root = DefaultRootWindow(s.display);
    XSelectInput(s.display, root, PropertyChangeMask);
    XSync(s.display, False);
    s.openbox = spawn({"openbox", "--sm-disable"});
    pollfd wait{ConnectionNumber(s.display), POLLIN, 0};
    while (windowList(root, "_NET_SUPPORTING_WM_CHECK").isEmpty()) {
        if (XPending(s.display) == 0 && poll(&wait, 1, startLimitMs) != 1)
            return QStringLiteral("openbox did not start (is it installed?)");
        XEvent event;
        while (XPending(s.display))
            XNextEvent(s.display, &event);
    }
    return {};
}

bool runXdotool(const QStringList &arguments)
{
    return QProcess::execute(QStringLiteral("xdotool"), arguments) == 0;
}

} // namespace

QString start()
{
    QByteArray displayName;
    QString failure = startXvfb(&displayName);
    std::atexit(endScreen);
    if (!failure.isEmpty())
        return failure;
    // openbox, Qt and every program the test starts take the screen from here.
    qputenv("DISPLAY", displayName);
    failure = startOpenbox(displayName);
    if (!failure.isEmpty())
        return failure;
    qputenv("QT_QPA_PLATFORM", "xcb");
    qputenv("TESVORA_TEST_DISPLAY", displayName);
    return {};
}

QList<WindowId> stacking()
{
    return windowList(DefaultRootWindow(screen().display), "_NET_CLIENT_LIST_STACKING");
}

WindowId activeWindow()
{
    const auto active = windowList(DefaultRootWindow(screen().display), "_NET_ACTIVE_WINDOW");
    return active.isEmpty() ? 0 : active.first();
}

QString title(WindowId window)
{
    Display *d = screen().display;
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char *data = nullptr;
    QString text;
    if (XGetWindowProperty(d, window, atom("_NET_WM_NAME"), 0, 1024, False, atom("UTF8_STRING"), &type, &format,
                           &count, &after, &data)
            == Success
        && data)
        text = QString::fromUtf8(reinterpret_cast<const char *>(data), int(count));
    if (data)
        XFree(data);
    return text;
}

WindowId windowOf(const QWidget *widget)
{
    return widget ? WindowId(widget->window()->winId()) : 0;
}

QString notOnTopAndFocused(WindowId window)
{
    const QList<WindowId> windows = stacking();
    QStringList why;
    if (windows.isEmpty() || windows.last() != window)
        why << QStringLiteral("not on top (top: \"%1\")").arg(windows.isEmpty() ? QString() : title(windows.last()));
    if (activeWindow() != window)
        why << QStringLiteral("no focus (active: \"%1\")").arg(activeWindow() ? title(activeWindow()) : QString());
    if (!why.isEmpty())
        why.prepend(QStringLiteral("\"%1\"").arg(title(window)));
    return why.join(QLatin1Char(' '));
}

QString waitOnTopAndFocused(WindowId window, int milliseconds)
{
    testenv::waitFor([window] { return notOnTopAndFocused(window).isEmpty(); }, milliseconds, 20);
    return notOnTopAndFocused(window);
}

QPoint placed(WindowId window)
{
    Display *d = screen().display;
    int x = 0, y = 0;
    Window child = 0;
    XTranslateCoordinates(d, window, DefaultRootWindow(d), 0, 0, &x, &y, &child);
    return {x, y};
}

bool click(const QPoint &global)
{
    return runXdotool({QStringLiteral("mousemove"), QString::number(global.x()), QString::number(global.y()),
                       QStringLiteral("click"), QStringLiteral("1")});
}

bool clickWidget(const QWidget *widget)
{
    return widget && click(widget->mapToGlobal(widget->rect().center()));
}

} // namespace wmscreen
