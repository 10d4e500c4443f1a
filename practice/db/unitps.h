#pragma once
#include <QString>
#include <QStringList>
#include <array>

// Derives the database key from the stored inputs (a key text, five DES
// ciphertexts and a ten-digit selector): the ciphertexts are decrypted with a
// key made from the MD5 of the key text and joined in the order the selector's
// small digits give. The key itself is never stored.
class TencryptionPs
{
public:
    QString gaimi(const QString &str, const QStringList &psarray, qint64 selector);

    QString deskey;
    std::array<int, 10> basicarray{};
    std::array<int, 5> sortarray{};
    std::array<QString, 5> psarray;

    void makeDesKey(const QString &keyText);
    void splitSelectorDigits(qint64 selector);
    void setCipherTexts(const QStringList &cipherTexts);
};
