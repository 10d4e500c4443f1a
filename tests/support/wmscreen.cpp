/*
 * Starts a private Xvfb server with openbox on it, then answers a test's questions about that
 * screen through one Xlib connection held in a single Screen value. start must run first: it
 * spawns Xvfb, reads the display number Xvfb reports, exports it, connects, and waits until
 * openbox announces itself. Every later query reads through that connection, which is null before
 * start. Queries read EWMH properties of the root window or of one window through longs and title,
 * while clicks and key presses go out as separate xdotool runs.
 */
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

// Bounds each single wait, not the whole start: startXvfb polls once per byte and startOpenbox
// once per batch of events, so a slow but steady child may take longer than a minute in all.
constexpr int startLimitMs = 60000;

// Zero pids and a null display until start; the pids are only recorded, and nothing here signals
// them.
struct Screen
{
    pid_t xvfb = 0;
    pid_t openbox = 0;
    Display *display = nullptr;
};

// A local static, so endScreen (run by atexit) and every query reach the same instance.
Screen &screen()
{
    static Screen instance;
    return instance;
}

// Windows of other programs come and go while the test reads their
// properties: a window gone meanwhile reads as one without them, instead of
// Xlib's default, which ends the process.
int ignoreError(Display *, XErrorEvent *)
{
    // Returning lets only the failing request fail: XGetWindowProperty then does not report
    // Success, so longs and title give empty results for a vanished window. The handler is
    // process-wide and is set in startOpenbox before the first property read.
    return 0;
}

// Xvfb and openbox are not stopped here: Qt may still hold its connection
// while the process ends, and takes a broken one as a reason to exit with an
// error. Both end with this process (see spawn).
void endScreen()
{
    Screen &s = screen();
    if (s.display)
        XCloseDisplay(s.display);
    // Resetting the pointer makes a second call do nothing instead of closing the connection
    // twice.
    s.display = nullptr;
}

// Starts a program whose output is not wanted; keepFd stays open in it. The
// child is killed when this process dies, so no screen outlives a crashed test.
pid_t spawn(const QList<QByteArray> &arguments, int keepFd = -1)
{
    const pid_t pid = fork();
    // The parent returns the child's pid, or -1 when fork fails; only the child goes on.
    if (pid != 0)
        return pid;
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    // All three standard streams go to /dev/null.
    const int null = open("/dev/null", O_RDWR);
    dup2(null, STDIN_FILENO);
    dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
    // Clearing FD_CLOEXEC lets keepFd survive execvp, while descriptors opened with O_CLOEXEC,
    // such as the pipe's read end, close.
    if (keepFd >= 0)
        fcntl(keepFd, F_SETFD, 0);
    std::vector<char *> argv;
    for (const QByteArray &argument : arguments)
        argv.push_back(const_cast<char *>(argument.constData()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    // Reached only when execvp fails, for example when the program is not on PATH; _exit keeps the
    // child from running atexit handlers such as endScreen.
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
    // With the parent's write end closed, read returns 0 as soon as Xvfb exits without writing,
    // instead of waiting out the limit.
    close(fds[1]);
    QByteArray number;
    pollfd wait{fds[0], POLLIN, 0};
    char c = 0;
    // Collects characters until a newline, end of file, a read error or a minute without data: if
    // Xvfb writes 5 and a newline, displayName becomes :5.
    while (poll(&wait, 1, startLimitMs) == 1 && read(fds[0], &c, 1) == 1 && c != '\n')
        number.append(c);
    close(fds[0]);
    if (number.isEmpty())
        return QStringLiteral("Xvfb did not start (is it installed?)");
    *displayName = ':' + number;
    return {};
}

// With only_if_exists False a missing atom is created, so an absent property simply reads as
// empty.
Atom atom(const char *name)
{
    return XInternAtom(screen().display, name, False);
}

// A property of 32-bit items (windows, atoms, numbers) of a window.
QList<unsigned long> longs(Window on, const char *property, Atom wanted)
{
    Display *d = screen().display;
    QList<unsigned long> result;
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char *data = nullptr;
    // Reads up to 4096 32-bit items of type wanted. Xlib returns format-32 data as an array of C
    // longs, which is why the bytes are read as unsigned long. A missing property, another type or
    // format, or an error from a vanished window all give an empty list.
    if (XGetWindowProperty(d, on, atom(property), 0, 4096, False, wanted, &type, &format, &count, &after, &data)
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

QList<unsigned long> windowList(Window on, const char *property)
{
    return longs(on, property, XA_WINDOW);
}

// openbox is ready once it announces itself on the root window.
QString startOpenbox(const QByteArray &displayName)
{
    Screen &s = screen();
    s.display = XOpenDisplay(displayName.constData());
    if (!s.display)
        return QStringLiteral("cannot connect to Xvfb on ") + QString::fromLatin1(displayName);
    XSetErrorHandler(ignoreError);
    const Window root = DefaultRootWindow(s.display);
    // Listening for root property changes, and syncing before openbox is spawned, means its
    // announcement cannot arrive before this connection listens.
    XSelectInput(s.display, root, PropertyChangeMask);
    XSync(s.display, False);
    s.openbox = spawn({"openbox", "--sm-disable"});
    pollfd wait{ConnectionNumber(s.display), POLLIN, 0};
    // Each pass rereads the property and blocks on the socket only when no event is queued. The
    // drained events are discarded; they serve only as the signal to look again.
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
    // QProcess::execute blocks until xdotool ends; only exit code 0 counts, so a missing program
    // or a crash gives false.
    return QProcess::execute(QStringLiteral("xdotool"), arguments) == 0;
}

} // namespace

QString start()
{
    QByteArray displayName;
    QString failure = startXvfb(&displayName);
    // Registered whatever startXvfb returned.
    std::atexit(endScreen);
    if (!failure.isEmpty())
        return failure;
    // openbox, Qt and every program the test starts take the screen from here.
    qputenv("DISPLAY", displayName);
    failure = startOpenbox(displayName);
    if (!failure.isEmpty())
        return failure;
    // Set only once openbox is ready, so a failed start leaves Qt's platform choice untouched.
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
    // Reads up to 1024 32-bit units, 4096 bytes, of UTF8_STRING. For this format-8 property, count
    // is the byte count. A window without _NET_WM_NAME gives empty text.
    if (XGetWindowProperty(d, window, atom("_NET_WM_NAME"), 0, 1024, False, atom("UTF8_STRING"), &type, &format,
                           &count, &after, &data)
            == Success
        && data)
        text = QString::fromUtf8(reinterpret_cast<const char *>(data), int(count));
    if (data)
        XFree(data);
    return text;
}

qint64 processOf(WindowId window)
{
    const QList<unsigned long> pid = longs(window, "_NET_WM_PID", XA_CARDINAL);
    return pid.isEmpty() ? 0 : qint64(pid.first());
}

WindowId findWindow(const QString &title, qint64 process)
{
    // Qt shows a window's own title followed by the program's display name.
    const QString followed = title + QStringLiteral(" \u2014 ");
    for (WindowId window : windowList(DefaultRootWindow(screen().display), "_NET_CLIENT_LIST")) {
        const QString shown = wmscreen::title(window);
        // The first window in _NET_CLIENT_LIST order matching both process and title wins.
        if (processOf(window) == process && (shown == title || shown.startsWith(followed)))
            return window;
    }
    return 0;
}

QRect openMenu(qint64 process)
{
    Display *d = screen().display;
    Window root = 0, parent = 0;
    Window *children = nullptr;
    unsigned int count = 0;
    QRect found;
    // Override-redirect menus never appear in _NET_CLIENT_LIST, so the root window's children are
    // walked directly. Their x and y are already screen positions; a failed query gives an empty
    // rectangle.
    if (!XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &count))
        return found;
    const Atom popup = atom("_NET_WM_WINDOW_TYPE_POPUP_MENU");
    const Atom dropDown = atom("_NET_WM_WINDOW_TYPE_DROPDOWN_MENU");
    for (unsigned int i = 0; i < count && found.isEmpty(); ++i) {
        XWindowAttributes attributes;
        // Skips windows that are gone, unmapped, managed, or of another process.
        if (!XGetWindowAttributes(d, children[i], &attributes) || attributes.map_state != IsViewable
            || !attributes.override_redirect || processOf(children[i]) != process)
            continue;
        const QList<unsigned long> types = longs(children[i], "_NET_WM_WINDOW_TYPE", XA_ATOM);
        // Only the popup or dropdown menu types qualify, so other override-redirect windows such
        // as tooltips are passed over.
        if (types.contains(popup) || types.contains(dropDown))
            found = QRect(attributes.x, attributes.y, attributes.width, attributes.height);
    }
    if (children)
        XFree(children);
    return found;
}

WindowId windowOf(const QWidget *widget)
{
    // winId makes Qt create the native window if there is none yet.
    return widget ? WindowId(widget->window()->winId()) : 0;
}

QString notOnTopAndFocused(WindowId window)
{
    const QList<WindowId> windows = stacking();
    QStringList why;
    // One reason per failed check, then the window's title in front, e.g. "Form" not on top (top:
    // "Main") no focus (active: "Main"); empty when both hold.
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
    // Checked once more after the wait, so the reason describes the final state, whether the wait
    // succeeded or timed out.
    return notOnTopAndFocused(window);
}

QPoint placed(WindowId window)
{
    Display *d = screen().display;
    int x = 0, y = 0;
    Window child = 0;
    // Translating the window's origin into root coordinates gives its absolute position, including
    // any move the window manager made.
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
    // The centre of the widget's own rectangle in screen coordinates; a null widget gives false
    // without running xdotool.
    return widget && click(widget->mapToGlobal(widget->rect().center()));
}

bool keys(const QStringList &names)
{
    return runXdotool(QStringList{QStringLiteral("key")} + names);
}

} // namespace wmscreen
