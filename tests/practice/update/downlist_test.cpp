// The update description reader and the checks on update files.
#include "downlist.h"
#include "updatefiles.h"

#include "testenv.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

const QString complete = QStringLiteral(
    "<?xml version=\"1.0\" encoding=\"utf-8\"?><downList>"
    "<fileList><f name=\"css/a.js\" MD5Code=\"0CC175B9C0F1B6A831C399E269772661\">https://h/a.js</f>"
    "<file name=\"Tesvora\">https://h/T</file></fileList>"
    "<sqlList><s>update Exam_User set Name='x'</s><s>delete from Exam_Record</s></sqlList>"
    "<version name=\"1.1\" tips=\"1\" errorURL=\"https://h/err\"/>"
    "<descList><d>第一行\\r\\n第二行</d><d>third</d></descList>"
    "<result>1</result></downList>");

// verifyXML returns true and fills every field of d, so each expectation below checks one field
// against the complete description above.
TEST(DownList, ReadsEveryPartOfACompleteDescription)
{
    TdownList d;
    ASSERT_TRUE(verifyXML(complete, d));
    // Both the f and the file elements count as file entries, in document order: fileSrcList takes
    // each element's text and fileList takes its name attribute.
    EXPECT_EQ(d.fileSrcList, (QStringList{QStringLiteral("https://h/a.js"), QStringLiteral("https://h/T")}));
    EXPECT_EQ(d.fileList, (QStringList{QStringLiteral("css/a.js"), QStringLiteral("Tesvora")}));
    // A missing attribute reads as empty text.
    EXPECT_EQ(d.MD5List, (QStringList{QStringLiteral("0CC175B9C0F1B6A831C399E269772661"), QString()}));
    EXPECT_EQ(d.sqlList, (QStringList{QStringLiteral("update Exam_User set Name='x'"), QStringLiteral("delete from Exam_Record")}));
    EXPECT_EQ(d.version, QStringLiteral("1.1"));
    EXPECT_EQ(d.tips, QStringLiteral("1"));
    EXPECT_EQ(d.errorURL, QStringLiteral("https://h/err"));
    // Each d element is appended after a CR LF pair. The two-character sequences backslash-r and
    // backslash-n inside the first d's text also become real CR and LF, so the text reads
    // "\r\n第一行\r\n第二行\r\nthird".
    EXPECT_EQ(d.desc, QStringLiteral("\r\n第一行\r\n第二行\r\nthird"));
    EXPECT_EQ(d.wsresult, QStringLiteral("1"));
}

// A complete description whose description text is padded to length characters.
QString paddedTo(qsizetype length)
{
    // Inserts length minus complete.size() spaces before "third", so the returned text is exactly
    // length characters long. This needs length to be at least complete.size().
    QString padded = complete;
    const qsizetype at = padded.indexOf(QStringLiteral("third"));
    padded.insert(at, QString(length - complete.size(), QLatin1Char(' ')));
    return padded;
}

TEST(DownList, IncompleteOrForeignTextIsNotADescription)
{
    // One hundred thousand nested a elements placed before result. The case expects false, so
    // verifyXML refuses input nested this deep instead of accepting it.
    const qsizetype levels = 100000;
    const QString deep = QString(complete).replace(
        QStringLiteral("<result>"), QStringLiteral("<a>").repeated(levels) + QStringLiteral("</a>").repeated(levels)
                                        + QStringLiteral("<result>"));
    // Child elements inside a d element's text still leave the description valid.
    const QString deepInside = QString(complete).replace(
        QStringLiteral("third"), QStringLiteral("<b><i><u>third</u></i></b>"));
    // Among the parts, descList alone may be missing. Without fileList, sqlList, version or
    // result, the description is refused. For "cut short", dropping the last 12 characters removes
    // "</downList>" (11 characters) and the closing ">" of "</result>". For "other root", both the
    // opening and closing root tags become upList. The last two cases put the whole input at
    // exactly maxDescriptionChars characters, then at one more.
    const struct { const char *what; QString xml; bool valid; } cases[] = {
        {"without descList", QString(complete).remove(QRegularExpression(QStringLiteral("<descList>.*</descList>"))), true},
        {"without fileList", QString(complete).remove(QRegularExpression(QStringLiteral("<fileList>.*</fileList>"))), false},
        {"without sqlList", QString(complete).remove(QRegularExpression(QStringLiteral("<sqlList>.*</sqlList>"))), false},
        {"without version", QString(complete).remove(QRegularExpression(QStringLiteral("<version[^>]*/>"))), false},
        {"without result", QString(complete).remove(QStringLiteral("<result>1</result>")), false},
        {"failure reply", QStringLiteral("104"), false},
        {"empty", QString(), false},
        {"cut short", complete.left(complete.size() - 12), false},
        {"other root", QString(complete).replace(QStringLiteral("downList"), QStringLiteral("upList")), false},
        {"100,000 levels deep", deep, false},
        {"markup inside a text", deepInside, true},
        {"as long as allowed", paddedTo(maxDescriptionChars), true},
        {"longer than allowed", paddedTo(maxDescriptionChars + 1), false},
    };
    for (const auto &c : cases) {
        TdownList d;
        EXPECT_EQ(verifyXML(c.xml, d), c.valid) << c.what;
        // A description without descList leaves desc empty instead of holding stray line breaks.
        if (QLatin1String(c.what) == QLatin1String("without descList")) {
            EXPECT_TRUE(d.desc.isEmpty());
        }
    }
}

TEST(UpdateFiles, TargetPathsStayInsideTheDownloadFolder)
{
    // Only relative, forward-slash paths that end in a file name pass. Any "..", even inside a
    // single name as in "a..b", is refused, as are backslashes, absolute paths, an empty name and
    // a trailing slash.
    const struct { const char *name; bool safe; } cases[] = {
        {"Tesvora", true}, {"css/test.js", true}, {"Image/Main/x.png", true},
        {"../Tesvora", false}, {"/tmp/x", false}, {"a\\..\\..\\x", false}, {"a/../../x", false},
        {"a\\b", false}, {"", false}, {"css/", false}, {"a..b", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(updatefiles::isSafeTargetPath(QString::fromUtf8(c.name)), c.safe) << c.name;
}

TEST(UpdateFiles, DigestsCompareInAnyCaseAndMustBeWellFormed)
{
    // A fresh file holding the single byte "a", whose digest GetFileMD5 must return as 32
    // uppercase hex digits.
    const QString file = testenv::makeTempFolder(QStringLiteral("md5")) + QStringLiteral("/a.js");
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("a");
    out.close();
    const QString actual = updatefiles::GetFileMD5(file);
    EXPECT_EQ(actual, QStringLiteral("0CC175B9C0F1B6A831C399E269772661"));
    // The comparison ignores letter case, so the lowercase form of the digest still matches.
    EXPECT_TRUE(updatefiles::digestMatches(QStringLiteral("0cc175b9c0f1b6a831c399e269772661"), actual));
    EXPECT_TRUE(updatefiles::digestMatches(actual, actual));
    // An expected digest that is empty, one digit short or differs in a single digit never
    // matches, even though the actual digest is well formed.
    EXPECT_FALSE(updatefiles::digestMatches(QString(), actual));
    EXPECT_FALSE(updatefiles::digestMatches(QStringLiteral("0CC175B9C0F1B6A831C399E26977266"), actual)); // 31 digits
    EXPECT_FALSE(updatefiles::digestMatches(QStringLiteral("1CC175B9C0F1B6A831C399E269772661"), actual));
    // A file that cannot be opened gives an empty digest instead of a failure.
    EXPECT_TRUE(updatefiles::GetFileMD5(file + QStringLiteral(".missing")).isEmpty());
}

} // namespace
