#pragma once
#include <QByteArray>
#include <QNetworkReply>
#include <QString>
#include <QUrl>
#include <functional>

class QIODevice;
class QNetworkAccessManager;

// One HTTP exchange, waited for in a local event loop that leaves out user
// input (timers and messages between processes go on), with the settings
// every call of the program shares: certificates checked against the
// system's authorities plus an optional extra one, a transfer time-out,
// redirects followed at most five times and never from https to http.
// In a worker thread the wait also ends when the thread is asked to stop.
namespace httptransfer {

struct Request
{
    QUrl url;
    QByteArray verb = "GET";
    QByteArray contentType;
    QByteArray body;
    QString caFile;
    int timeoutMs = 30000;          // the longest wait without a byte arriving
    int overallTimeoutMs = 0;       // the longest the whole exchange may take; 0: no limit
    qint64 maxBodyBytes = -1;       // a longer body is refused; -1: no limit
    bool followRedirects = false;
};

struct Result
{
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    QString errorText;
    int status = 0;
    QString reason;
    qint64 contentLength = -1; // -1 when the server sent none
    QByteArray body;           // empty when a sink took the bytes
    QUrl finalUrl;
    bool overVerifiedTls = false;
    bool tooLarge = false;          // the body went past maxBodyBytes and was cut off
    bool overallTimedOut = false;   // the exchange took longer than overallTimeoutMs

    // A whole reply arrived within the limits and its status is below 400.
    bool ok() const
    {
        return error == QNetworkReply::NoError && !tooLarge && !overallTimedOut && status > 0 && status < 400;
    }
};

// Bytes of the body go to sink when one is given (else into Result::body);
// progress gets the bytes received so far.
Result run(QNetworkAccessManager &manager, const Request &request, QIODevice *sink = nullptr,
           const std::function<void(qint64)> &progress = {});

} // namespace httptransfer
