/*
 * Tests for answerfiles, which writes the expected answers to q1a.txt and the learner's answers to
 * q1Da.txt in a folder, one name=value line per record, encoded in GBK and ended by CR LF. content
 * builds one such body: true selects Answer and false selects DoAnswer. The tests cover the
 * encoding, an empty list replacing old files, the splitting of line breaks, and failed writes. A
 * failed write raises AnswerError naming the file and leaves the folder empty. The limitWrites
 * hook makes writes fail after a byte count with a chosen errno. It keeps failing until it is
 * reset with -1.
 */
#include "answererror.h"
#include "answerfiles.h"
#include "testenv.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <cerrno>
#include <gtest/gtest.h>

namespace {

// A failed open is recorded as a test failure with the path. The unopened file then returns an
// empty array, so the comparison that follows fails as well.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

// AnswerName is the key written before "=", Answer the expected value and DoAnswer the learner's.
// The table name is fixed because the files do not carry it.
TAnswerRecord answer(const QString &name, const QString &expected, const QString &given)
{
    TAnswerRecord record;
    record.TableName = QStringLiteral("VoucherCDS");
    record.AnswerName = name;
    record.Answer = expected;
    record.DoAnswer = given;
    return record;
}

TEST(AnswerFiles, GbkLinesEachEndedByCrLfWithoutSignature)
{
    const QString folder = testenv::makeTempFolder(QStringLiteral("answers")) + QLatin1Char('/');
    const QList<TAnswerRecord> answers{
        answer(QStringLiteral("科目"), QStringLiteral("1001,库存现金"), QStringLiteral("1001,现金")),
        answer(QStringLiteral("金额"), QStringLiteral("200"), QString()),
    };
    answerfiles::write(folder, answers);
    // 科目 BF C6 C4 BF, 库存现金 BF E2 B4 E6 CF D6 BD F0, 现金 CF D6 BD F0, 金额 BD F0 B6 EE
    EXPECT_EQ(readAll(folder + QStringLiteral("q1a.txt")),
              QByteArray("\xBF\xC6\xC4\xBF=1001,\xBF\xE2\xB4\xE6\xCF\xD6\xBD\xF0\r\n"
                         "\xBD\xF0\xB6\xEE=200\r\n"));
    // The empty DoAnswer of 金额 still gives a "name=" line, so both files always have the same
    // number of lines.
    EXPECT_EQ(readAll(folder + QStringLiteral("q1Da.txt")),
              QByteArray("\xBF\xC6\xC4\xBF=1001,\xCF\xD6\xBD\xF0\r\n"
                         "\xBD\xF0\xB6\xEE=\r\n"));
}

TEST(AnswerFiles, QuestionWithoutDefinitionsGivesTwoEmptyFilesReplacingOldOnes)
{
    const QString folder = testenv::makeTempFolder(QStringLiteral("empty")) + QLatin1Char('/');
    // Old files are written first to show that an empty list truncates them rather than leaving
    // them untouched.
    for (const char *name : {"q1a.txt", "q1Da.txt"}) {
        QFile old(folder + QLatin1String(name));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old=content from an earlier run\r\n");
    }
    answerfiles::write(folder, {});
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("q1a.txt")));
    EXPECT_EQ(readAll(folder + QStringLiteral("q1a.txt")), QByteArray());
    EXPECT_EQ(readAll(folder + QStringLiteral("q1Da.txt")), QByteArray());
}

TEST(AnswerFiles, LineBreaksInValuesBecomeLinesOfTheirOwnAndForeignCharactersTheDefault)
{
    const QList<TAnswerRecord> answers{
        answer(QStringLiteral("a"), QStringLiteral("x\ny\r\nz\rw"), QStringLiteral("v") + QChar(0x0E01)),
    };
    // LF, CR LF and a lone CR each become CR LF, so "x\ny\r\nz\rw" gives four lines after "a=". A
    // character with no GBK form is written as "?".
    EXPECT_EQ(answerfiles::content(answers, true), QByteArray("a=x\r\ny\r\nz\r\nw\r\n"));
    EXPECT_EQ(answerfiles::content(answers, false), QByteArray("a=v?\r\n"));
}

TEST(AnswerFiles, UnwritableFolderRaisesNamingTheFile)
{
    // The missing subfolder makes the first open fail, and the message must hold the full path of
    // q1a.txt.
    const QString folder = testenv::makeTempFolder(QStringLiteral("gone")) + QStringLiteral("/missing/");
    try {
        answerfiles::write(folder, {answer(QStringLiteral("a"), QStringLiteral("1"), QStringLiteral("1"))});
        FAIL() << "no error raised";
    } catch (const AnswerError &error) {
        EXPECT_TRUE(error.message().contains(folder + QStringLiteral("q1a.txt"))) << error.what();
    }
}

// Disk full at every point of the writing: before anything, inside q1a.txt,
// after q1a.txt, inside q1Da.txt. Each time the error names the file that
// failed, and the folder holds nothing: no temporary file, no partly written
// file and not the old answers either.
TEST(AnswerFiles, DiskFullAnywhereLeavesNoAnswerFileAndNamesTheFile)
{
    const QList<TAnswerRecord> answers{answer(QStringLiteral("a"), QStringLiteral("12345"), QStringLiteral("123"))};
    const qint64 expectedSize = answerfiles::content(answers, true).size(); // "a=12345\r\n": 9 bytes
    struct Case
    {
        qint64 limit;
        const char *failing;
    };
    // The limit counts bytes across both files. With 0, q1a.txt fails before its first byte, and
    // with 4 it fails after "a=12". With 9, q1a.txt completes and q1Da.txt fails at once. With 12,
    // q1Da.txt fails after three of its seven bytes.
    const Case cases[] = {{0, "q1a.txt"}, {4, "q1a.txt"}, {expectedSize, "q1Da.txt"}, {expectedSize + 3, "q1Da.txt"}};
    for (const Case &c : cases) {
        const QString folder = testenv::makeTempFolder(QStringLiteral("full")) + QLatin1Char('/');
        for (const char *name : {"q1a.txt", "q1Da.txt"}) {
            QFile old(folder + QLatin1String(name));
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write("a=12345\r\n");
        }
        // ENOSPC selects the disk-full wording checked below.
        answerfiles::testing::limitWrites(c.limit, ENOSPC);
        try {
            answerfiles::write(folder, answers);
            ADD_FAILURE() << "no error raised at limit " << c.limit;
        } catch (const AnswerError &error) {
            EXPECT_EQ(error.message(), QStringLiteral("无法写入答案文件（磁盘空间不足）：%1")
                                           .arg(folder + QLatin1String(c.failing)));
        }
        // The limit is shared state of answerfiles, so it is cleared before the listing and before
        // the next case.
        answerfiles::testing::limitWrites(-1, 0);
        // QDir::Hidden also lists dot files, so a leftover hidden temporary file would show here.
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList()) << c.limit;
    }
}

// The same on a real full file system, where the failure shows only when the
// buffered bytes reach the disk. Needs the right to mount; skipped without it.
TEST(AnswerFiles, FullFileSystemLeavesNoAnswerFile)
{
    const QString mount = testenv::makeTempFolder(QStringLiteral("tmpfs"));
    // Any non-zero result, including a missing mount command or missing rights, skips the test.
    if (QProcess::execute(QStringLiteral("mount"), {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                                                     QStringLiteral("size=64k"), QStringLiteral("tmpfs"), mount})
        != 0)
        GTEST_SKIP() << "mounting a tmpfs is not allowed here";
    // The destructor unmounts on every way out of the test, including an early return from ASSERT
    // or FAIL.
    struct Unmount
    {
        QString path;
        ~Unmount() { QProcess::execute(QStringLiteral("umount"), {path}); }
    } unmount{mount};
    const QString folder = mount + QLatin1Char('/');
    {
        QFile filler(folder + QStringLiteral("filler"));
        // Unbuffered writes reach the file system at once, so the loop stops at the first short
        // write with the 64k tmpfs full.
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray block(4096, 'x');
        while (filler.write(block) == block.size()) {
        }
    }
    try {
        answerfiles::write(folder, {answer(QStringLiteral("a"), QStringLiteral("1"), QStringLiteral("2"))});
        FAIL() << "no error raised on a full file system";
    } catch (const AnswerError &error) {
        EXPECT_TRUE(error.message().contains(folder + QStringLiteral("q1a.txt"))) << error.what();
    }
    // Only the filler remains, so nothing answerfiles started writing survives the failure.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("filler")});
}

} // namespace
