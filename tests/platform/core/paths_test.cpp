/*
 * Checks the winpath helpers that turn Windows-style relative paths into usable paths here. These
 * helpers convert backslashes, join a path with the program folder, and decide whether a relative
 * folder name stays inside its parent folder. Only backslashes are changed; spaces and non-ASCII
 * names pass through as they are.
 */
#include "testenv.h"
#include "paths.h"

#include <gtest/gtest.h>

TEST(Paths, BackslashesBecomeSeparatorsAndNothingElseChanges)
{
    EXPECT_EQ(winpath::toNative(QStringLiteral("css\\test.htm")), QStringLiteral("css/test.htm"));
    EXPECT_EQ(winpath::toNative(QStringLiteral("operationdata\\voucher01\\")), QStringLiteral("operationdata/voucher01/"));
    EXPECT_EQ(winpath::toNative(QStringLiteral("Data/TesvoraDB.db")), QStringLiteral("Data/TesvoraDB.db"));
    EXPECT_EQ(winpath::toNative(QStringLiteral("题库 备份.Tesvora")), QStringLiteral("题库 备份.Tesvora"));
}

TEST(Paths, ProgramFolderEndsWithSeparatorAndJoinsRelativePaths)
{
    const QString folder = winpath::programFolder();
    ASSERT_TRUE(folder.endsWith(QLatin1Char('/')));
    // Backslashes in the relative part are converted on joining, so the result is the folder
    // followed by the forward-slash form.
    EXPECT_EQ(winpath::inProgramFolder(QStringLiteral("Data\\TesvoraDB.db")), folder + QStringLiteral("Data/TesvoraDB.db"));
    EXPECT_EQ(winpath::withTrailingSeparator(QStringLiteral("/a/b")), QStringLiteral("/a/b/"));
    // A path already ending in '/' gets no second separator.
    EXPECT_EQ(winpath::withTrailingSeparator(QStringLiteral("/a/b/")), QStringLiteral("/a/b/"));
}

TEST(Paths, OnlyFolderNamesThatStayInsideTheirFolderAreAccepted)
{
    const struct {
        const char *path;
        bool inside;
    } cases[] = {
        {"voucher01", true},        {"voucher 01\\", true},    {"sub\\voucher01", true},
        {"a..b", true},             {"..", false},              {"../x", false},
        {"..\\x", false},          {"voucher01\\..\\..\\x", false}, {"/tmp/x", false},
        {"\\tmp\\x", false},      {"C:\\x", false},           {"c:x", false},
    };
    // "a..b" passes because only a whole ".." component leaves the folder. Drive forms such as
    // "c:x" and absolute paths written with either slash are refused.
    for (const auto &c : cases)
        EXPECT_EQ(winpath::staysInside(QString::fromUtf8(c.path)), c.inside) << c.path;
}
