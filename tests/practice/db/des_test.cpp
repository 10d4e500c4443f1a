// The DES unit: the block cipher against published known answers, and the
// unit's own text and hexadecimal conventions.
#include "mydes.h"
#include "tdes.h"

#include <QCryptographicHash>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// Turns 16 hex digits into an eight-byte DES block, for example "0123456789ABCDEF" into 01 23 45
// 67 89 AB CD EF.
DesBlock blockOf(const char *hex)
{
    const QByteArray bytes = QByteArray::fromHex(hex);
    DesBlock block{};
    for (int i = 0; i < 8; ++i)
        block[i] = static_cast<std::uint8_t>(bytes.at(i));
    return block;
}

// Each byte becomes the character with the same code, so the text functions see exactly the
// vector's bytes.
QString bytesAsText(const char *hex)
{
    return QString::fromLatin1(QByteArray::fromHex(hex));
}

// The key, plaintext and ciphertext of one known answer, each as 16 hex digits.
struct BlockCase
{
    const char *key;
    const char *plain;
    const char *cipher;
};

// FIPS PUB 46-3's worked example, the FIPS 81 ECB example and entries of the
// NIST SP 800-17 validation tables (variable plaintext, variable key,
// permutation operation, substitution table).
const BlockCase kBlockCases[] = {
    {"133457799BBCDFF1", "0123456789ABCDEF", "85E813540F0AB405"},
    {"0123456789ABCDEF", "4E6F772069732074", "3FA40E8A984D4815"},
    {"0101010101010101", "8000000000000000", "95F8A5E5DD31D900"},
    {"0101010101010101", "4000000000000000", "DD7F121CA5015619"},
    {"8001010101010101", "0000000000000000", "95A8D72813DAA94D"},
    {"1046913489980131", "0000000000000000", "88D55E54F54C97B4"},
    {"7CA110454A1A6E57", "01A1D6D039776742", "690F5B0D9A26939B"},
};

} // namespace

TEST(DesBlock, KnownAnswersEncryptAndDecrypt)
{
    for (const BlockCase &c : kBlockCases) {
        SCOPED_TRACE(c.key);
        // DesMakeSubKeys sets the key schedule that later DesCryptBlock calls use, so it must come
        // before each key's blocks. The second argument of DesCryptBlock is true to encrypt and
        // false to decrypt.
        DesMakeSubKeys(blockOf(c.key));
        EXPECT_EQ(DesCryptBlock(blockOf(c.plain), true), blockOf(c.cipher));
        EXPECT_EQ(DesCryptBlock(blockOf(c.cipher), false), blockOf(c.plain));
    }
}

TEST(DesBlock, ParityBitsOfTheKeyAreIgnored)
{
    // The two keys differ only in the lowest bit of each byte, which is the DES parity bit. Both
    // therefore give the same key schedule and the same ciphertext.
    DesMakeSubKeys(blockOf("0000000000000000"));
    const DesBlock withoutParity = DesCryptBlock(blockOf("0123456789ABCDEF"), true);
    DesMakeSubKeys(blockOf("0101010101010101"));
    EXPECT_EQ(DesCryptBlock(blockOf("0123456789ABCDEF"), true), withoutParity);
}

TEST(DesText, HexFormOfKnownAnswers)
{
    // Characters are bytes: the key and text below are the vectors' bytes.
    EXPECT_EQ(DesEncryptHex(bytesAsText("4E6F772069732074"), bytesAsText("0123456789ABCDEF")),
              QStringLiteral("3FA40E8A984D4815"));
    // Decryption takes hex and returns one character per byte, here the vector's plaintext bytes.
    EXPECT_EQ(DesDecryptHex(QStringLiteral("85E813540F0AB405"), bytesAsText("133457799BBCDFF1")),
              bytesAsText("0123456789ABCDEF"));
    // Lower-case digits are read too; the output is upper case with leading zeros.
    EXPECT_EQ(DesDecryptHex(QStringLiteral("3fa40e8a984d4815"), bytesAsText("0123456789ABCDEF")),
              QStringLiteral("Now is t"));
}

TEST(DesText, ShortTextIsPaddedWithNulBeforeEncryption)
{
    const QString key = QStringLiteral("k3y");
    // "abc" is padded with five NULs to one block. The first block of "abc", five NULs and "x" is
    // therefore the same, and the trailing "x" only adds a second block.
    EXPECT_EQ(DesEncryptHex(QStringLiteral("abc"), key),
              DesEncryptHex(QStringLiteral("abc") + QString(5, QChar(u'\0')) + QStringLiteral("x"), key).left(16));
    // Three or eight characters give one block (16 hex digits), nine give two (32), and empty text
    // gives an empty result.
    EXPECT_EQ(DesEncryptHex(QStringLiteral("abc"), key).size(), 16);
    EXPECT_EQ(DesEncryptHex(QStringLiteral("abcdefgh"), key).size(), 16);
    EXPECT_EQ(DesEncryptHex(QStringLiteral("abcdefghi"), key).size(), 32);
    EXPECT_TRUE(DesEncryptHex(QString(), key).isEmpty());
}

TEST(DesText, RoundTripsOfOneToSeventeenCharacters)
{
    // The characters include quotes, ';', 0x01 and 0xFF. The keys include a one-character key and
    // an empty key, which is all NUL padding.
    const QString alphabet = QStringLiteral("Az9 ~'\";-") + QChar(0x01) + QChar(0xFF) + QStringLiteral("xyz0123");
    for (const QString &key : {QStringLiteral("A1B2C3D4"), QStringLiteral("k"), QString()}) {
        for (int length = 1; length <= 17; ++length) {
            const QString text = alphabet.left(length);
            SCOPED_TRACE(QStringLiteral("key '%1' length %2").arg(key).arg(length).toStdString());
            const QString hex = DesEncryptHex(text, key);
            // The hex length is 16 digits per started block of eight characters. For example,
            // length 9 gives (9 + 7) / 8 = 2 blocks, so 32 digits.
            EXPECT_EQ(hex.size(), ((length + 7) / 8) * 16);
            // The round trip returns the text exactly, so decryption drops the NUL padding it
            // added. DesEncryptText and DesDecryptText round-trip the same way.
            EXPECT_EQ(DesDecryptHex(hex, key), text);
            EXPECT_EQ(DesDecryptText(DesEncryptText(text, key), key), text);
        }
    }
}

TEST(DesText, NulInsideTheTextSurvivesButATrailingOneIsRefused)
{
    const QString inner = QStringLiteral("a") + QChar(u'\0') + QStringLiteral("b");
    // An inner NUL is kept, because only the NULs at the end are removed as padding.
    EXPECT_EQ(DesDecryptHex(DesEncryptHex(inner, QStringLiteral("key")), QStringLiteral("key")), inner);
    try {
        // A trailing NUL would be taken for padding and lost, so DesEncryptText refuses it with
        // invalid_argument.
        DesEncryptText(QStringLiteral("ab") + QChar(u'\0'), QStringLiteral("key"));
        FAIL() << "a trailing NUL was accepted";
    } catch (const std::invalid_argument &error) {
        EXPECT_STREQ(error.what(), "Error: the last char is NULL char.");
    }
}

TEST(DesText, OddHexDigitIsIgnored)
{
    const QString key = QStringLiteral("oddkey");
    // Nine characters give two blocks, that is 32 hex digits. A single surplus digit after them is
    // dropped, whatever its value.
    const QString hex = DesEncryptHex(QStringLiteral("ninechars"), key);
    for (const char *extra : {"0", "F", "a"})
        EXPECT_EQ(DesDecryptHex(hex + QLatin1String(extra), key), QStringLiteral("ninechars")) << extra;
    // A single surplus digit after one block leaves a rest shorter than a block.
    EXPECT_EQ(DesDecryptHex(hex.left(17), key), DesDecryptHex(hex.left(16), key));
}

TEST(DesText, ShortCipherTextDecryptsToNothing)
{
    // 14 hex digits are seven bytes, which is less than a block, so nothing is decrypted. Seven
    // characters of DesDecryptText fall short in the same way.
    EXPECT_TRUE(DesDecryptHex(QStringLiteral("0123456789ABCD"), QStringLiteral("key")).isEmpty());
    EXPECT_TRUE(DesDecryptText(QStringLiteral("1234567"), QStringLiteral("key")).isEmpty());
}

TEST(DesText, NonHexDigitIsAnError)
{
    // Each bad string is followed by 14 zeros, which makes a full block, so only the bad character
    // can be the cause of the error.
    for (const char *bad : {"0G", "12 4", "zz", "0x"}) {
        try {
            DesDecryptHex(QLatin1String(bad) + QStringLiteral("00000000000000"), QStringLiteral("key"));
            ADD_FAILURE() << bad << " was accepted";
        } catch (const std::invalid_argument &error) {
            EXPECT_STREQ(error.what(), "Error: not a Hex String") << bad;
        }
    }
    // DesHexToText gives the number the hex digits stand for and reads both letter cases.
    EXPECT_EQ(DesHexToText(QStringLiteral("fF")), 255u);
    EXPECT_EQ(DesHexToText(QStringLiteral("0A1b")), 0x0A1Bu);
}

TEST(DesText, KeyLongerThanEightCharactersActsAsItsFirstEight)
{
    // Only the first eight characters of a key are used: a longer key encrypts and decrypts
    // exactly as its first eight characters do.
    const struct { const char *longKey; const char *first8; } cases[] = {
        {"ABCDEFGHIJ", "ABCDEFGH"},
        {"9A0C2F47D1E5B3A8C6F0", "9A0C2F47"},
        {"12345678x", "12345678"},
    };
    for (const auto &c : cases) {
        // The 17 characters make three blocks, so all three are encrypted with the shortened key.
        const QString text = QStringLiteral("seventeen chars!!");
        EXPECT_EQ(DesEncryptHex(text, QLatin1String(c.longKey)), DesEncryptHex(text, QLatin1String(c.first8)))
            << c.longKey;
        EXPECT_EQ(DesDecryptHex(DesEncryptHex(text, QLatin1String(c.first8)), QLatin1String(c.longKey)), text);
    }
    // A short key is padded with NUL, so the explicit NULs make no difference.
    EXPECT_EQ(DesEncryptHex(QStringLiteral("text"), QStringLiteral("ab")),
              DesEncryptHex(QStringLiteral("text"), QStringLiteral("ab") + QString(6, QChar(u'\0'))));
}

TEST(DesText, CharactersCountByTheirLowByte)
{
    const QString key = QStringLiteral("lowbyte");
    // The high byte 0x4E is dropped, so this string encrypts exactly as "Abc".
    const QString wide = QString(QChar(0x4E41)) + QStringLiteral("bc");      // low byte 0x41 'A'
    EXPECT_EQ(DesEncryptHex(wide, key), DesEncryptHex(QStringLiteral("Abc"), key));
}

TEST(TDESComponent, DeEncryptDecryptsTheHexCiphertextWithTheKey)
{
    // TDES takes its key and hex ciphertext as fields and returns the plaintext from DeEncrypt.
    // This is the same vector as the hex known-answer test.
    TDES des;
    des.Key = bytesAsText("0123456789ABCDEF");
    des.Ciphertext = QStringLiteral("3FA40E8A984D4815");
    EXPECT_EQ(des.DeEncrypt(), QStringLiteral("Now is t"));
}
