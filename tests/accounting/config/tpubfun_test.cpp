/*
 * Pins how TPubFun::SetRecordDeftValue fills a record's fields from a key=value file. The
 * parameterised KeyRules fix the line rules: keys match whole and without regard to case, the
 * first matching line wins even with an empty value, and the value after the first '=' is kept
 * untrimmed. Any line break style counts. Separate tests fix how a signature picks the encoding,
 * the error for a missing file and the result for an empty field list.
 */
#include "configerror.h"
#include "gbk.h"
#include "tanswerrecord.h"
#include "testenv.h"
#include "tpubfun.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// Each call writes into its own temp folder and returns the full path. EXPECT rather than ASSERT
// is used so a path is still returned when opening fails.
QString writeFile(const QString &name, const QByteArray &bytes)
{
    const QString path = testenv::makeTempFolder(QStringLiteral("tpubfun")) + QLatin1Char('/') + name;
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

struct KeyCase
{
    const char *name;
    QByteArray file; // GBK bytes
    QString expectedAnswer;
};

class KeyRules : public ::testing::TestWithParam<KeyCase>
{
};

TEST_P(KeyRules, AnswerFieldReadsAsExpected)
{
    const KeyCase &c = GetParam();
    TAnswerRecord record;
    // The field is seeded so that cases expecting an empty result prove it is cleared when no line
    // matches, not merely left alone.
    record.Answer = QStringLiteral("stale");
    // Returns true for a non-empty field list; the last test shows an empty list gives false.
    ASSERT_TRUE(TPubFun::SetRecordDeftValue(record.fields(), writeFile(QStringLiteral("k.txt"), c.file)));
    EXPECT_EQ(record.Answer, c.expectedAnswer);
}

INSTANTIATE_TEST_SUITE_P(
    ConfigFile, KeyRules,
    ::testing::Values(
        KeyCase{"exact", "Answer=46800\r\n", QStringLiteral("46800")},
        KeyCase{"lowerCase", "answer=46800\r\n", QStringLiteral("46800")},
        KeyCase{"upperCase", "ANSWER=1\r\n", QStringLiteral("1")},
        KeyCase{"blankBeforeEquals", "Answer =46800\r\n", QString()},
        KeyCase{"blankAfterKeyStart", " Answer=46800\r\n", QString()},
        KeyCase{"valueUntrimmed", "Answer= 1 ,2 \r\n", QStringLiteral(" 1 ,2 ")},
        KeyCase{"firstLineWins", "Answer=a\r\nAnswer=b\r\n", QStringLiteral("a")},
        KeyCase{"firstEqualsSplits", "Answer=x=y\r\n", QStringLiteral("x=y")},
        KeyCase{"lineWithoutEqualsIgnored", "Answer\r\nAnswer=z\r\n", QStringLiteral("z")},
        KeyCase{"longerKeyDoesNotMatch", "AnswerName=n\r\n", QString()},
        KeyCase{"emptyValue", "Answer=\r\nAnswer=late\r\n", QString()},
        KeyCase{"lfOnlyLines", "TableName=T\nAnswer=lf\n", QStringLiteral("lf")},
        KeyCase{"crOnlyLines", "TableName=T\rAnswer=cr\r", QStringLiteral("cr")},
        KeyCase{"lastLineWithoutBreak", "TableName=T\r\nAnswer=end", QStringLiteral("end")},
        KeyCase{"gbkValue", "Answer=\xBF\xE2\xB4\xE6\xCF\xD6\xBD\xF0\r\n", QStringLiteral("库存现金")}),
    [](const ::testing::TestParamInfo<KeyCase> &info) { return std::string(info.param.name); });

// The same text is written with UTF-8, UTF-16LE and UTF-16BE signatures and as GBK without one.
// The big-endian bytes are built high byte first for each character.
TEST(TPubFunEncoding, SignaturesSelectUtf8AndUtf16OtherwiseGbk)
{
    const QString text = QStringLiteral("AnswerName=库存现金\r\nanswer=借,贷\r\n");
    QByteArray utf16le("\xFF\xFE");
    utf16le.append(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
    QByteArray utf16be("\xFE\xFF");
    for (QChar ch : text) {
        utf16be.append(char(ch.unicode() >> 8));
        utf16be.append(char(ch.unicode() & 0xff));
    }
    const QList<std::pair<const char *, QByteArray>> files{
        {"utf8", "\xEF\xBB\xBF" + text.toUtf8()},
        {"utf16le", utf16le},
        {"utf16be", utf16be},
        {"gbk", gbk::encode(text)},
    };
    for (const auto &[name, bytes] : files) {
        TAnswerRecord record;
        TPubFun::SetRecordDeftValue(record.fields(), writeFile(QStringLiteral("e.txt"), bytes));
        EXPECT_EQ(record.AnswerName, QStringLiteral("库存现金")) << name;
        EXPECT_EQ(record.Answer, QStringLiteral("借,贷")) << name;
    }
    // UTF-8 without a signature is not recognised: the bytes are read as GBK.
    TAnswerRecord record;
    TPubFun::SetRecordDeftValue(record.fields(), writeFile(QStringLiteral("u.txt"), text.toUtf8()));
    // Only inequality is checked, since the exact misreading depends on the GBK table.
    EXPECT_NE(record.AnswerName, QStringLiteral("库存现金"));
}

// The message contains the path. Answer keeps its value, so the error comes before any field is
// touched, unlike the clearing seen in KeyRules.
TEST(TPubFunErrors, MissingFileRaisesAndLeavesTheRecordAlone)
{
    TAnswerRecord record;
    record.Answer = QStringLiteral("kept");
    const QString missing = testenv::makeTempFolder(QStringLiteral("missing")) + QStringLiteral("/none.txt");
    try {
        TPubFun::SetRecordDeftValue(record.fields(), missing);
        FAIL() << "no error raised";
    } catch (const ConfigError &error) {
        EXPECT_TRUE(error.message().contains(missing));
    }
    EXPECT_EQ(record.Answer, QStringLiteral("kept"));
}

TEST(TPubFunErrors, RecordWithoutFieldsReportsFalse)
{
    // An empty field list gives false without an exception, although the file is readable.
    EXPECT_FALSE(TPubFun::SetRecordDeftValue({}, writeFile(QStringLiteral("x.txt"), "a=b\r\n")));
}

} // namespace
