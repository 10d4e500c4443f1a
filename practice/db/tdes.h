#pragma once
#include <QString>

// The DES component the key derivation drives: a ciphertext in hexadecimal
// form and a key text in, the plain text out (see mydes.h for the conventions).
class TDES
{
public:
    QString Ciphertext;
    QString Key;

    // DesDecryptHex of Ciphertext with Key.
    QString DeEncrypt() const;
};
