#include "httprio.h"

#include "downlist.h"
#include "httptransfer.h"
#include "serviceerror.h"

#include <QLocale>
#include <QNetworkAccessManager>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace {

const QString soapNamespace = QStringLiteral("http://www.w3.org/2003/05/soap-envelope");

// The description travels escaped inside the reply, where each markup
// character may take several, so the reply may be some times its size.
constexpr qint64 maxReplyBytes = 6 * maxDescriptionChars;

// Reads the reply body: the text of the first element named returnElement
// inside the Body, or the reason of a Fault.
QString resultOf(const QByteArray &body, const QString &returnElement, bool *fault)
{
    QXmlStreamReader reader(body);
    bool inBody = false;
    *fault = false;
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QStringView name = reader.name();
        if (!inBody) {
            inBody = name == QLatin1String("Body");
            continue;
        }
        if (name == QLatin1String("Fault")) {
            *fault = true;
            return reader.readElementText(QXmlStreamReader::IncludeChildElements).simplified();
        }
        if (name == returnElement)
            return reader.readElementText(QXmlStreamReader::IncludeChildElements);
    }
    if (reader.hasError())
        throw ServiceError(QStringLiteral("The service's reply is not valid XML: ") + reader.errorString());
    throw ServiceError(QStringLiteral("The service's reply holds no ") + returnElement + QLatin1Char('.'));
}

} // namespace

THTTPRIO::THTTPRIO(ServiceSettings settings)
    : settings_(std::move(settings))
{
}

QByteArray THTTPRIO::envelope(const QString &operation, const Parameters &parameters) const
{
    QByteArray bytes;
    QXmlStreamWriter writer(&bytes);
    writer.writeStartDocument();
    writer.writeNamespace(soapNamespace, QStringLiteral("soap12"));
    writer.writeStartElement(soapNamespace, QStringLiteral("Envelope"));
    writer.writeStartElement(soapNamespace, QStringLiteral("Body"));
    // The operation declares the service's namespace as its default, so it
    // and its unprefixed parameters are in that namespace.
    writer.writeStartElement(operation);
    writer.writeDefaultNamespace(settings_.nameSpace);
    for (const auto &[name, value] : parameters)
        writer.writeTextElement(name, value);
    writer.writeEndDocument();
    return bytes;
}

QString THTTPRIO::invoke(const QString &operation, const Parameters &parameters, const QString &returnElement,
                         bool *verified) const
{
    const QUrl url = settings_.serviceUrl();
    if (!url.isValid() || url.host().isEmpty())
        throw ServiceError(QStringLiteral("No service address is set."));
    httptransfer::Request request;
    request.url = url;
    request.verb = "POST";
    request.contentType = "application/soap+xml; charset=utf-8; action=\"" + (settings_.nameSpace + operation).toUtf8() + '"';
    request.body = envelope(operation, parameters);
    request.caFile = settings_.caFile;
    request.timeoutMs = settings_.timeoutMs;
    request.maxBodyBytes = maxReplyBytes;
    QNetworkAccessManager manager;
    const httptransfer::Result reply = httptransfer::run(manager, request);
    if (reply.tooLarge)
        throw ServiceError(QStringLiteral("The service's reply is larger than %1 bytes.").arg(maxReplyBytes));
    if (reply.status == 0)
        throw ServiceError(reply.errorText);
    bool fault = false;
    QString text;
    try {
        text = resultOf(reply.body, returnElement, &fault);
    } catch (const ServiceError &) {
        if (!reply.ok())
            throw ServiceError(QStringLiteral("HTTP %1 %2").arg(reply.status).arg(reply.reason));
        throw;
    }
    if (fault)
        throw ServiceError(QStringLiteral("The service reported a fault: ") + text);
    if (!reply.ok())
        throw ServiceError(QStringLiteral("HTTP %1 %2").arg(reply.status).arg(reply.reason));
    if (verified)
        *verified = reply.overVerifiedTls && reply.finalUrl.host() == url.host();
    return text;
}

QString THTTPRIO::NewGetVersionNO(const QString &mod) const
{
    return invoke(QStringLiteral("NewGetVersionNO"), {{QStringLiteral("mod"), mod}},
                  QStringLiteral("NewGetVersionNOResult"), nullptr);
}

QString THTTPRIO::UpdateData(const QString &modelEn, double versionNo, const QString &key, bool *verified) const
{
    const QString version = QLocale::c().toString(versionNo, 'g', QLocale::FloatingPointShortest);
    return invoke(QStringLiteral("UpdateData"),
                  {{QStringLiteral("modelEn"), modelEn}, {QStringLiteral("versionNo"), version}, {QStringLiteral("key"), key}},
                  QStringLiteral("UpdateDataResult"), verified);
}

QString THTTPRIO::AddFeedBack(const QString &SourceId, const QString &UserInfo, const QString &FeedBackContent) const
{
    return invoke(QStringLiteral("AddFeedBack"),
                  {{QStringLiteral("SourceId"), SourceId},
                   {QStringLiteral("UserInfo"), UserInfo},
                   {QStringLiteral("FeedBackContent"), FeedBackContent}},
                  QStringLiteral("getFeedBackResult"), nullptr);
}
