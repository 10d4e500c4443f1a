// The built Dobrelo on each untouched shipped account-set, operator and
// workflow question, started as the practice program starts it: the practice
// program's message, sent before any work, gets both answer files before the
// send returns; they differ (nothing was done) and the process ends.
#include "../support/questionprocess.h"

#include <QThread>
#include <gtest/gtest.h>

namespace {

class SystemProcess : public ::testing::TestWithParam<const char *>
{
};

INSTANTIATE_TEST_SUITE_P(WageFolders, SystemProcess, ::testing::Values("wage01", "wage02", "wage03"));

TEST_P(SystemProcess, TheMessageWithoutWorkGetsTwoDifferentFilesAndTheRunEnds)
{
    QuestionProcess run;
    run.start(QString::fromLatin1(GetParam()));
    if (HasFatalFailure())
        return;
    QThread::msleep(500); // the start-up forms of a login question are up
    run.sendFinish();
    if (HasFatalFailure())
        return;
    const QByteArray expected = run.read(QStringLiteral("q1a.txt"), {});
    const QByteArray answered = run.read(QStringLiteral("q1Da.txt"), {});
    EXPECT_FALSE(expected.isEmpty());
    EXPECT_FALSE(answered.isEmpty());
    EXPECT_NE(expected, answered);
    run.expectEnds();
}

INSTANTIATE_TEST_SUITE_P(ShippedFolders, SystemProcess,
                         ::testing::Values("account01", "operator01", "workflow01", "asset01", "asset02", "asset03",
                                           "asset04"));

} // namespace
