// The grading rule and the comparison grid over pairs of answer files.
#include "delimitedtext.h"
#include "gbk.h"
#include "operationform.h"
#include "testenv.h"

#include <QFile>
#include <QTableWidget>
#include <gtest/gtest.h>
#include <optional>

namespace {

// name becomes the test's name; nullopt leaves the file absent, while an empty QByteArray writes
// an empty file.
struct GradingCase
{
    const char *name;
    std::optional<QByteArray> expected; // q1a.txt; nullopt: missing
    std::optional<QByteArray> learner;  // q1Da.txt
    bool right;
    const char *grid;
};

// Answer files are in GBK, so the UTF-8 literals are re-encoded before they are written.
QByteArray g(const char *text)
{
    return gbk::encode(QString::fromUtf8(text));
}

// Prepends the three-byte UTF-8 signature, to check that such a learner file is read as UTF-8 and
// not as GBK.
QByteArray utf8WithSignature(const char *text)
{
    return QByteArray("\xEF\xBB\xBF") + QByteArray(text);
}

class Grading : public ::testing::TestWithParam<GradingCase>
{
protected:
    // Each case gets its own folder, so a missing file is never one left by an earlier case.
    void SetUp() override
    {
        folder = testenv::makeTempFolder(QStringLiteral("grading")) + QLatin1Char('/');
        put(QStringLiteral("q1a.txt"), GetParam().expected);
        put(QStringLiteral("q1Da.txt"), GetParam().learner);
    }

    void put(const QString &name, const std::optional<QByteArray> &bytes)
    {
        // A nullopt case leaves the file absent.
        if (!bytes)
            return;
        QFile file(folder + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(*bytes);
    }

    QString folder;
};

TEST_P(Grading, RightOnlyWhenEveryValueMatchesAndTheGridShowsWhere)
{
    TOperationForm bar;
    const QString expected = folder + QStringLiteral("q1a.txt"), learner = folder + QStringLiteral("q1Da.txt");
    // compareAnswerFiles takes the learner file first, whereas compareresult below takes the
    // expected file first.
    EXPECT_EQ(bar.compareAnswerFiles(learner, expected), GetParam().right);

    QTableWidget grid;
    bar.compareresult(expected, learner, &grid);
    // An empty question key reads back the comparison stored by the compareresult call above.
    const QString text = bar.answerGrid(QString());
    EXPECT_EQ(text, QString::fromUtf8(GetParam().grid));
    // The grid shows the same cells as the stored text.
    const QStringList rows = text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(grid.rowCount(), rows.size());
    ASSERT_EQ(grid.columnCount(), 3);
    for (int row = 0; row < grid.rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < 3; ++column)
            cells << grid.item(row, column)->text();
        EXPECT_EQ(cells, delimitedtext::split(rows.at(row))) << "row " << row;
    }
    // result1 and result2 are expected to be empty once a comparison has been made.
    EXPECT_TRUE(bar.result1.isEmpty());
    EXPECT_TRUE(bar.result2.isEmpty());
}

// The grid text starts with a header row, then gives each line a "--name--" row and one row per
// comma part, ending in 正确 or 错误. For example "x=a,,b," gives rows a, empty and b, with no row for
// the empty part after the last comma.
const GradingCase cases[] = {
    {"EqualFiles", g("凭证=2025-01-05,提取备用金\r\n"), g("凭证=2025-01-05,提取备用金\r\n"), true,
     "---答案---,---用户答题---,\r\n--凭证--,--凭证--,\r\n2025-01-05,2025-01-05,正确\r\n提取备用金,提取备用金,正确\r\n"},
    {"SameValuesUnderOtherNames", g("凭证=a,b\r\n"), g("记录=a,b\r\n"), true,
     "---答案---,---用户答题---,\r\n--凭证--,--记录--,\r\na,a,正确\r\nb,b,正确\r\n"},
    {"BlankAfterCommaIsWrongAndQuotedInTheGrid", g("凭证=2025-01-05,借 1001 库存现金 5000.00\r\n"),
     g("凭证=2025-01-05, 借 1001 库存现金 5000.00\r\n"), false,
     "---答案---,---用户答题---,\r\n--凭证--,--凭证--,\r\n2025-01-05,2025-01-05,正确\r\n"
     "\"借 1001 库存现金 5000.00\",\" 借 1001 库存现金 5000.00\",错误\r\n"},
    {"LearnerFileMissing", g("凭证=a,b\r\n"), std::nullopt, false,
     "---答案---,,\r\n--凭证--,,\r\na,找不到答题记录,错误\r\nb,找不到答题记录,错误\r\n"},
    {"LearnerHasMoreLines", g("x=1\r\n"), g("x=1\r\ny=2\r\n"), false,
     "---答案---,---用户答题---,\r\n--x--,--x--,\r\n1,1,正确\r\n,--y--,错误\r\n,2,错误\r\n"},
    {"OrderOfLinesMatters", g("a=1\r\nb=2\r\n"), g("b=2\r\na=1\r\n"), false,
     "---答案---,---用户答题---,\r\n--a--,--b--,\r\n1,2,错误\r\n--b--,--a--,\r\n2,1,错误\r\n"},
    {"LetterCaseMatters", g("x=Abc\r\n"), g("x=abc\r\n"), false,
     "---答案---,---用户答题---,\r\n--x--,--x--,\r\nAbc,abc,错误\r\n"},
    // The accounting program never answered: nothing to grade is not a right answer.
    {"BothMissingIsNotRight", std::nullopt, std::nullopt, false, ",,正确\r\n"},
    // Two empty files (no answer definitions loaded) prove nothing.
    {"BothEmptyIsNotRight", QByteArray(), QByteArray(), false, "---答案---,---用户答题---,\r\n"},
    // Damaged answer definitions give lines without a name or a value.
    {"OnlyEmptyValuesIsNotRight", g("=\r\n"), g("=\r\n"), false, "---答案---,---用户答题---,\r\n----,----,\r\n"},
    {"SignatureIsHonoured", g("凭证=现金\r\n"), utf8WithSignature("凭证=现金\r\n"), true,
     "---答案---,---用户答题---,\r\n--凭证--,--凭证--,\r\n现金,现金,正确\r\n"},
    {"EmptyInnerPartGivesARowAndEmptyLastPartNone", g("x=a,,b,\r\n"), g("x=a,,b,\r\n"), true,
     "---答案---,---用户答题---,\r\n--x--,--x--,\r\na,a,正确\r\n,,正确\r\nb,b,正确\r\n"},
    {"QuotesAndCommasInCellsAreQuoted", g("a,b=say \"hi\"\r\n"), g("a,b=say \"hi\"\r\n"), true,
     "---答案---,---用户答题---,\r\n\"--a,b--\",\"--a,b--\",\r\n\"say \"\"hi\"\"\",\"say \"\"hi\"\"\",正确\r\n"},
    // An expected file that stops inside its last line was cut short.
    {"ExpectedCutShortIsNotRight", g("x=1"), g("x=1\r\n"), false,
     "---答案---,---用户答题---,\r\n--x--,--x--,\r\n1,1,正确\r\n"},
    {"LearnerCutShortIsNotRight", g("x=1\r\n"), g("x=1"), false,
     "---答案---,---用户答题---,\r\n--x--,--x--,\r\n1,1,正确\r\n"},
    {"FewerLearnerLinesIsWrong", g("x=1\r\ny=2\r\n"), g("x=1\r\n"), false,
     "---答案---,---用户答题---,\r\n--x--,--x--,\r\n1,1,正确\r\n--y--,,\r\n2,找不到答题记录,错误\r\n"},
};

// The case's name field becomes the test's name.
INSTANTIATE_TEST_SUITE_P(AnswerFilePairs, Grading, ::testing::ValuesIn(cases),
                         [](const ::testing::TestParamInfo<GradingCase> &info) { return info.param.name; });

TEST(StoredComparisons, OnePerQuestionReplacedAndCleared)
{
    const QString folder = testenv::makeTempFolder(QStringLiteral("stored")) + QLatin1Char('/');
    QFile a(folder + QStringLiteral("a.txt"));
    ASSERT_TRUE(a.open(QIODevice::WriteOnly));
    a.write("x=1\r\n");
    a.close();
    TOperationForm bar;
    // Before any comparison, the stored text is empty.
    EXPECT_EQ(bar.answerGrid(QString()), QString());
    bar.compareresult(folder + QStringLiteral("missing.txt"), folder + QStringLiteral("missing.txt"), nullptr);
    // Both comparisons run under the same question, so the second one replaces the first instead
    // of appending.
    bar.compareresult(a.fileName(), a.fileName(), nullptr);
    // The second comparison of the same question replaced the first.
    EXPECT_EQ(bar.answerGrid(QString()),
              QStringLiteral("---答案---,---用户答题---,\r\n--x--,--x--,\r\n1,1,正确\r\n"));
    // clearAnswers drops every stored comparison.
    bar.clearAnswers();
    EXPECT_EQ(bar.answerGrid(QString()), QString());
}

} // namespace
