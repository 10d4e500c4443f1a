// The built Dobrelo on each untouched bill question: started as the practice
// program starts it, the practice program's message gets both answer files
// before the send returns (the learner's differ: nothing was done), and the
// process ends.
#include "../support/questionprocess.h"
#include "gbk.h"

#include <gtest/gtest.h>

namespace {

class BillQuestionProcess : public ::testing::TestWithParam<const char *>
{
};

TEST_P(BillQuestionProcess, UntouchedQuestionGivesDifferingFilesAndEnds)
{
    const QString name = QString::fromLatin1(GetParam());
    QuestionProcess run;
    run.start(name);
    if (HasFatalFailure())
        return;
    run.sendFinish();
    if (HasFatalFailure())
        return;
    const QByteArray expected = run.read(QStringLiteral("q1a.txt"));
    const QByteArray learner = run.read(QStringLiteral("q1Da.txt"));
    EXPECT_TRUE(expected.startsWith(gbk::encode(name == QLatin1String("bill01") ? QStringLiteral("应付单据=")
                                                                                : QStringLiteral("记账凭证="))));
    EXPECT_FALSE(learner.isEmpty());
    EXPECT_NE(learner, expected);
    run.expectEnds();
}

INSTANTIATE_TEST_SUITE_P(ShippedBillQuestions, BillQuestionProcess, ::testing::Values("bill01", "billvoucher01"));

} // namespace
