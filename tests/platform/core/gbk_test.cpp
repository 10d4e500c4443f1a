#include "testenv.h"
#include "gbk.h"

#include <gtest/gtest.h>

TEST(Gbk, ChineseTextRoundTripsWithTheCodePagesBytes)
{
    const QString text = QStringLiteral("会计基础：借方 100.00 元，贷方€");
    const QByteArray bytes = gbk::encode(text);
    // 会 is BBE1 and € is 0x80 in code page 936.
    EXPECT_TRUE(bytes.startsWith("\xBB\xE1"));
    EXPECT_TRUE(bytes.endsWith("\x80"));
    EXPECT_EQ(gbk::decode(bytes), text);
}

TEST(Gbk, CharactersOutsideGbkBecomeTheDefaultCharacter)
{
    // U+1F600 (an emoji, outside the BMP) and U+0E01 (Thai) are not in GBK.
    const QString text = QStringLiteral("甲") + QString::fromUcs4(U"\U0001F600") + QStringLiteral("\u0E01乙");
    EXPECT_EQ(gbk::encode(text), QByteArray("\xBC\xD7??\xD2\xD2"));
}

TEST(Gbk, InvalidBytesDecodeToQuestionMarksWithoutLosingTheRest)
{
    EXPECT_EQ(gbk::decode(QByteArray("A\xFF" "B")), QStringLiteral("A?B"));
    // A lead byte cut off at the end.
    EXPECT_EQ(gbk::decode(QByteArray("\xBB\xE1\xBB")), QStringLiteral("会?"));
    EXPECT_EQ(gbk::decode(QByteArray()), QString());
}

TEST(Gbk, ByteOrderSignaturesAreHonouredOtherwiseGbk)
{
    const QString text = QStringLiteral("科目=1001");
    EXPECT_EQ(gbk::decodeWithSignature("\xEF\xBB\xBF" + text.toUtf8()), text);
    QByteArray utf16le("\xFF\xFE");
    utf16le.append(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
    EXPECT_EQ(gbk::decodeWithSignature(utf16le), text);
    EXPECT_EQ(gbk::decodeWithSignature(gbk::encode(text)), text);
}

TEST(Gbk, LongTextCrossesTheConversionBuffer)
{
    const QString text = QStringLiteral("资产负债表").repeated(3000);
    EXPECT_EQ(gbk::encode(text).size(), 5 * 2 * 3000);
    EXPECT_EQ(gbk::decode(gbk::encode(text)), text);
}
