// A second process for the window-message and mutex tests.
//   peer window <class> <caption> <outfile>   registers a window; on a message it
//        waits 300 ms, then appends "<msg> <wParam> <lParam>\n" to outfile
//   peer mutex <name>                         holds the named mutex until killed
//   peer answer <class> <caption> [held]     registers that window and one of class
//        "<class>-other"; each answers a message with wParam + 1 at once. With
//        "held" the first one is held. At most 256 descriptors, as a small
//        system gives. Prints "ready <its process id>"
//   peer terminate                            asks to terminate and reports what runs after
//   peer post <class> <caption> <wParam>      posts message 0xC001 to that window, then
//        prints "ready <its process id>" and ends
// The peer prints "ready" on its standard output once it is set up.
#include "namedmutex.h"
#include "termination.h"
#include "winmsg.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QFile>
#include <QThread>
#include <cstdio>
#include <sys/resource.h>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 5 && args[1] == QLatin1String("window")) {
        const QString outFile = args[4];
        winmsg::Window window(args[2], args[3], [outFile](unsigned msg, qint64 w, qint64 l) -> qint64 {
            QThread::msleep(300);
            QFile file(outFile);
            file.open(QIODevice::Append);
            file.write(QStringLiteral("%1 %2 %3\n").arg(msg).arg(w).arg(l).toUtf8());
            return 42;
        });
        const unsigned id = winmsg::registerWindowMessage(QStringLiteral("电算化模拟窗口通信"));
        std::printf("%s %u\n", window.isListening() ? "ready" : "failed", id);
        std::fflush(stdout);
        return app.exec();
    }
    if (args.size() == 3 && args[1] == QLatin1String("mutex")) {
        NamedMutex mutex(args[2]);
        std::puts(mutex.isValid() ? "ready" : "failed");
        std::fflush(stdout);
        return app.exec();
    }
    if (args.size() == 5 && args[1] == QLatin1String("post")) {
        const bool posted = winmsg::postMessage(winmsg::findWindow(args[2], args[3]), 0xC001, args[4].toLongLong(), 0);
        std::printf("%s %lld\n", posted ? "ready" : "failed", static_cast<long long>(app.applicationPid()));
        return 0;
    }
    if ((args.size() == 4 || args.size() == 5) && args[1] == QLatin1String("answer")) {
        const rlimit descriptors{256, 256};
        setrlimit(RLIMIT_NOFILE, &descriptors);
        const auto answer = [](unsigned, qint64 w, qint64) -> qint64 { return w + 1; };
        winmsg::Window window(args[2], args[3], answer);
        winmsg::Window other(args[2] + QStringLiteral("-other"), args[3], answer);
        if (args.size() == 5)
            window.hold();
        std::printf("%s %lld\n", window.isListening() && other.isListening() ? "ready" : "failed",
                    static_cast<long long>(app.applicationPid()));
        std::fflush(stdout);
        return app.exec();
    }
    if (args.size() == 2 && args[1] == QLatin1String("terminate")) {
        std::puts("ready");
        auto timedLoop = [] {
            QEventLoop loop;
            QTimer::singleShot(3000, &loop, &QEventLoop::quit);
            QElapsedTimer timer;
            timer.start();
            loop.exec();
            std::printf("%lld\n", static_cast<long long>(timer.elapsed()));
        };
        QTimer::singleShot(0, [&] {
            termination::request();
            std::puts("after request");
            timedLoop(); // running when the request takes effect
            timedLoop(); // started afterwards
        });
        const int rc = app.exec();
        std::puts("main loop ended");
        return rc;
    }
    return 2;
}
