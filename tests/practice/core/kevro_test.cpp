// TKevro: the exam-day countdown, the screen check, text helpers, digests and
// file helpers on a temporary program folder.
#include "kevro.h"

#include "dialogs.h"
#include "inifile.h"
#include "paths.h"
#include "testenv.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <gtest/gtest.h>
#include <sys/file.h>

namespace {

class KevroTest : public ::testing::Test
{
protected:
    // Each test gets a fresh temporary program folder, so config.ini and Tesvora.ini start absent.
    void SetUp() override
    {
        folder_ = testenv::makeTempFolder(QStringLiteral("kevro"));
        winpath::testing::setProgramFolder(folder_);
        dialogs::testing::enable();
        dialogs::testing::clear();
    }

    // Clearing the override keeps later tests from reading this test's folder.
    void TearDown() override { winpath::testing::setProgramFolder(QString()); }

    // Writes key examDay in section ExamDate of config.ini, which countExamDays and getExamDate
    // read.
    void setExamDay(const QString &text)
    {
        IniFile(folder_ + QStringLiteral("/config.ini")).writeString(QStringLiteral("ExamDate"), QStringLiteral("examDay"), text);
    }

    QString folder_;
};

QDateTime at(int y, int m, int d, int h, int min)
{
    return QDateTime(QDate(y, m, d), QTime(h, min));
}

TEST_F(KevroTest, CountdownGivesThreeDigits)
{
    // The count is in calendar days from now's date, whatever the time of day. Past dates give
    // 000, and anything above 999 is held at 999. Examples: 2026-12-20 to 2027-01-05 is 11 days to
    // the year end plus 5, giving 016, and 2026-06-10 to 2026-07-20 is 20 + 20, giving 040.
    const struct { const char *examDay; QDateTime now; const char *expected; } cases[] = {
        {"2026-06-10", at(2026, 6, 10, 0, 1), "000"},   // the exam day itself
        {"2026-06-10", at(2026, 6, 10, 23, 59), "000"},
        {"2026-06-09", at(2026, 6, 10, 9, 0), "000"},   // a past date
        {"2025-12-31", at(2026, 6, 10, 9, 0), "000"},   // a past year
        {"2026-06-11", at(2026, 6, 10, 0, 1), "001"},   // tomorrow, early or late today
        {"2026-06-11", at(2026, 6, 10, 23, 59), "001"},
        {"2027-01-01", at(2026, 12, 31, 23, 59), "001"}, // across the year end
        {"2027-01-05", at(2026, 12, 20, 10, 0), "016"},
        {"2026-07-20", at(2026, 6, 10, 10, 0), "040"},
        {"2029-03-03", at(2026, 6, 10, 10, 0), "997"},
        {"2029-03-05", at(2026, 6, 10, 10, 0), "999"},  // 999 days ahead
        {"2029-03-06", at(2026, 6, 10, 10, 0), "999"},  // 1000 days ahead
        {"2040-01-01", at(2026, 6, 10, 10, 0), "999"},
    };
    for (const auto &c : cases) {
        // Every case overwrites the same key, so no case sees an earlier case's date.
        setExamDay(QString::fromLatin1(c.examDay));
        EXPECT_EQ(TKevro::countExamDays(c.now), QString::fromLatin1(c.expected)) << c.examDay;
    }
}

TEST_F(KevroTest, CountdownWithoutOrWithABrokenDateCountsToday)
{
    // A missing key and unparseable text both count as the current day, giving 000.
    EXPECT_EQ(TKevro::countExamDays(at(2026, 6, 10, 10, 0)), QStringLiteral("000"));
    setExamDay(QStringLiteral("not a date"));
    EXPECT_EQ(TKevro::countExamDays(at(2026, 6, 10, 10, 0)), QStringLiteral("000"));
}

TEST_F(KevroTest, ExamDateIsStoredInTheProgramsFormat)
{
    const QDateTime before = QDateTime::currentDateTime();
    // With nothing stored, getExamDate returns the current time, hence the one-second margin for
    // clock resolution.
    EXPECT_GE(TKevro::getExamDate(), before.addSecs(-1)); // none stored: now
    // A stored date is written as yyyy-MM-dd and read back as local midnight of that day, with no
    // message on success.
    EXPECT_TRUE(TKevro::setExamDate(QDate(2027, 5, 16), nullptr));
    EXPECT_EQ(dialogs::testing::messages(), QStringList());
    EXPECT_EQ(IniFile(folder_ + QStringLiteral("/config.ini"))
                  .readString(QStringLiteral("ExamDate"), QStringLiteral("examDay"), QString()),
              QStringLiteral("2027-05-16"));
    EXPECT_EQ(TKevro::getExamDate(), QDateTime(QDate(2027, 5, 16), QTime(0, 0)));
}

// An exam date that cannot be written to config.ini (a folder in its place
// fails for every user, root included) is told as every other setting is.
TEST_F(KevroTest, AnExamDateThatCannotBeStoredIsReported)
{
    // With a directory in config.ini's place, setExamDate returns false and shows exactly one
    // message carrying the error icon, which the queued IDOK answers.
    ASSERT_TRUE(QDir().mkdir(folder_ + QStringLiteral("/config.ini")));
    dialogs::testing::queueAnswer(dialogs::IDOK);
    EXPECT_FALSE(TKevro::setExamDate(QDate(2027, 5, 16), nullptr));
    EXPECT_EQ(dialogs::testing::messages(),
              QStringList{QStringLiteral("设置未能保存：无法写入配置文件 config.ini，请检查该文件是否只读。")});
    EXPECT_EQ(dialogs::testing::shown().value(0).flags & dialogs::MB_ICONERROR, unsigned(dialogs::MB_ICONERROR));
}

TEST(KevroScreen, ScreenCheckTable)
{
    // Per the table: width below 1024 or height below 720 gives 0. 1024x720, 1024x768 and 1279x959
    // give 3, 1280x720 and 1280x800 give 2, and 1024x960 and 1920x1080 give 1.
    const struct { int w, h, expected; } cases[] = {
        {1024, 719, 0}, {1920, 700, 0}, {1023, 720, 0}, {1024, 720, 3}, {1280, 720, 2},
        {1024, 768, 3}, {1279, 959, 3}, {1280, 800, 2}, {1024, 960, 1}, {1920, 1080, 1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TKevro::pdRightResolution(c.w, c.h), c.expected) << c.w << "x" << c.h;
    EXPECT_EQ(TKevro::pdRightResolution(), 1); // the tests' 1280 x 1024 screen
}

// splitString keeps empty parts at both ends and between separators, and an empty input yields one
// empty part.
TEST(KevroText, SplitStringKeepsEveryPart)
{
    EXPECT_EQ(TKevro::splitString(QStringLiteral("9,11"), QStringLiteral(",")),
              QStringList({QStringLiteral("9"), QStringLiteral("11")}));
    EXPECT_EQ(TKevro::splitString(QStringLiteral("a,b,"), QStringLiteral(",")),
              QStringList({QStringLiteral("a"), QStringLiteral("b"), QString()}));
    EXPECT_EQ(TKevro::splitString(QStringLiteral(",,x"), QStringLiteral(",")),
              QStringList({QString(), QString(), QStringLiteral("x")}));
    EXPECT_EQ(TKevro::splitString(QStringLiteral("whole"), QStringLiteral(",")), QStringList({QStringLiteral("whole")}));
    EXPECT_EQ(TKevro::splitString(QString(), QStringLiteral(",")), QStringList({QString()}));
}

TEST(KevroText, QuotePlaceholders)
{
    // Double quotes and single quotes each get their own placeholder text, and UnReplaceYinhao
    // restores them. The loop checks the round trip for empty, quote-only and quote-free text.
    const QString text = QStringLiteral("他说\"借'贷'\"平衡");
    const QString replaced = TKevro::ReplaceYinhao(text);
    EXPECT_EQ(replaced, QStringLiteral("他说(velkorkejiB)借(velkorkejiA)贷(velkorkejiA)(velkorkejiB)平衡"));
    EXPECT_EQ(TKevro::UnReplaceYinhao(replaced), text);
    for (const QString &sample : {QString(), QStringLiteral("'"), QStringLiteral("\"\"''"), QStringLiteral("无引号")})
        EXPECT_EQ(TKevro::UnReplaceYinhao(TKevro::ReplaceYinhao(sample)), sample);
}

TEST(KevroText, Md5DigestsAreUpperCaseHex)
{
    // Digests are 32 upper-case hex characters; these are the standard MD5 values of "abc" and of
    // the empty input.
    EXPECT_EQ(TKevro::get32ByteMD5String(QStringLiteral("abc")), QStringLiteral("900150983CD24FB0D6963F7D28E17F72"));
    EXPECT_EQ(TKevro::get32ByteMD5String(QString()), QStringLiteral("D41D8CD98F00B204E9800998ECF8427E"));
    // key + MD5(ModelEn + VersionNo), digested again.
    const QString inner = TKevro::get32ByteMD5String(QStringLiteral("kjcy1.5"));
    EXPECT_EQ(TKevro::getMD5Pass(QStringLiteral("k"), QStringLiteral("kjcy"), QStringLiteral("1.5")),
              TKevro::get32ByteMD5String(QStringLiteral("k") + inner));
}

TEST_F(KevroTest, ProgramFolderPathsAndIniValues)
{
    // getResource is the program folder with a trailing slash, and getFileSource turns a backslash
    // relative path into a slash path under it.
    EXPECT_EQ(TKevro::getResource(), folder_ + QLatin1Char('/'));
    EXPECT_EQ(TKevro::getFileSource(QStringLiteral("Image\\num\\num1.jpg")), folder_ + QStringLiteral("/Image/num/num1.jpg"));
    // readINIValue returns the given default while the key is absent, and the value written by
    // wirteINIValue afterwards.
    EXPECT_EQ(TKevro::readINIValue(QStringLiteral("Tesvora.ini"), QStringLiteral("parentTypeNo"),
                                   QStringLiteral("parentTypeNoStr"), QStringLiteral("9,11")),
              QStringLiteral("9,11"));
    TKevro::wirteINIValue(QStringLiteral("Tesvora.ini"), QStringLiteral("parentTypeNo"), QStringLiteral("parentTypeNoStr"),
                          QStringLiteral("9"));
    EXPECT_EQ(TKevro::readINIValue(QStringLiteral("Tesvora.ini"), QStringLiteral("parentTypeNo"),
                                   QStringLiteral("parentTypeNoStr"), QStringLiteral("9,11")),
              QStringLiteral("9"));
}

TEST_F(KevroTest, FileInUse)
{
    const QString name = folder_ + QStringLiteral("/busy.db");
    // Neither a missing file nor one merely open for writing counts as in use.
    EXPECT_FALSE(TKevro::IsFileInUse(name));
    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    EXPECT_FALSE(TKevro::IsFileInUse(name));
    // LOCK_NB makes the test fail rather than hang if the lock cannot be taken; once the exclusive
    // lock is held, IsFileInUse reports true.
    ASSERT_EQ(::flock(file.handle(), LOCK_EX | LOCK_NB), 0);
    EXPECT_TRUE(TKevro::IsFileInUse(name));
}

TEST_F(KevroTest, OpenExeFailureIsReported)
{
    // No desktop opener is found on an empty search path.
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", "");
    dialogs::testing::queueAnswer(dialogs::IDOK);
    TKevro::openExe(QStringLiteral("https://tesvora.example/"));
    // PATH is restored right after the call, before any assertion can end the test with it empty.
    // The message is checked without waiting, so this failure is reported during the call.
    qputenv("PATH", path);
    ASSERT_EQ(dialogs::testing::shown().size(), 1);
    EXPECT_EQ(dialogs::testing::shown().first().text,
              QStringLiteral("打开应用程序失败：本机没有能打开网址“https://tesvora.example/”的网页浏览器。\n"
                             "请安装一个网页浏览器后重试，或自行在浏览器中打开该网址。"));
    EXPECT_EQ(dialogs::testing::shown().first().caption, QStringLiteral("提示"));
    EXPECT_EQ(dialogs::testing::shown().first().flags, unsigned(dialogs::MB_OK | dialogs::MB_ICONQUESTION));
}

// The desktop opener is stood in for by a script that exits with the given code.
TEST_F(KevroTest, OpenExeReportsAnEmptyAddressAndAFailingOpener)
{
    const QString bin = folder_ + QStringLiteral("/bin");
    ASSERT_TRUE(QDir().mkpath(bin));
    // Rewrites xdg-open in a folder put first on PATH, so openExe runs it in place of any
    // installed one. Truncate replaces the previous case's exit code, and ExeOwner makes the
    // script runnable.
    const auto opener = [&](int exitCode) {
        QFile script(bin + QStringLiteral("/xdg-open"));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly | QIODevice::Truncate));
        script.write(QByteArray("#!/bin/sh\nexit ") + QByteArray::number(exitCode) + "\n");
        script.close();
        script.setPermissions(script.permissions() | QFile::ExeOwner);
    };
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", bin.toLocal8Bit() + ":" + path);
    // Only the real address with exit code 0 gives no message. A nonzero exit, an empty address
    // and a blank one each give exactly one message, whose text is openExeFailure(address).
    const struct {
        const char *address;
        int exitCode;
        bool reported;
    } cases[] = {
        {"https://tesvora.example/", 0, false},
        {"https://tesvora.example/", 3, true},
        {"", 0, true},
        {"   ", 0, true},
    };
    for (const auto &c : cases) {
        opener(c.exitCode);
        dialogs::testing::clear();
        if (c.reported)
            dialogs::testing::queueAnswer(dialogs::IDOK);
        TKevro::openExe(QString::fromUtf8(c.address));
        if (!c.reported) {
            // The opener's process object goes once its end has been handled,
            // after the report that must not come.
            ASSERT_TRUE(QTest::qWaitFor(
                [] { return qApp->findChildren<QProcess *>(Qt::FindDirectChildrenOnly).isEmpty(); }, 5000))
                << c.address;
            EXPECT_TRUE(dialogs::testing::shown().isEmpty()) << c.address;
            continue;
        }
        // The report after a failing opener is not shown during the call, so the test polls up to
        // 5 s for it.
        ASSERT_TRUE(QTest::qWaitFor([] { return !dialogs::testing::shown().isEmpty(); }, 5000))
            << c.address << " " << c.exitCode;
        ASSERT_EQ(dialogs::testing::shown().size(), 1);
        EXPECT_EQ(dialogs::testing::shown().first().text, TKevro::openExeFailure(QString::fromUtf8(c.address)));
        // A blank-only address is treated like an empty one, by the trimmed check.
        EXPECT_TRUE(dialogs::testing::shown().first().text.contains(
            QString::fromUtf8(c.address).trimmed().isEmpty() ? QStringLiteral("没有设置要打开的网址")
                                                             : QStringLiteral("网页浏览器")));
    }
    // Puts back the PATH saved before the script folder was prepended.
    qputenv("PATH", path);
}

} // namespace
