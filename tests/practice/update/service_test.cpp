// The web-service client against the local test server: the request's shape
// over https with the test authority, the results of the three operations,
// and every way a call fails.
#include "downlist.h"
#include "httprio.h"
#include "serviceerror.h"
#include "testenv.h"
#include "testserver.h"

#include <QElapsedTimer>
#include <QTcpServer>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

using testserver::Response;
using testserver::TestServer;

namespace {

// The same namespace goes into the settings, the action in the content type and the namespace of
// the operation and parameter elements. The tests compare all three against it.
const QString nameSpace = QStringLiteral("https://tesvora.example/");

testserver::Certificates certificates()
{
    // The static local makes the certificates once per test process, and every test then shares
    // them. An empty caFile means generation failed, which SetUp turns into a failed test.
    static const testserver::Certificates made =
        testserver::makeCertificates(testenv::makeTempFolder(QStringLiteral("service-tls")));
    return made;
}

// With trustTestAuthority false, caFile stays unset, so the client has no reason to accept the
// test server's certificate. The 1500 ms time-out is what the slow-reply case relies on.
ServiceSettings settingsFor(const TestServer &server, bool trustTestAuthority = true)
{
    ServiceSettings settings;
    settings.endpoint = server.url();
    settings.nameSpace = nameSpace;
    settings.keyText = QStringLiteral("Tesvora-Upd-2016!");
    if (trustTestAuthority)
        settings.caFile = certificates().caFile;
    settings.timeoutMs = 1500;
    return settings;
}

// The parameters of the request body's operation element, by name.
QMap<QString, QString> parametersOf(const QByteArray &body, QString *operation, QString *operationNamespace)
{
    QXmlStreamReader reader(body);
    QMap<QString, QString> parameters;
    int depth = 0;
    // Depth counts open elements: Envelope is 1, Body is 2, the operation is 3 and its parameters
    // are 4.
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            ++depth;
            if (depth == 3) {
                *operation = reader.name().toString();
                *operationNamespace = reader.namespaceUri().toString();
            } else if (depth == 4) {
                EXPECT_EQ(reader.namespaceUri().toString(), nameSpace);
                // readElementText reads through the parameter's end element, so no EndElement
                // event arrives for it. Depth is therefore lowered here by hand; without this,
                // every later element would be counted one level too deep.
                parameters[reader.name().toString()] = reader.readElementText();
                --depth;
            }
        } else if (reader.isEndElement()) {
            --depth;
        }
    }
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    return parameters;
}

class ServiceTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_FALSE(certificates().caFile.isEmpty()) << "openssl made no test authority"; }
};

TEST_F(ServiceTest, VersionRequestIsSoap12DocumentStyleOverCheckedHttps)
{
    const auto tls = certificates();
    TestServer server(&tls);
    server.route(QStringLiteral("/Service.asmx"), [](const testserver::Request &) {
        return Response::soapResult(QStringLiteral("NewGetVersionNO"), QStringLiteral("NewGetVersionNOResult"),
                                    QStringLiteral("1.5"));
    });
    const THTTPRIO client(settingsFor(server));
    // The ampersand in "kjcy&7" must be escaped in the body and read back unchanged by
    // parametersOf.
    EXPECT_EQ(client.NewGetVersionNO(QStringLiteral("kjcy&7")), QStringLiteral("1.5"));

    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].path, QStringLiteral("/Service.asmx"));
    // Under SOAP 1.2 the action travels inside the content type, as the namespace followed by the
    // operation name.
    EXPECT_EQ(requests[0].headers.value("content-type"),
              "application/soap+xml; charset=utf-8; action=\"https://tesvora.example/NewGetVersionNO\"");
    QString operation, operationNamespace;
    const auto parameters = parametersOf(requests[0].body, &operation, &operationNamespace);
    EXPECT_EQ(operation, QStringLiteral("NewGetVersionNO"));
    EXPECT_EQ(operationNamespace, nameSpace);
    EXPECT_EQ(parameters, (QMap<QString, QString>{{QStringLiteral("mod"), QStringLiteral("kjcy&7")}}));
}

TEST_F(ServiceTest, UpdateDataSendsItsThreeParametersAndTellsHowTheReplyCame)
{
    const QString description = QStringLiteral("<downList><result>1</result></downList>");
    const auto answer = [&](const testserver::Request &) {
        return Response::soapResult(QStringLiteral("UpdateData"), QStringLiteral("UpdateDataResult"), description);
    };
    const auto tls = certificates();
    TestServer secure(&tls);
    secure.route(QStringLiteral("/Service.asmx"), answer);
    // The out parameter reports whether the reply came over a checked TLS connection: true against
    // the TLS server here, false against the plain server below.
    bool verified = false;
    EXPECT_EQ(THTTPRIO(settingsFor(secure)).UpdateData(QStringLiteral("kjcy"), 1.1, QStringLiteral("ABC"), &verified),
              description);
    EXPECT_TRUE(verified);
    const auto request = secure.requests().value(0);
    EXPECT_EQ(request.headers.value("content-type"),
              "application/soap+xml; charset=utf-8; action=\"https://tesvora.example/UpdateData\"");
    QString operation, operationNamespace;
    EXPECT_EQ(parametersOf(request.body, &operation, &operationNamespace),
              (QMap<QString, QString>{{QStringLiteral("modelEn"), QStringLiteral("kjcy")},
                                      {QStringLiteral("versionNo"), QStringLiteral("1.1")},
                                      {QStringLiteral("key"), QStringLiteral("ABC")}}));

    TestServer plain;
    plain.route(QStringLiteral("/Service.asmx"), answer);
    // Set to true first so the false that follows proves UpdateData wrote it.
    verified = true;
    EXPECT_EQ(THTTPRIO(settingsFor(plain)).UpdateData(QStringLiteral("kjcy"), 1, QStringLiteral("ABC"), &verified),
              description);
    EXPECT_FALSE(verified);
}

TEST_F(ServiceTest, FeedbackCarriesItsFieldsAndReadsItsOwnResultElement)
{
    const auto tls = certificates();
    TestServer server(&tls);
    server.route(QStringLiteral("/Service.asmx"), [](const testserver::Request &) {
        // The reply's result element is getFeedBackResult, not AddFeedBackResult, and the client
        // still finds the result there.
        return Response::soapResult(QStringLiteral("AddFeedBack"), QStringLiteral("getFeedBackResult"),
                                    QStringLiteral("ok"));
    });
    // A leading space, a full-width colon, quotes and XML special characters must all reach the
    // server unchanged.
    const QString user = QStringLiteral(" 姓名：张三 <&> \"x\"");
    EXPECT_EQ(THTTPRIO(settingsFor(server)).AddFeedBack(QStringLiteral("1"), user, QStringLiteral("内容")),
              QStringLiteral("ok"));
    QString operation, operationNamespace;
    EXPECT_EQ(parametersOf(server.requests().value(0).body, &operation, &operationNamespace),
              (QMap<QString, QString>{{QStringLiteral("SourceId"), QStringLiteral("1")},
                                      {QStringLiteral("UserInfo"), user},
                                      {QStringLiteral("FeedBackContent"), QStringLiteral("内容")}}));
}

TEST_F(ServiceTest, EveryKindOfFailureThrows)
{
    const auto tls = certificates();
    // Where message is empty, startsWith always succeeds, so for those cases only the throw and
    // the elapsed time are checked.
    const struct
    {
        const char *what;
        Response response;
        bool trusted;
        // How the program's own message begins, where the failure is told
        // in the program's words rather than Qt's.
        QString message;
    } cases[] = {
        {"fault", Response::soapFault(QStringLiteral("no such subject")), true,
         QStringLiteral("服务报告错误：no such subject")},
        {"HTTP 500", Response::text("oops", 500, "Internal Server Error"), true,
         QStringLiteral("服务返回了错误（HTTP 500）。")},
        {"HTTP 404", Response::text("gone", 404, "Not Found"), true, QStringLiteral("服务返回了错误（HTTP 404）。")},
        {"malformed XML", Response::text("<soap:Envelope><soap:Body><NewGetVersionNOResult>1.5"), true,
         QStringLiteral("服务的回复不是有效的 XML：")},
        {"no result element", Response::soapResult(QStringLiteral("X"), QStringLiteral("Other"), QStringLiteral("1.5")), true,
         QStringLiteral("服务的回复中没有 NewGetVersionNOResult。")},
        {"untrusted certificate",
         Response::soapResult(QStringLiteral("NewGetVersionNO"), QStringLiteral("NewGetVersionNOResult"), QStringLiteral("1.5")),
         false, QString()},
        {"time-out", [] {
             Response slow = Response::soapResult(QStringLiteral("NewGetVersionNO"), QStringLiteral("NewGetVersionNOResult"),
                                                  QStringLiteral("1.5"));
             // A 3000 ms delay against the 1500 ms time-out. The 2800 ms bound below shows the
             // client gave up on its own clock rather than waiting for the reply.
             slow.delayMs = 3000;
             return slow;
         }(), true, QString()},
    };
    for (const auto &c : cases) {
        TestServer server(&tls);
        // Capturing c by reference is fine because server is destroyed at the end of each pass,
        // before c changes.
        server.route(QStringLiteral("/Service.asmx"), [&](const testserver::Request &) { return c.response; });
        QElapsedTimer clock;
        clock.start();
        bool thrown = false;
        QString message;
        try {
            THTTPRIO(settingsFor(server, c.trusted)).NewGetVersionNO(QStringLiteral("kjcy"));
        } catch (const ServiceError &error) {
            thrown = true;
            message = error.message();
        }
        EXPECT_TRUE(thrown) << c.what;
        EXPECT_TRUE(message.startsWith(c.message)) << c.what << ": " << message.toStdString();
        // Every failure, and not only the time-out, must arrive well before the slow reply would
        // have.
        EXPECT_LT(clock.elapsed(), 2800) << c.what;
    }
}

// A reply larger than the reader takes is refused while it arrives, whether
// the server announces its length or not.
TEST_F(ServiceTest, AnOversizedReplyIsRefused)
{
    const auto tls = certificates();
    Response huge = Response::soapResult(QStringLiteral("UpdateData"), QStringLiteral("UpdateDataResult"), QStringLiteral("@"));
    const qsizetype at = huge.body.indexOf('@');
    // Swaps the single "@" placeholder in the result for 6 × maxDescriptionChars bytes of 'x',
    // keeping the envelope around it well formed.
    huge.body = huge.body.left(at) + QByteArray(6 * maxDescriptionChars, 'x') + huge.body.mid(at + 1);
    for (const bool announced : {true, false}) {
        // With announced true the server declares the body length up front. With false the client
        // learns the size only as data arrives, so both paths must refuse it.
        huge.sendLength = announced;
        TestServer server(&tls);
        server.route(QStringLiteral("/Service.asmx"), [&](const testserver::Request &) { return huge; });
        ServiceSettings settings = settingsFor(server);
        // A time-out this long means only the size limit can cause the throw within the test.
        settings.timeoutMs = 20000; // only the size may end the call
        EXPECT_THROW(THTTPRIO(settings).UpdateData(QStringLiteral("kjcy"), 1, QStringLiteral("ABC")), ServiceError)
            << announced;
    }
}

TEST_F(ServiceTest, RefusedConnectionAndMissingAddressThrow)
{
    quint16 closedPort = 0;
    {
        // Binding to port 0 gets a free port. When probe goes out of scope its socket closes,
        // leaving a port on which nothing listens, so the connection is refused.
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost);
        closedPort = probe.serverPort();
    }
    ServiceSettings settings;
    settings.endpoint = QUrl(QStringLiteral("https://127.0.0.1:%1").arg(closedPort));
    settings.nameSpace = nameSpace;
    EXPECT_THROW(THTTPRIO(settings).NewGetVersionNO(QStringLiteral("kjcy")), ServiceError);
    // Default settings carry no endpoint, and the call still fails with ServiceError rather than
    // some other error.
    EXPECT_THROW(THTTPRIO(ServiceSettings{}).NewGetVersionNO(QStringLiteral("kjcy")), ServiceError);
}

} // namespace
