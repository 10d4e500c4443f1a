/*
 * Reads the [DbKey] inputs from an ini file and derives the database key from them. read accepts a
 * setting only when KeyText is non-empty, all five CipherText values are exactly 16 hex digits,
 * and Selector parses as a non-negative integer. A missing or malformed value gives nothing.
 */
#include "dbkeysetting.h"
#include "inifile.h"
#include "unitps.h"

#include <QRegularExpression>

namespace {

const QString kSection = QStringLiteral("DbKey");

bool isCipherText(const QString &text)
{
    // The anchors reject shorter, longer or padded values.
    static const QRegularExpression pattern(QStringLiteral("^[0-9A-Fa-f]{16}$"));
    return pattern.match(text).hasMatch();
}

} // namespace

std::optional<DbKeySetting> DbKeySetting::read(const QString &configIniFile)
{
    const IniFile ini(configIniFile);
    DbKeySetting setting;
    setting.keyText = ini.readString(kSection, QStringLiteral("KeyText"), QString());
    if (setting.keyText.isEmpty())
        return std::nullopt;
    for (int i = 1; i <= 5; ++i) {
        const QString text = ini.readString(kSection, QStringLiteral("CipherText%1").arg(i), QString());
        if (!isCipherText(text))
            return std::nullopt;
        setting.cipherTexts.append(text);
    }
    bool ok = false;
    setting.selector = ini.readString(kSection, QStringLiteral("Selector"), QString()).toLongLong(&ok);
    if (!ok || setting.selector < 0)
        return std::nullopt;
    return setting;
}

QString DbKeySetting::deriveKey() const
{
    TencryptionPs pen;
    return pen.gaimi(keyText, cipherTexts, selector);
}
