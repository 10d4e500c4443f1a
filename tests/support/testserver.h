#pragma once
#include <QByteArray>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QPair>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>

class QThread;

// A small HTTP and HTTPS server for tests, listening on 127.0.0.1 in a thread
// of its own, so that the code under test may wait for it synchronously. Each
// path is answered by a handler; every request is recorded.
namespace testserver {

struct Request
{
    QByteArray method;
    QString path;
    QMap<QByteArray, QByteArray> headers; // names in lower case
    QByteArray body;
};

struct Response
{
    int status = 200;
    QByteArray reason = "OK";
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;
    bool sendLength = true; // false: no Content-Length, the body ends with the connection
    int delayMs = 0;        // wait before answering
    int trickleMs = 0;      // > 0: the body goes out one byte at a time, this long apart

    static Response text(const QByteArray &body, int status = 200, const QByteArray &reason = "OK");
    static Response redirect(const QString &location);
    // A SOAP 1.2 reply whose operation response holds returnElement with text.
    static Response soapResult(const QString &operation, const QString &returnElement, const QString &text);
    static Response soapFault(const QString &reason);
};

using Handler = std::function<Response(const Request &)>;

// Files made by the openssl command: a certificate authority and a server
// certificate for 127.0.0.1 and localhost signed by it.
struct Certificates
{
    QString caFile;
    QString certFile;
    QString keyFile;
};

// Makes a fresh authority and server certificate in folder; empty texts on failure.
Certificates makeCertificates(const QString &folder);

class ServerCore;

class TestServer
{
public:
    // With certificates the server speaks https only.
    explicit TestServer(const Certificates *tls = nullptr);
    ~TestServer();
    TestServer(const TestServer &) = delete;
    TestServer &operator=(const TestServer &) = delete;

    quint16 port() const { return port_; }
    // "http://127.0.0.1:port" or "https://127.0.0.1:port".
    QUrl url(const QString &path = {}) const;

    // Answers requests whose path (without the query) equals path; other paths get 404.
    void route(const QString &path, Handler handler);

    QList<Request> requests() const;
    void clearRequests();

private:
    std::unique_ptr<QThread> thread_;
    ServerCore *core_ = nullptr;
    quint16 port_ = 0;
    bool tls_ = false;
};

} // namespace testserver
