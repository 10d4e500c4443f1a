#pragma once
#include <QString>
#include <QUrl>

// Where the update and feedback service lives and what the client shares with
// it, read from the program folder's config.ini section [WebService]:
// Endpoint (scheme, host and port), Namespace (the service's XML namespace),
// KeyText (the text mixed into the update key, which the service checks),
// and two values only tests set: CaFile (a further certificate authority to
// trust besides the system's) and TimeoutMs (the transfer time-out).
struct ServiceSettings
{
    QUrl endpoint;
    QString nameSpace;
    QString keyText;
    QString caFile;
    int timeoutMs = 30000;

    // The settings of the program folder's config.ini.
    static ServiceSettings read();
    static ServiceSettings readFrom(const QString &configIni);

    // The endpoint's "/Service.asmx".
    QUrl serviceUrl() const;
};
