#pragma once
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class QLocalServer;
class QLocalSocket;

// Window messages between processes. A top-level window registers under its
// class name and caption; another process finds it by both, whether it is shown
// or hidden, and sends (waiting until the handler has finished) or posts (not
// waiting) a registered message to it. A window whose process has ended is not
// found. Carried over local sockets in the per-user runtime folder.
//
// A window never waits on a peer and holds only a little for each: a few
// dozen connections at a time (more are refused), each closed when it stays
// idle, when it sends what is no message, when it sends more than a few
// messages while the window is held, or when it leaves its answers unread.
// A window's socket name holds its process's id, and a connection counts only
// when the system says that process listens on it: another program cannot
// stand in for a window by taking its name.
namespace winmsg {

// The same identifier for the same name in every process (0xC000..0xFFFF).
unsigned registerWindowMessage(const QString &name);

// The system's close request: a window receiving it, after its handler has
// seen it, is closed from its event loop as if its close box were pressed
// (the registration's parent object is closed when it has a close() slot).
constexpr unsigned WM_CLOSE = 0x0010;

using Handler = std::function<qint64(unsigned msg, qint64 wParam, qint64 lParam)>;

// The registration of one window; it lasts as long as this object.
class Window : public QObject
{
    Q_OBJECT
public:
    Window(const QString &className, const QString &caption, Handler handler, QObject *parent = nullptr);
    ~Window() override;

    bool isListening() const;
    // While held, messages wait unanswered in their connections (a sender's
    // send keeps waiting); release() answers them in order. For a window whose
    // handler cannot work yet (its program is still starting).
    void hold() { held_ = true; }
    void release();
    // The window's handle as passed in wParam: unique on this machine while it lives.
    qint64 handle() const { return handle_; }
    // While the handler runs: the process that sent or posted the message, as
    // the system saw it connect (a sender cannot name another); else 0.
    qint64 senderProcess() const { return senderProcess_; }

private:
    void accept();
    void drain(QLocalSocket *socket);
    void drop(QLocalSocket *socket);
    void keepListening();
    void closeOwner();

    Handler handler_;
    bool held_ = false;
    int connections_ = 0;
    QString path_;
    std::unique_ptr<QLocalServer> server_;
    qint64 handle_ = 0;
    qint64 senderProcess_ = 0;
};

// The address of the window with this class and caption, or an empty text;
// the most recently registered one when several processes have one.
QString findWindow(const QString &className, const QString &caption);
// The same, only among the windows of one process.
QString findWindow(const QString &className, const QString &caption, qint64 processId);

// Returns only when the receiver's handler has finished, or when timeoutMs
// (if not negative) has passed without a reply. False when the window is
// gone, its process ends before replying, or the time ran out.
bool sendMessage(const QString &window, unsigned msg, qint64 wParam, qint64 lParam, qint64 *result = nullptr,
                 int timeoutMs = -1);

// Queues the message for the window and returns at once.
bool postMessage(const QString &window, unsigned msg, qint64 wParam, qint64 lParam);

} // namespace winmsg
