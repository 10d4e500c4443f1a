/*
 * Rebuilds a key from stored inputs: the MD5 of a key text becomes the DES key, and the five
 * ciphertexts are decrypted and joined in the order the selector's digits below 5 give.
 */
#include "unitps.h"
#include "tdes.h"

#include <QCryptographicHash>

void TencryptionPs::makeDesKey(const QString &keyText)
{
    // Upper-case hex of the MD5 of the key text's UTF-8 bytes; each call overwrites deskey.
    deskey = QString::fromLatin1(
        QCryptographicHash::hash(keyText.toUtf8(), QCryptographicHash::Md5).toHex().toUpper());
}

void TencryptionPs::splitSelectorDigits(qint64 selector)
{
    // Reads ten decimal digits from the most significant; 1234509876 gives 1,2,3,4,5,0,9,8,7,6 and
    // so the order 1,2,3,4,0.
    qint64 divisor = 1000000000;
    for (int i = 0; i < 10; ++i) {
        basicarray[i] = static_cast<int>(selector / divisor);
        selector %= divisor;
        divisor /= 10;
    }
    // A selector is meant to have exactly five digits below 5; extra ones are
    // dropped rather than written past the end of the order table.
    sortarray.fill(0);
    std::size_t used = 0;
    for (int digit : basicarray) {
        if (digit >= 0 && digit < 5 && used < sortarray.size())
            sortarray[used++] = digit;
    }
}

void TencryptionPs::setCipherTexts(const QStringList &cipherTexts)
{
    // Missing entries become empty strings, and entries past the fifth are ignored.
    for (std::size_t i = 0; i < psarray.size(); ++i)
        psarray[i] = i < std::size_t(cipherTexts.size()) ? cipherTexts.at(qsizetype(i)) : QString();
}

QString TencryptionPs::gaimi(const QString &str, const QStringList &cipherTexts, qint64 selector)
{
    makeDesKey(str);
    splitSelectorDigits(selector);
    setCipherTexts(cipherTexts);
    TDES des;
    des.Key = deskey;
    QString result;
    for (int index : sortarray) {
        // Unfilled order slots stay 0, so they decrypt the first ciphertext again.
        des.Ciphertext = psarray[std::size_t(index)];
        result += des.DeEncrypt();
    }
    return result;
}
