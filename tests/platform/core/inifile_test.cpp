/*
 * Exercises IniFile reading and writing section/key values in files made in temporary folders.
 * writeFile puts the given bytes into a new config.ini and returns its path. readFile returns a
 * file's bytes, so what a write produced can be compared byte for byte. The tests cover the
 * reading rules, defaults for a missing file, in-place replacement on write, input in the GBK code
 * page, and a write that cannot succeed.
 */
#include "gbk.h"
#include "inifile.h"
#include "testenv.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

QString writeFile(const QByteArray &bytes)
{
    const QString name = testenv::makeTempFolder(QStringLiteral("ini")) + QStringLiteral("/config.ini");
    QFile file(name);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return name;
}

QByteArray readFile(const QString &name)
{
    QFile file(name);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

} // namespace

TEST(IniFile, ReadsWithTheRulesTheProgramsRelyOn)
{
    // Lines end in CRLF. The expected values below show that no carriage return is kept in any
    // value.
    const IniFile ini(writeFile("[NorConfig]\r\n"
                                "fontZF = 宋体 \r\n"
                                "FontSizeZF=14\r\n"
                                "; a comment=with an equals sign\r\n"
                                "quoted=\"#F1FDF1\"\r\n"
                                "empty=\r\n"
                                "[ExamDate]\r\n"
                                "examDay=2027-05-16\r\n"));
    struct Case { const char *section, *key, *fallback, *expected; };
    const Case cases[] = {
        {"NorConfig", "fontZF", "x", "宋体"},          // blanks around the value are dropped
        {"norconfig", "FONTSIZEZF", "x", "14"},       // sections and keys ignore case
        {"NorConfig", "quoted", "x", "#F1FDF1"},      // one pair of quotes is removed
        {"NorConfig", "empty", "x", ""},              // present but empty is not missing
        {"NorConfig", "; a comment", "x", "x"},       // comments are not keys
        {"NorConfig", "examDay", "x", "x"},           // keys belong to their section
        {"ExamDate", "examDay", "x", "2027-05-16"},
        {"Missing", "key", "default", "default"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ini.readString(QString::fromUtf8(c.section), QString::fromUtf8(c.key), QString::fromUtf8(c.fallback)),
                  QString::fromUtf8(c.expected))
            << c.section << "/" << c.key;
    EXPECT_EQ(ini.readInteger(QStringLiteral("NorConfig"), QStringLiteral("fontSizeZF"), 0), 14);
    // 宋体 is not a number, so readInteger returns the fallback 7 rather than 0.
    EXPECT_EQ(ini.readInteger(QStringLiteral("NorConfig"), QStringLiteral("fontZF"), 7), 7);
    // The stored value 14 reads as true. The key is looked up with a different case from the one
    // in the file.
    EXPECT_TRUE(ini.readBool(QStringLiteral("NorConfig"), QStringLiteral("fontSizeZF"), false));
}

TEST(IniFile, MissingFileGivesDefaultsAndWriteCreatesFileAndSection)
{
    const QString name = testenv::makeTempFolder(QStringLiteral("ini")) + QStringLiteral("/new.ini");
    IniFile ini(name);
    EXPECT_EQ(ini.readString(QStringLiteral("ExamDate"), QStringLiteral("examDay"), QStringLiteral("d")), QStringLiteral("d"));
    ASSERT_TRUE(ini.writeString(QStringLiteral("ExamDate"), QStringLiteral("examDay"), QStringLiteral("2027-05-16")));
    // A new file gets bare LF line ends and no blanks around '='.
    EXPECT_EQ(readFile(name), QByteArray("[ExamDate]\nexamDay=2027-05-16\n"));
    EXPECT_EQ(IniFile(name).readString(QStringLiteral("ExamDate"), QStringLiteral("examDay"), {}), QStringLiteral("2027-05-16"));
}

TEST(IniFile, WriteReplacesInPlaceAndKeepsEverythingElse)
{
    const QString name = writeFile("; settings\n[A]\nx=1\ny=2\n\n[B]\nz=3\n");
    IniFile ini(name);
    // "a" and "X" match the existing [A] and x=1 regardless of case. The written line takes the
    // case given here, so x=1 becomes X=10 in the same place.
    ASSERT_TRUE(ini.writeString(QStringLiteral("a"), QStringLiteral("X"), QStringLiteral("10")));
    // A new key in an existing section goes after that section's last key, before the blank line
    // that separates it from [B].
    ASSERT_TRUE(ini.writeString(QStringLiteral("A"), QStringLiteral("w"), QStringLiteral("新")));
    // A missing section is appended at the end after a blank line, holding the new key.
    ASSERT_TRUE(ini.writeInteger(QStringLiteral("C"), QStringLiteral("n"), 5));
    // The file is read back as UTF-8, so 新 was written in UTF-8 even though the reader also
    // accepts GBK input.
    EXPECT_EQ(QString::fromUtf8(readFile(name)),
              QStringLiteral("; settings\n[A]\nX=10\ny=2\nw=新\n\n[B]\nz=3\n\n[C]\nn=5\n"));
}

TEST(IniFile, FileInTheOldCodePageIsReadAsGbk)
{
    // gbk::encode yields bytes the reader has to take as GBK to give back 黑体.
    const IniFile ini(writeFile(gbk::encode(QStringLiteral("[NorConfig]\r\nfontZF=黑体\r\n"))));
    EXPECT_EQ(ini.readString(QStringLiteral("NorConfig"), QStringLiteral("fontZF"), {}), QStringLiteral("黑体"));
}

TEST(IniFile, UnwritableFolderReportsFailure)
{
    // No folder can be made under /proc, so the write fails and writeString reports it by
    // returning false.
    IniFile ini(QStringLiteral("/proc/no-such-folder/config.ini"));
    EXPECT_FALSE(ini.writeString(QStringLiteral("A"), QStringLiteral("b"), QStringLiteral("c")));
}
