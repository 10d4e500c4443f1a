#include "webbrowser.h"

#include "commandpage.h"
#include "inifile.h"
#include "paths.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QTimer>
#include <QWebEngineLoadingInfo>
#include <algorithm>

namespace {

// Completion values of the wrapper around every script: a script that throws
// ends in the catch block, one that cannot be compiled yields no value at all.
const QString scriptDone = QStringLiteral("\u0001script-done");
const QString scriptFailed = QStringLiteral("\u0001script-failed:");

QString guarded(const QString &script)
{
    return QStringLiteral("try {\n") + script + QStringLiteral("\n;'") + scriptDone
        + QStringLiteral("'} catch (e) { '") + scriptFailed + QStringLiteral("' + e }");
}

// A name as a JavaScript string literal, so that it can only ever name a variable.
QString quotedName(const QString &name)
{
    const QByteArray array = QJsonDocument(QJsonArray{name}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(array.mid(1, array.size() - 2));
}

int configuredScriptTimeout()
{
    const int ms = IniFile(winpath::inProgramFolder(QStringLiteral("config.ini")))
                       .readInteger(QStringLiteral("WebPage"), QStringLiteral("scriptTimeoutMs"),
                                    WebBrowser::defaultScriptTimeout);
    // Waiting without limit is what the setting exists to prevent.
    return ms > 0 ? ms : WebBrowser::defaultScriptTimeout;
}

} // namespace

// One call waiting for the page. It ends once: with the page's answer, or with
// the reason why that answer will not come (a late answer is then dropped).
struct WebBrowser::ScriptWait
{
    QEventLoop loop;
    bool done = false;
    QVariant result;
    QString failure;

    void finish(const QVariant &value)
    {
        if (done)
            return;
        result = value;
        done = true;
        loop.quit();
    }

    void fail(const QString &reason)
    {
        if (done)
            return;
        failure = reason;
        done = true;
        loop.quit();
    }
};

WebBrowser::WebBrowser(QWidget *parent)
    : QWebEngineView(parent)
    , commandPage_(new CommandPage(this))
    , scriptTimeout_(configuredScriptTimeout())
{
    setPage(commandPage_);
    // The programs offer no browser menu: "reload" or "back" would lose a run.
    setContextMenuPolicy(Qt::NoContextMenu);
    connect(commandPage_, &CommandPage::commandAddress, this, &WebBrowser::queueCommand);
    connect(commandPage_, &QWebEnginePage::loadingChanged, this, &WebBrowser::onLoadingChanged);
    connect(commandPage_, &CommandPage::documentReplaced, this, &WebBrowser::onDocumentReplaced);
    connect(commandPage_, &QWebEnginePage::renderProcessTerminated, this,
            &WebBrowser::onRenderProcessTerminated);
}

WebBrowser::~WebBrowser()
{
    // The page outlives this part of the object (it is deleted with the children):
    // nothing it reports while it goes may reach a half-destroyed control.
    commandPage_->disconnect(this);
    failWaits(QStringLiteral("the page was closed"));
}

void WebBrowser::prepareProcess()
{
    // Qt WebEngine in a widget program wants shared GL contexts from the start.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    const QByteArray flag = "--disable-ipc-flooding-protection";
    QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    if (flags.contains(flag))
        return;
    if (!flags.isEmpty())
        flags += ' ';
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags + flag);
}

namespace {

// What a learner sees in place of a page file missing from the program
// folder: the engine's own error page is in English and names no remedy.
QUrl missingPage(const QString &file)
{
    const QString html = QStringLiteral("<html><head><meta charset=\"utf-8\"></head><body><p>找不到页面文件：")
                         + file.toHtmlEscaped() + QStringLiteral("</p><p>请重新安装本软件。</p></body></html>");
    return QUrl(QStringLiteral("data:text/html;charset=utf-8,") + QString::fromLatin1(QUrl::toPercentEncoding(html)));
}

} // namespace

void WebBrowser::navigate(const QString &page)
{
    const QString native = winpath::toNative(page);
    const QString file = QDir::isAbsolutePath(native) ? native : winpath::inProgramFolder(page);
    loading_ = true;
    const QUrl url = QUrl::fromLocalFile(file);
    requested_ = url;
    // A page asked for while the empty document loads would merge into that
    // load, and the only completion reported would be the empty document's.
    if (surfaceLoading_) {
        pageAfterSurface_ = url;
        return;
    }
    load(url);
}

bool WebBrowser::isBusy() const
{
    return loading_;
}

namespace {

const QUrl emptyDocument(QStringLiteral("about:blank"));

} // namespace

// A view makes its drawing surface with its first document. When that happens
// while its window is on screen, the window has to be made anew for the
// surface, and a modal dialog made anew is no longer modal: the window beneath
// it takes the input and the dialog's own buttons stop answering. A view that
// has its first document before the window is shown never causes that.
void WebBrowser::prepareSurface()
{
    surfaceLoading_ = true;
    load(emptyDocument);
}

// The page asked for while the empty document loaded goes on now, as a load of
// its own that reports its own completion.
void WebBrowser::onSurfaceLoaded()
{
    surfaceLoading_ = false;
    if (pageAfterSurface_.isEmpty())
        return;
    const QUrl url = pageAfterSurface_;
    pageAfterSurface_.clear();
    load(url);
}

void WebBrowser::onLoadingChanged(const QWebEngineLoadingInfo &info)
{
    if (info.url() == emptyDocument) {
        if (info.status() != QWebEngineLoadingInfo::LoadStartedStatus)
            onSurfaceLoaded();
        return;
    }
    // A cancelled command address reports a stopped load of its own; it says
    // nothing about the document that stays.
    if (CommandPage::isCommandAddress(info.url())) {
        if (info.status() != QWebEngineLoadingInfo::LoadStartedStatus)
            commandCancelling_ = false;
        return;
    }
    switch (info.status()) {
    case QWebEngineLoadingInfo::LoadStartedStatus:
        loading_ = true;
        break;
    case QWebEngineLoadingInfo::LoadSucceededStatus:
        loading_ = false;
        emit documentComplete(info.url());
        break;
    case QWebEngineLoadingInfo::LoadFailedStatus:
        qWarning("WebBrowser: %s could not be loaded: %s", qPrintable(info.url().toString()),
                 qPrintable(info.errorString()));
        loading_ = false;
        if (info.url().isLocalFile() && !QFileInfo::exists(info.url().toLocalFile()))
            load(missingPage(info.url().toLocalFile()));
        break;
    case QWebEngineLoadingInfo::LoadStoppedStatus:
        // The cancelling of a command address can abort the load of the page
        // the program asked for right after it (from the command's handler):
        // that load is asked for again, once.
        if (commandCancelling_ && info.url() == requested_) {
            commandCancelling_ = false;
            load(requested_);
            break;
        }
        loading_ = false;
        break;
    }
}

bool WebBrowser::execScript(const QString &script)
{
    QPointer<WebBrowser> self(this);
    QString failure;
    const QString outcome = runAndWait(guarded(script), &failure).toString();
    if (!self)
        return false;
    deliverPendingCommands();
    if (!self)
        return false;
    if (outcome == scriptDone) {
        lastScriptError_.clear();
        return true;
    }
    if (!failure.isEmpty())
        lastScriptError_ = failure;
    else if (outcome.startsWith(scriptFailed))
        lastScriptError_ = outcome.mid(scriptFailed.size());
    else
        lastScriptError_ = QStringLiteral("the script could not be run");
    return false;
}

QString WebBrowser::lastScriptError() const
{
    return lastScriptError_;
}

QVariant WebBrowser::pageVariable(const QString &name)
{
    return runAndWait(QStringLiteral("window[") + quotedName(name) + QStringLiteral("]"));
}

QVariant WebBrowser::runAndWait(const QString &script, QString *failure)
{
    auto wait = std::make_shared<ScriptWait>();
    if (processEnded_) {
        // There is no page to ask until a document is loaded again.
        wait->fail(QStringLiteral("the page process has ended"));
    } else {
        activeWaits_.push_back(wait);
        QPointer<WebBrowser> self(this);
        page()->runJavaScript(script, [wait](const QVariant &value) { wait->finish(value); });
        if (!wait->done)
            waitForPage(*wait);
        // Something handled inside the wait may have closed the window that owns us.
        if (self)
            activeWaits_.erase(std::remove(activeWaits_.begin(), activeWaits_.end(), wait), activeWaits_.end());
    }
    if (failure)
        *failure = wait->failure;
    return wait->result;
}

void WebBrowser::waitForPage(ScriptWait &wait)
{
    QTimer limit;
    limit.setSingleShot(true);
    connect(&limit, &QTimer::timeout, [&wait, ms = scriptTimeout_] {
        qWarning("WebBrowser: the page did not answer within %d ms", ms);
        wait.fail(QStringLiteral("the page did not answer within %1 ms").arg(ms));
    });
    limit.start(scriptTimeout_);
    // The answer reaches us through Chromium's work events, which Qt posts. When
    // this wait runs inside the delivery of another posted event, the glib event
    // dispatcher believes the events posted before that delivery began are being
    // handled, and sleeps on them: Chromium, which posts its wake-up only once,
    // then never gets to run, and neither the answer nor anything else comes. A
    // wake-up makes the nested loop look at the posted events again.
    QCoreApplication::eventDispatcher()->wakeUp();
    wait.loop.exec(QEventLoop::ExcludeUserInputEvents);
}

void WebBrowser::failWaits(const QString &reason)
{
    for (const auto &wait : activeWaits_)
        wait->fail(reason);
}

void WebBrowser::onDocumentReplaced()
{
    // The document a waiting call runs in goes away: its answer may never come.
    processEnded_ = false;
    failWaits(QStringLiteral("another document started loading"));
}

void WebBrowser::onRenderProcessTerminated()
{
    // No answer will come from a page process that has gone: release the waiters.
    processEnded_ = true;
    failWaits(QStringLiteral("the page process ended"));
    // Nothing more will come of the empty document's load either.
    if (surfaceLoading_)
        onSurfaceLoaded();
    emit pageProcessEnded();
}

void WebBrowser::queueCommand(const QString &address)
{
    commandCancelling_ = true;
    pendingCommands_.push_back(address);
    QMetaObject::invokeMethod(this, &WebBrowser::deliverFromEventLoop, Qt::QueuedConnection);
}

void WebBrowser::deliverFromEventLoop()
{
    // A handler that waits (for a script, a dialog) runs the event loop; what the
    // learner caused meanwhile is handled after it, by the delivery that called it.
    if (deliveryDepth_ == 0)
        deliverPendingCommands();
}

void WebBrowser::deliverPendingCommands()
{
    // A handler may run scripts (and so deliver further commands) or close the
    // window that owns this control.
    QPointer<WebBrowser> self(this);
    while (self && !pendingCommands_.empty()) {
        const QString address = pendingCommands_.front();
        pendingCommands_.pop_front();
        ++deliveryDepth_;
        emit commandNavigation(address);
        if (self)
            --deliveryDepth_;
    }
}
