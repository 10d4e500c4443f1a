// The built Dobrelo on the untouched master-data question: started as the
// practice program starts it, the practice program's message gets both answer
// files before the send returns (the learner's differs: nothing was entered),
// and the process ends.
#include "../support/questionprocess.h"
#include "gbk.h"

#include <gtest/gtest.h>

namespace {

TEST(MasterQuestionProcess, UntouchedQuestionGivesDifferingFilesAndEnds)
{
    QuestionProcess run;
    run.start(QStringLiteral("master01"));
    if (HasFatalFailure())
        return;
    run.sendFinish();
    if (HasFatalFailure())
        return;
    EXPECT_EQ(run.read(QStringLiteral("q1a.txt")),
              gbk::encode(QStringLiteral("部门=06,财务部\r\n会计科目=1221-01,职工借款,资产,借,部门 职员\r\n科目期初=1122,50000.00\r\n")));
    EXPECT_EQ(run.read(QStringLiteral("q1Da.txt")), gbk::encode(QStringLiteral("部门=\r\n会计科目=\r\n科目期初=1122,0.00\r\n")));
    run.expectEnds();
}

} // namespace
