// The key derivation: MD5 key text, selector digits, ciphertext order, and the
// setting in config.ini that holds the stored inputs.
#include "dbkeysetting.h"
#include "mydes.h"
#include "testenv.h"
#include "unitps.h"

#include <QCryptographicHash>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// The upper-case hex MD5 of the UTF-8 bytes is 32 characters long. As a DES key, only its first
// eight characters count.
QString md5Upper(const QString &text)
{
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex().toUpper());
}

// Five ciphertexts whose decryptions are "part0".."part4", stored at the
// positions the selector's small digits name.
QStringList cipherTextsFor(const QString &keyText, const std::array<int, 5> &order)
{
    // order[i] is the slot that receives part i. With {3, 0, 1, 4, 2}, part0 goes to slot 3 and
    // part1 to slot 0.
    QStringList ps(5);
    for (int i = 0; i < 5; ++i)
        ps[order[i]] = DesEncryptHex(QStringLiteral("part%1").arg(i), md5Upper(keyText));
    return ps;
}

void writeFile(const QString &path, const QByteArray &content)
{
    // WriteOnly truncates an existing file. A failing ASSERT returns only from this helper, and
    // the calling test goes on.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

} // namespace

TEST(TencryptionPs, DesKeyIsTheUpperCaseMd5OfTheUtf8KeyText)
{
    TencryptionPs pen;
    // makeDesKey leaves its result in deskey. The same MD5 rule applies to Chinese key text
    // through its UTF-8 bytes.
    pen.makeDesKey(QStringLiteral("abcdef"));
    EXPECT_EQ(pen.deskey, QStringLiteral("E8F0CA1DD39B4AD51671FF0D0F042DC5"));
    pen.makeDesKey(QStringLiteral("会计"));
    EXPECT_EQ(pen.deskey, md5Upper(QStringLiteral("会计")));
}

TEST(TencryptionPs, SelectorDigitsAndTheirOrder)
{
    // The selector is split into ten digits, padded with leading zeros. The order is the first
    // five digits below 5. For 7305186492, the small digits 3, 0, 1, 4, 2 give the order.
    const struct {
        qint64 selector;
        std::array<int, 10> digits;
        std::array<int, 5> order;
    } cases[] = {
        {7305186492, {7, 3, 0, 5, 1, 8, 6, 4, 9, 2}, {3, 0, 1, 4, 2}},
        {5678901234, {5, 6, 7, 8, 9, 0, 1, 2, 3, 4}, {0, 1, 2, 3, 4}},
        // Below 1,000,000,000 the first digit is 0, which is below 5 and counts.
        {987654321, {0, 9, 8, 7, 6, 5, 4, 3, 2, 1}, {0, 4, 3, 2, 1}},
        {5055955559, {5, 0, 5, 5, 9, 5, 5, 5, 5, 9}, {0, 0, 0, 0, 0}},
        // More than five small digits: the first five are used.
        {1234012340, {1, 2, 3, 4, 0, 1, 2, 3, 4, 0}, {1, 2, 3, 4, 0}},
    };
    for (const auto &c : cases) {
        TencryptionPs pen;
        pen.splitSelectorDigits(c.selector);
        EXPECT_EQ(pen.basicarray, c.digits) << c.selector;
        EXPECT_EQ(pen.sortarray, c.order) << c.selector;
    }
}

TEST(TencryptionPs, GaimiJoinsTheDecryptedBlocksInSelectorOrder)
{
    const QString keyText = QStringLiteral("qwerty");
    const std::array<int, 5> order = {3, 0, 1, 4, 2};
    const QStringList ps = cipherTextsFor(keyText, order);
    TencryptionPs pen;
    // The order {3, 0, 1, 4, 2} makes gaimi join the decryptions of ps[3], ps[0], ps[1], ps[4] and
    // ps[2]. By construction these hold part0 to part4 in turn. psarray keeps the ciphertexts.
    EXPECT_EQ(pen.gaimi(keyText, ps, 7305186492), QStringLiteral("part0part1part2part3part4"));
    EXPECT_EQ(pen.psarray[3], ps[3]);
    // Another selector with the same small digits in another order gives another key.
    EXPECT_EQ(pen.gaimi(keyText, ps, 9012345678), QStringLiteral("part1part2part4part0part3"));
    // A wrong key text gives no error, only another key.
    EXPECT_NE(pen.gaimi(QStringLiteral("qwertz"), ps, 7305186492), QStringLiteral("part0part1part2part3part4"));
}

TEST(TencryptionPs, FullBlocksGiveAFortyCharacterKey)
{
    const QString keyText = QStringLiteral("fortyc");
    QStringList ps;
    for (int i = 0; i < 5; ++i)
        ps << DesEncryptHex(QStringLiteral("%1abcdefg").arg(i), md5Upper(keyText));
    TencryptionPs pen;
    // The small digits of 6789012345 are 0, 1, 2, 3, 4, so the parts are joined in their stored
    // order.
    const QString key = pen.gaimi(keyText, ps, 6789012345);
    EXPECT_EQ(key, QStringLiteral("0abcdefg1abcdefg2abcdefg3abcdefg4abcdefg"));
    EXPECT_EQ(key.size(), 40);
}

TEST(DbKeySetting, ReadsTheStoredInputsAndDerivesTheKey)
{
    const QString folder = testenv::makeTempFolder(QStringLiteral("dbkey"));
    const QString ini = folder + QStringLiteral("/config.ini");
    const QStringList ps = cipherTextsFor(QStringLiteral("zxcvbn"), {3, 0, 1, 4, 2});
    writeFile(ini, QStringLiteral("[DbKey]\nKeyText=zxcvbn\nCipherText1=%1\nCipherText2=%2\nCipherText3=%3\n"
                                  "CipherText4=%4\nCipherText5=%5\nSelector=7305186492\n")
                       .arg(ps[0], ps[1], ps[2], ps[3], ps[4]).toUtf8());
    // read parses the [DbKey] section into an optional setting. deriveKey then runs the same
    // derivation as gaimi on the stored inputs.
    const auto setting = DbKeySetting::read(ini);
    ASSERT_TRUE(setting.has_value());
    EXPECT_EQ(setting->selector, 7305186492);
    EXPECT_EQ(setting->deriveKey(), QStringLiteral("part0part1part2part3part4"));
}

TEST(DbKeySetting, MissingOrMalformedValuesGiveNoSetting)
{
    const QString folder = testenv::makeTempFolder(QStringLiteral("dbkey-bad"));
    const QString good = QStringLiteral("KeyText=zxcvbn\nCipherText1=0123456789ABCDEF\nCipherText2=0123456789ABCDEF\n"
                                        "CipherText3=0123456789ABCDEF\nCipherText4=0123456789ABCDEF\n"
                                        "CipherText5=0123456789ABCDEF\nSelector=7305186492\n");
    // Each case differs from the good content by one value: a missing value, a 15-digit
    // ciphertext, a 'G' in a ciphertext, a letter O in the selector, or a negative selector.
    const struct { const char *name; QString content; } cases[] = {
        {"no section", QString()},
        {"no key text", QString(good).replace(QStringLiteral("KeyText=zxcvbn"), QString())},
        {"short ciphertext", QString(good).replace(QStringLiteral("CipherText3=0123456789ABCDEF"),
                                                    QStringLiteral("CipherText3=0123456789ABCDE"))},
        {"non-hex ciphertext", QString(good).replace(QStringLiteral("CipherText5=0123456789ABCDEF"),
                                                      QStringLiteral("CipherText5=0123456789ABCDEG"))},
        {"missing ciphertext", QString(good).replace(QStringLiteral("CipherText4=0123456789ABCDEF\n"), QString())},
        {"selector not a number", QString(good).replace(QStringLiteral("7305186492"), QStringLiteral("73O5186492"))},
        {"negative selector", QString(good).replace(QStringLiteral("7305186492"), QStringLiteral("-7305186492"))},
    };
    for (const auto &c : cases) {
        const QString ini = folder + QStringLiteral("/config.ini");
        writeFile(ini, (QStringLiteral("[DbKey]\n") + c.content).toUtf8());
        // Every case reuses the same file, which writeFile overwrites.
        EXPECT_FALSE(DbKeySetting::read(ini).has_value()) << c.name;
    }
    // The unchanged good content does give a setting, so each case above failed only because of
    // its own change.
    writeFile(folder + QStringLiteral("/config.ini"), (QStringLiteral("[DbKey]\n") + good).toUtf8());
    EXPECT_TRUE(DbKeySetting::read(folder + QStringLiteral("/config.ini")).has_value());
}
