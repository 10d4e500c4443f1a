#pragma once
#include <QString>
#include <QUrl>
#include <QVariant>
#include <QWebEngineView>
#include <deque>
#include <memory>
#include <vector>

class CommandPage;

// The embedded web-browser control of every question page.
//
// Callers rely on synchronous script calls: execScript() returns only when the
// script has run and every command address it caused has been handled. Command
// addresses arrive as navigation requests before the script's own completion
// (measured on Qt WebEngine 6.4), so they are queued there and handed to
// commandNavigation() in order: at the latest when the script call ends, or from
// the event loop when the learner caused them by clicking in the page.
//
// No call waits without limit: a page that does not answer within the time set
// in config.ini ([WebPage] scriptTimeoutMs), a page process that ends and a new
// document that starts loading all end the waiting calls as failed calls.
class WebBrowser : public QWebEngineView
{
    Q_OBJECT
public:
    explicit WebBrowser(QWidget *parent = nullptr);
    ~WebBrowser() override;

    // Call before the application object is made: Chromium otherwise drops the
    // navigations of a page that reports many commands in quick succession.
    // The sandbox is left as it is (tests as root turn it off themselves).
    static void prepareProcess();

    // Loads a page: a path relative to the program folder ("css\test.htm") or an
    // absolute file path.
    void navigate(const QString &page);

    // True while a document requested by navigate() is still loading.
    bool isBusy() const;

    // Starts the view on an empty document, which reports nothing (no
    // documentComplete, not busy). For a view in a dialog that is shown modally
    // and loads its page when shown: see the definition. A page asked for before
    // the empty document has loaded is loaded right after it.
    void prepareSurface();

    // Runs the script in the page's main window. False when the script could not
    // be compiled, threw, did not answer in time, or the page went away;
    // lastScriptError() tells why.
    bool execScript(const QString &script);
    QString lastScriptError() const;

    // The value of a global variable of the page (invalid when it is undefined
    // or the page did not answer).
    QVariant pageVariable(const QString &name);

    // How long one call waits for the page when config.ini does not say, in milliseconds.
    static constexpr int defaultScriptTimeout = 5000;

signals:
    // The top-level document has loaded completely (frames inside it do not count).
    void documentComplete(const QUrl &url);
    // The page navigated to a command address; the navigation was cancelled.
    void commandNavigation(const QString &address);
    // The process behind the page ended; the document is gone and must be loaded again.
    void pageProcessEnded();

private:
    struct ScriptWait;

    void onLoadingChanged(const QWebEngineLoadingInfo &info);
    void onSurfaceLoaded();
    void onDocumentReplaced();
    void onRenderProcessTerminated();
    void queueCommand(const QString &address);
    void deliverFromEventLoop();
    void deliverPendingCommands();
    QVariant runAndWait(const QString &script, QString *failure = nullptr);
    void waitForPage(ScriptWait &wait);
    void failWaits(const QString &reason);

    CommandPage *commandPage_ = nullptr;
    bool loading_ = false;
    bool processEnded_ = false;
    bool surfaceLoading_ = false;
    QUrl pageAfterSurface_;
    // The page the program last asked for, and whether a command address the
    // page reported is still being cancelled.
    QUrl requested_;
    bool commandCancelling_ = false;
    int scriptTimeout_ = defaultScriptTimeout;
    int deliveryDepth_ = 0;
    QString lastScriptError_;
    std::deque<QString> pendingCommands_;
    std::vector<std::shared_ptr<ScriptWait>> activeWaits_;
};
