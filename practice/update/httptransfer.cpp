#include "httptransfer.h"

#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QThread>
#include <QTimer>
#include <memory>

namespace httptransfer {
namespace {

QSslConfiguration sslConfiguration(const QString &caFile)
{
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setPeerVerifyMode(QSslSocket::VerifyPeer);
    if (!caFile.isEmpty())
        configuration.addCaCertificates(QSslCertificate::fromPath(caFile, QSsl::Pem));
    return configuration;
}

QNetworkRequest networkRequest(const Request &request)
{
    QNetworkRequest network(request.url);
    network.setTransferTimeout(request.timeoutMs);
    if (request.url.scheme() == QLatin1String("https"))
        network.setSslConfiguration(sslConfiguration(request.caFile));
    if (request.followRedirects) {
        network.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
        network.setMaximumRedirectsAllowed(5);
    } else {
        network.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    }
    if (!request.contentType.isEmpty())
        network.setHeader(QNetworkRequest::ContentTypeHeader, request.contentType);
    return network;
}

// Waits for the reply; false when the overall limit ended it first.
bool waitFor(QNetworkReply *reply, int overallTimeoutMs)
{
    QEventLoop loop;
    bool timedOut = false;
    // The transfer time-out only notices silence; a server that sends a byte
    // now and then is stopped by the overall limit.
    QTimer overall;
    overall.setSingleShot(true);
    QObject::connect(&overall, &QTimer::timeout, reply, [reply, &timedOut] {
        timedOut = true;
        reply->abort();
    });
    if (overallTimeoutMs > 0)
        overall.start(overallTimeoutMs);
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // A worker thread asked to stop (the program is closing) gives up its call.
    QTimer stopCheck;
    QObject::connect(&stopCheck, &QTimer::timeout, reply, [reply] {
        if (QThread::currentThread()->isInterruptionRequested())
            reply->abort();
    });
    stopCheck.start(50);
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    return !timedOut;
}

// HEAD and GET go through their own calls: a custom "HEAD" would make the
// client wait for a body that never comes.
QNetworkReply *send(QNetworkAccessManager &manager, const Request &request)
{
    const QNetworkRequest network = networkRequest(request);
    if (request.verb == "HEAD")
        return manager.head(network);
    if (request.verb == "GET")
        return manager.get(network);
    return manager.sendCustomRequest(network, request.verb, request.body);
}

} // namespace

Result run(QNetworkAccessManager &manager, const Request &request, QIODevice *sink,
           const std::function<void(qint64)> &progress)
{
    std::unique_ptr<QNetworkReply> reply(send(manager, request));
    QByteArray collected;
    qint64 received = 0;
    bool tooLarge = false;
    const auto take = [&] {
        if (!reply->isOpen() || tooLarge)
            return;
        const QByteArray piece = reply->readAll();
        if (piece.isEmpty())
            return;
        if (request.maxBodyBytes >= 0 && received + piece.size() > request.maxBodyBytes) {
            tooLarge = true;
            reply->abort();
            return;
        }
        received += piece.size();
        if (sink)
            sink->write(piece);
        else
            collected += piece;
        if (progress)
            progress(received);
    };
    QObject::connect(reply.get(), &QNetworkReply::readyRead, reply.get(), take);
    // A body announced longer than allowed is not even started.
    QObject::connect(reply.get(), &QNetworkReply::metaDataChanged, reply.get(), [&] {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (request.maxBodyBytes >= 0 && length.isValid() && length.toLongLong() > request.maxBodyBytes
            && request.verb != "HEAD") {
            tooLarge = true;
            reply->abort();
        }
    });
    const bool inTime = waitFor(reply.get(), request.overallTimeoutMs);
    take();

    Result result;
    result.tooLarge = tooLarge;
    result.overallTimedOut = !inTime;
    result.body = collected;
    result.error = reply->error();
    result.errorText = reply->errorString();
    result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    result.reason = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
    const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
    result.contentLength = length.isValid() ? length.toLongLong() : -1;
    result.finalUrl = reply->url();
    // Certificate errors are never ignored, so an https reply with a status
    // came over a verified connection.
    result.overVerifiedTls = result.finalUrl.scheme() == QLatin1String("https") && result.status > 0;
    return result;
}

} // namespace httptransfer
