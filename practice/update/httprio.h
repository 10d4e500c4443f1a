#pragma once
#include "servicesettings.h"

#include <QList>
#include <QPair>
#include <QString>

// The client of the update and feedback service: SOAP 1.2, document style,
// posted to the endpoint's "/Service.asmx". Each call runs on the calling
// thread with a network manager of its own, so the update thread and the
// user-interface thread may call at the same time. Every failure throws
// ServiceError.
class THTTPRIO
{
public:
    explicit THTTPRIO(ServiceSettings settings);

    const ServiceSettings &settings() const { return settings_; }

    // The latest version of the subject's question bank, as decimal text.
    QString NewGetVersionNO(const QString &mod) const;
    // The update description; verified tells whether it came over a checked
    // https connection from the configured host.
    QString UpdateData(const QString &modelEn, double versionNo, const QString &key, bool *verified = nullptr) const;
    QString AddFeedBack(const QString &SourceId, const QString &UserInfo, const QString &FeedBackContent) const;

    using Parameters = QList<QPair<QString, QString>>;
    // The request body of one operation.
    QByteArray envelope(const QString &operation, const Parameters &parameters) const;

private:
    QString invoke(const QString &operation, const Parameters &parameters, const QString &returnElement,
                   bool *verified) const;

    ServiceSettings settings_;
};
