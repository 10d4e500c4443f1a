/*
 * Gives TDES its decryption by passing its two fields to DesDecryptHex.
 */
#include "tdes.h"
#include "mydes.h"

QString TDES::DeEncrypt() const
{
    return DesDecryptHex(Ciphertext, Key);
}
