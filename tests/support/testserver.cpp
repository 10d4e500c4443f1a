/*
 * Runs a small HTTP or HTTPS server on the loopback address in a thread of its own, for tests that
 * need a network peer. ServerCore accepts connections, splits the incoming bytes into requests,
 * records each request and answers it with the handler routed to its path, optionally after a
 * delay or one byte at a time. TestServer owns that thread, starts listening before its
 * constructor returns, and passes route and request calls on to the core, whose mutex guards the
 * routes and the recorded requests that both threads touch. makeCertificates calls the openssl
 * command to make a test authority and a server certificate signed by it.
 */
#include "testserver.h"

#include <QFile>
#include <QProcess>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>
#include <QThread>
#include <QTimer>
#include <memory>

namespace testserver {

// The base of the other factories: no headers, and the status line is made from status and reason.
Response Response::text(const QByteArray &body, int status, const QByteArray &reason)
{
    Response response;
    response.status = status;
    response.reason = reason;
    response.body = body;
    return response;
}

Response Response::redirect(const QString &location)
{
    // A 302 with an empty body; the target goes in the Location header.
    Response response = text({}, 302, "Found");
    response.headers.append(qMakePair(QByteArray("Location"), location.toUtf8()));
    return response;
}

Response Response::soapResult(const QString &operation, const QString &returnElement, const QString &text)
{
    // Escaped so the text cannot break the XML: "a<b" is sent as "a&lt;b".
    QString escaped = text.toHtmlEscaped();
    Response response = Response::text(
        (QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>"
                        "<soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body>"
                        "<%1Response xmlns=\"https://tesvora.example/\"><%2>%3</%2></%1Response>"
                        "</soap:Body></soap:Envelope>")
             .arg(operation, returnElement, escaped))
            .toUtf8());
    response.headers.append(qMakePair(QByteArray("Content-Type"), QByteArray("application/soap+xml; charset=utf-8")));
    return response;
}

Response Response::soapFault(const QString &reason)
{
    // A SOAP 1.2 receiver fault, sent with HTTP status 500.
    Response response = Response::text(
        (QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>"
                        "<soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body>"
                        "<soap:Fault><soap:Code><soap:Value>soap:Receiver</soap:Value></soap:Code>"
                        "<soap:Reason><soap:Text xml:lang=\"en\">%1</soap:Text></soap:Reason></soap:Fault>"
                        "</soap:Body></soap:Envelope>")
             .arg(reason.toHtmlEscaped()))
            .toUtf8(),
        500, "Internal Server Error");
    response.headers.append(qMakePair(QByteArray("Content-Type"), QByteArray("application/soap+xml; charset=utf-8")));
    return response;
}

namespace {

bool openssl(const QStringList &arguments, const QString &folder)
{
    QProcess process;
    process.setWorkingDirectory(folder);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral("openssl"), arguments);
    // False when openssl cannot start, runs longer than 60 s, crashes or exits with a nonzero
    // code; its merged output is not read.
    return process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

} // namespace

Certificates makeCertificates(const QString &folder)
{
    QFile extensions(folder + QStringLiteral("/server.ext"));
    if (!extensions.open(QIODevice::WriteOnly))
        return {};
    extensions.write("subjectAltName=IP:127.0.0.1,DNS:localhost\nbasicConstraints=CA:FALSE\n"
                     "keyUsage=digitalSignature,keyEncipherment\nextendedKeyUsage=serverAuth\n");
    extensions.close();
    // The steps run in order, each only after the previous one succeeded: a self-signed authority,
    // then a server key and signing request, then that request signed by the authority with the
    // extensions. Any failure returns an empty Certificates.
    const bool made =
        openssl({"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", "ca.key", "-out", "ca.pem", "-days", "2",
                 "-subj", "/CN=Tesvora Test Authority"},
                folder)
        && openssl({"req", "-newkey", "rsa:2048", "-nodes", "-keyout", "server.key", "-out", "server.csr", "-subj",
                    "/CN=127.0.0.1"},
                   folder)
        && openssl({"x509", "-req", "-in", "server.csr", "-CA", "ca.pem", "-CAkey", "ca.key", "-CAcreateserial",
                    "-out", "server.pem", "-days", "2", "-extfile", "server.ext"},
                   folder);
    if (!made)
        return {};
    return {folder + QStringLiteral("/ca.pem"), folder + QStringLiteral("/server.pem"), folder + QStringLiteral("/server.key")};
}

// Lives in the server's thread.
class ServerCore : public QTcpServer
{
public:
    // A null tls serves plain HTTP. Only the first certificate in certFile is used, and the key is
    // read as RSA; tls_ is set even when the key file cannot be opened.
    ServerCore(const Certificates *tls)
    {
        if (tls) {
            certificate_ = QSslCertificate::fromPath(tls->certFile).value(0);
            QFile keyFile(tls->keyFile);
            if (keyFile.open(QIODevice::ReadOnly))
                key_ = QSslKey(&keyFile, QSsl::Rsa);
            tls_ = true;
        }
    }

    void route(const QString &path, Handler handler)
    {
        QMutexLocker lock(&mutex_);
        routes_[path] = std::move(handler);
    }

    QList<Request> requests() const
    {
        QMutexLocker lock(&mutex_);
        return requests_;
    }

    void clearRequests()
    {
        QMutexLocker lock(&mutex_);
        requests_.clear();
    }

protected:
    // Each connection gets a socket owned by the server; TLS sockets begin the handshake at once.
    // Incoming bytes go to readFrom, and a socket deletes itself once it disconnects.
    void incomingConnection(qintptr descriptor) override
    {
        QTcpSocket *socket = nullptr;
        if (tls_) {
            auto *secure = new QSslSocket(this);
            secure->setSocketDescriptor(descriptor);
            secure->setLocalCertificate(certificate_);
            secure->setPrivateKey(key_);
            // A client that refuses the certificate just goes away.
            connect(secure, &QSslSocket::sslErrors, secure, [secure] { secure->abort(); });
            secure->startServerEncryption();
            socket = secure;
        } else {
            socket = new QTcpSocket(this);
            socket->setSocketDescriptor(descriptor);
        }
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readFrom(socket); });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }

private:
    // Connections stay open for further requests (as HTTP/1.1 clients
    // expect), except after a body without a length, which ends with them.
    void readFrom(QTcpSocket *socket)
    {
        // Bytes not yet parsed are kept on the socket as a dynamic property, so a request split
        // across several reads is joined before it is parsed.
        QByteArray buffer = socket->property("buffer").toByteArray() + socket->readAll();
        while (true) {
            // The loop answers every complete request in the buffer and leaves for later a request
            // whose header or body has not fully arrived.
            const qsizetype headerEnd = buffer.indexOf("\r\n\r\n");
            if (headerEnd < 0)
                break;
            Request request;
            const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
            const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
            request.method = first.value(0);
            // The query is dropped so routes match the path alone: "/a?x=1" is looked up as "/a".
            request.path = QString::fromUtf8(first.value(1).split('?').value(0));
            for (qsizetype i = 1; i < lines.size(); ++i) {
                const qsizetype colon = lines.at(i).indexOf(':');
                if (colon > 0)
                    request.headers[lines.at(i).left(colon).trimmed().toLower()] = lines.at(i).mid(colon + 1).trimmed();
            }
            // Without Content-Length the body is empty. With a header ending at 100 and a length
            // of 20, the buffer must hold at least 124 bytes before the request is answered.
            const qsizetype length = request.headers.value("content-length", "0").toLongLong();
            if (buffer.size() - headerEnd - 4 < length)
                break;
            request.body = buffer.mid(headerEnd + 4, length);
            buffer.remove(0, headerEnd + 4 + length);
            answer(socket, request);
        }
        socket->setProperty("buffer", buffer);
    }

    void answer(QTcpSocket *socket, const Request &request)
    {
        Handler handler;
        {
            QMutexLocker lock(&mutex_);
            requests_.append(request);
            // The handler is taken under the lock, since route may be called from the test thread,
            // but it runs outside it.
            handler = routes_.value(request.path);
        }
        // A path with no route gets a 404 but is still recorded.
        const Response response = handler ? handler(request) : Response::text("not found", 404, "Not Found");
        // The reply is built after delayMs on the server thread; with the socket as context, the
        // reply is dropped if the socket is gone by then.
        QTimer::singleShot(response.delayMs, socket, [socket, response, head = request.method == "HEAD"] {
            QByteArray bytes = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' + response.reason + "\r\n";
            for (const auto &[name, value] : response.headers)
                bytes += name + ": " + value + "\r\n";
            // Without a length the reply says Connection: close and the socket is closed after the
            // body, so the client reads the body until the connection ends.
            if (response.sendLength)
                bytes += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
            if (!response.sendLength)
                bytes += "Connection: close\r\n";
            bytes += "\r\n";
            // A HEAD reply gets the headers only, with the Content-Length of the body it would
            // have had.
            if (!head && response.trickleMs <= 0)
                bytes += response.body;
            socket->write(bytes);
            if (!head && response.trickleMs > 0) {
                trickle(socket, response);
                return;
            }
            if (!response.sendLength)
                socket->disconnectFromHost();
        });
    }

    // Sends the body a byte at a time; the timer goes with the socket when the
    // client gives up.
    static void trickle(QTcpSocket *socket, const Response &response)
    {
        // The timer is a child of the socket and goes with it; the counter is shared by all
        // timeouts. A 5-byte body at 100 ms sends its last byte after about 500 ms and stops on
        // the next tick.
        auto *timer = new QTimer(socket);
        auto sent = std::make_shared<qsizetype>(0);
        QObject::connect(timer, &QTimer::timeout, socket, [socket, timer, sent, response] {
            if (*sent >= response.body.size()) {
                timer->stop();
                if (!response.sendLength)
                    socket->disconnectFromHost();
                return;
            }
            socket->write(response.body.mid((*sent)++, 1));
        });
        timer->start(response.trickleMs);
    }

    bool tls_ = false;
    QSslCertificate certificate_;
    QSslKey key_;
    // Guards routes_ and requests_, the only members used from both the test thread and the server
    // thread.
    mutable QMutex mutex_;
    QMap<QString, Handler> routes_;
    QList<Request> requests_;
};

TestServer::TestServer(const Certificates *tls)
    : thread_(std::make_unique<QThread>()), tls_(tls != nullptr)
{
    // The core is made in the calling thread, then moved; it is deleted once the server thread
    // finishes.
    core_ = new ServerCore(tls);
    core_->moveToThread(thread_.get());
    QObject::connect(thread_.get(), &QThread::finished, core_, &QObject::deleteLater);
    thread_->start();
    // Listening happens in the server thread, and this call blocks until it is done, so port_ is
    // set when the constructor returns.
    QMetaObject::invokeMethod(
        core_, [this] { core_->listen(QHostAddress::LocalHost); port_ = core_->serverPort(); },
        Qt::BlockingQueuedConnection);
}

TestServer::~TestServer()
{
    // Stopping the thread's loop lets the finished connection delete the core; wait blocks until
    // that thread has ended.
    thread_->quit();
    thread_->wait();
}

QUrl TestServer::url(const QString &path) const
{
    return QUrl(QStringLiteral("%1://127.0.0.1:%2%3").arg(tls_ ? QStringLiteral("https") : QStringLiteral("http")).arg(port_).arg(path));
}

void TestServer::route(const QString &path, Handler handler)
{
    // A second route for the same path replaces the first.
    core_->route(path, std::move(handler));
}

QList<Request> TestServer::requests() const
{
    // A copy of the requests recorded so far, in the order they were answered.
    return core_->requests();
}

void TestServer::clearRequests()
{
    core_->clearRequests();
}

} // namespace testserver
