/*
 * Reads the [WebService] section of a config.ini into ServiceSettings and derives the service
 * address from the endpoint. read() takes the program folder's config.ini, and readFrom() takes
 * any given file.
 */
#include "servicesettings.h"

#include "inifile.h"
#include "paths.h"

namespace {
const QString section = QStringLiteral("WebService");
}

ServiceSettings ServiceSettings::read()
{
    return readFrom(winpath::inProgramFolder(QStringLiteral("config.ini")));
}

ServiceSettings ServiceSettings::readFrom(const QString &configIni)
{
    const IniFile ini(configIni);
    ServiceSettings settings;
    settings.endpoint = QUrl(ini.readString(section, QStringLiteral("Endpoint"), QString()));
    settings.nameSpace = ini.readString(section, QStringLiteral("Namespace"), QString());
    settings.keyText = ini.readString(section, QStringLiteral("KeyText"), QString());
    settings.caFile = ini.readString(section, QStringLiteral("CaFile"), QString());
    // A missing TimeoutMs keeps the 30000 default, and a value of zero or below is replaced by it,
    // so TimeoutMs=0 or -5 both give 30000.
    settings.timeoutMs = ini.readInteger(section, QStringLiteral("TimeoutMs"), settings.timeoutMs);
    if (settings.timeoutMs <= 0)
        settings.timeoutMs = 30000;
    return settings;
}

QUrl ServiceSettings::serviceUrl() const
{
    QUrl url = endpoint;
    url.setPath(QStringLiteral("/Service.asmx"));
    url.setQuery(QString());
    url.setFragment(QString());
    return url;
}
