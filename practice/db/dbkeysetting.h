#pragma once
#include <QString>
#include <QStringList>
#include <optional>

// The stored inputs of the database key live only in the program folder's
// config.ini, section [DbKey]:
//   KeyText     six lower-case Latin letters
//   CipherText1 .. CipherText5   16 hexadecimal digits each (one DES block)
//   Selector    ten decimal digits, exactly five of them below 5
// The program and the question-bank builder derive the key from the same values.
struct DbKeySetting
{
    QString keyText;
    QStringList cipherTexts;
    qint64 selector = 0;

    // The setting read from an ini file; nothing when a value is missing or malformed.
    static std::optional<DbKeySetting> read(const QString &configIniFile);

    // The database key that TencryptionPs derives from these inputs.
    QString deriveKey() const;
};
