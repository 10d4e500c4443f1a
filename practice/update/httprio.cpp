/*
 * SOAP 1.2 client for the update and feedback service. Each public operation calls invoke, which
 * builds an envelope holding the operation and its parameters in the service namespace. It posts
 * the envelope through httptransfer with the configured CA file, timeout and reply size limit,
 * then reads the reply with resultOf. Transport failures, oversized replies, faults, missing
 * results and HTTP error statuses all become ServiceError exceptions; on success the result
 * element's text is returned.
 */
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

// The reason of a fault (its Reason's Text), read from inside the Fault
// element; the fault's whole text when it gives none.
QString faultReason(QXmlStreamReader &reader)
{
    QString whole;
    // depth starts at 1 because the reader stands inside Fault; reaching Fault's end element ends
    // the loop. Example: Code/Value "Sender" and then Reason/Text "bad" give "bad"; without any
    // Text element the result is "Sender".
    for (int depth = 1; depth > 0 && !reader.atEnd();) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            // Names are matched locally, so a Text element in any namespace is taken.
            if (reader.name() == QLatin1String("Text"))
                return reader.readElementText(QXmlStreamReader::IncludeChildElements).simplified();
            ++depth;
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            break;
        case QXmlStreamReader::Characters:
            whole += reader.text();
            whole += QLatin1Char(' ');
            break;
        default:
            break;
        }
    }
    return whole.simplified();
}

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
            // Start elements before the Body, such as a Header, are skipped. After the Body, the
            // first Fault or returnElement at any depth wins.
            inBody = name == QLatin1String("Body");
            continue;
        }
        if (name == QLatin1String("Fault")) {
            *fault = true;
            return faultReason(reader);
        }
        if (name == returnElement)
            return reader.readElementText(QXmlStreamReader::IncludeChildElements);
    }
    // Reaching the end without a match is either broken XML or a missing element, and each gets
    // its own message.
    if (reader.hasError())
        throw ServiceError(QStringLiteral("服务的回复不是有效的 XML：") + reader.errorString());
    throw ServiceError(QStringLiteral("服务的回复中没有 %1。").arg(returnElement));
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
    // The default namespace is declared on the element just opened, so the operation element and
    // its unprefixed parameters are in the service namespace.
    writer.writeDefaultNamespace(settings_.nameSpace);
    for (const auto &[name, value] : parameters)
        writer.writeTextElement(name, value);
    // Ending the document closes every element still open: the operation, Body and Envelope.
    writer.writeEndDocument();
    return bytes;
}

QString THTTPRIO::invoke(const QString &operation, const Parameters &parameters, const QString &returnElement,
                         bool *verified) const
{
    const QUrl url = settings_.serviceUrl();
    // A URL without a host is treated as no address at all.
    if (!url.isValid() || url.host().isEmpty())
        throw ServiceError(QStringLiteral("没有设置服务地址。"));
    httptransfer::Request request;
    request.url = url;
    request.verb = "POST";
    // The action is the namespace and the operation name joined directly. Example: namespace N and
    // operation UpdateData give action="NUpdateData".
    request.contentType = "application/soap+xml; charset=utf-8; action=\"" + (settings_.nameSpace + operation).toUtf8() + '"';
    request.body = envelope(operation, parameters);
    request.caFile = settings_.caFile;
    request.timeoutMs = settings_.timeoutMs;
    request.maxBodyBytes = maxReplyBytes;
    QNetworkAccessManager manager;
    const httptransfer::Result reply = httptransfer::run(manager, request);
    if (reply.tooLarge)
        throw ServiceError(QStringLiteral("服务的回复超过 %1 字节。").arg(maxReplyBytes));
    // A zero status is reported with the transfer's own error text.
    if (reply.status == 0)
        throw ServiceError(reply.errorText);
    bool fault = false;
    QString text;
    try {
        text = resultOf(reply.body, returnElement, &fault);
    } catch (const ServiceError &) {
        // When the body cannot be read, a non-OK HTTP status gives the message; otherwise the
        // parse error is rethrown.
        if (!reply.ok())
            throw ServiceError(QStringLiteral("服务返回了错误（HTTP %1）。").arg(reply.status));
        throw;
    }
    // The fault check comes before the status check, so a fault's reason wins over the bare HTTP
    // code.
    if (fault)
        throw ServiceError(QStringLiteral("服务报告错误：") + text);
    if (!reply.ok())
        throw ServiceError(QStringLiteral("服务返回了错误（HTTP %1）。").arg(reply.status));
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
    // The C locale keeps a decimal point whatever the user's locale is. The shortest form turns
    // 1.5 into "1.5" and 2.0 into "2".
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
