// The built Dobrelo on each untouched shipped account-set, operator and
// workflow question, started as the practice program starts it: the practice
// program's message, sent before any work, gets both answer files before the
// send returns; they differ (nothing was done) and the process ends.
#include "../support/dobreloscreen.h"

#include <gtest/gtest.h>

namespace {

class SystemProcess : public ::testing::TestWithParam<const char *>
{
};

INSTANTIATE_TEST_SUITE_P(WageFolders, SystemProcess, ::testing::Values("wage01", "wage02", "wage03"));

TEST_P(SystemProcess, TheMessageWithoutWorkGetsTwoDifferentFilesAndTheRunEnds)
{
    const QString question = QString::fromLatin1(GetParam());
    QuestionProcess run;
    run.start(question);
    if (HasFatalFailure())
        return;
    // The start-up forms are up: the account-set chooser of a login question,
    // else the main window.
    const QString startedWindow = question == QLatin1String("account01") ? QStringLiteral("打开帐套")
                                                                           : operationhandover::dobreloCaption;
    ASSERT_TRUE(waitForDobreloWindow(run, startedWindow)) << startedWindow.toStdString() << " did not appear";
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
