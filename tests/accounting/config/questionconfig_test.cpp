#include "configerror.h"
#include "gbk.h"
#include "questionconfig.h"
#include "testenv.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

class QuestionConfigTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        program = testenv::makeTempFolder(QStringLiteral("dsh")) + QLatin1Char('/');
        QDir(program).mkpath(QStringLiteral("operationdata/q7"));
        config.setBasicPath(QStringLiteral("operationdata/q7/"), program);
    }

    void write(const QString &name, const QString &text)
    {
        QFile file(config.folder + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(gbk::encode(text));
    }

    QString program;
    QuestionConfig config;
};

TEST_F(QuestionConfigTest, FolderIsProgramFolderPlusArgumentWithBackslashesNative)
{
    EXPECT_EQ(config.folder, program + QStringLiteral("operationdata/q7/"));
    QuestionConfig windowsShape;
    windowsShape.setBasicPath(QStringLiteral("operationdata\\q7\\"), program);
    EXPECT_EQ(windowsShape.folder, config.folder);
    EXPECT_EQ(windowsShape.basicpathstr, QStringLiteral("operationdata\\q7\\"));
}

TEST_F(QuestionConfigTest, ReadsBothRecordsAndEveryAnswerDefinition)
{
    write(QStringLiteral("config.txt"),
          QStringLiteral("step=2\r\nNeedLogin=0\r\nactArea=1\r\nactClient=1 \r\nactWageTableInput=3\r\n"
                         "loginname=张三\r\nuserloginDate=2014-1-5\r\naccountingName=某公司\r\n"
                         "VoucherCDS=v.cds\r\nDepartmentCDS=dep.xml\r\n"));
    write(QStringLiteral("answer0.txt"),
          QStringLiteral("TableName=VoucherCDS\r\nAnswerName=凭证数\r\nAnswer=6\r\nDoAnswer=old\r\n"));
    write(QStringLiteral("answer1.txt"), QStringLiteral("TableName=AreaCDS\r\nAnswerName=地区\r\nAnswer=国内\r\n"));
    config.LoadQuestionConfig();

    const TActionIniRecord &action = config.ActionIniRecord;
    EXPECT_EQ(action.Step, QStringLiteral("2"));
    EXPECT_EQ(action.value(QStringLiteral("actArea")), QStringLiteral("1"));
    EXPECT_EQ(action.actClient, QStringLiteral("1 "));
    EXPECT_EQ(action.actWageTableInput, QStringLiteral("3"));
    EXPECT_EQ(action.actDepartment, QString());
    EXPECT_EQ(action.loginname, QStringLiteral("张三"));
    EXPECT_EQ(action.userloginDate, QStringLiteral("2014-1-5"));
    EXPECT_EQ(action.accountingName, QStringLiteral("某公司"));
    EXPECT_EQ(config.CDSFileName.VoucherCDS, QStringLiteral("v.cds"));
    EXPECT_EQ(config.CDSFileName.DepartmentCDS, QStringLiteral("dep.xml"));
    EXPECT_EQ(config.CDSFileName.AccountingCDS, QString());

    ASSERT_EQ(config.AnswerRecords.size(), 2);
    EXPECT_EQ(config.AnswerRecords[0].TableName, QStringLiteral("VoucherCDS"));
    EXPECT_EQ(config.AnswerRecords[0].DoAnswer, QStringLiteral("old"));
    EXPECT_EQ(config.AnswerRecords[1].AnswerName, QStringLiteral("地区"));
    EXPECT_EQ(config.AnswerRecords[1].Answer, QStringLiteral("国内"));
}

TEST_F(QuestionConfigTest, ActionRecordListsItsFortyTwoKeysInOrder)
{
    const RecordFields fields = config.ActionIniRecord.fields();
    ASSERT_EQ(fields.size(), 42);
    EXPECT_EQ(fields[0].name, QStringLiteral("Step"));
    EXPECT_EQ(fields[3].name, QStringLiteral("actWageSheet"));
    EXPECT_EQ(fields[25].name, QStringLiteral("ACTCourseSetOut"));
    EXPECT_EQ(fields[38].name, QStringLiteral("actVoucherCashier"));
    EXPECT_EQ(fields[41].name, QStringLiteral("accountingName"));
}

TEST_F(QuestionConfigTest, StepZeroReadsNoAnswerFile)
{
    write(QStringLiteral("config.txt"), QStringLiteral("Step=0\r\nAccountingCDS=a.cds\r\n"));
    config.LoadQuestionConfig();
    EXPECT_TRUE(config.AnswerRecords.isEmpty());
    EXPECT_EQ(config.CDSFileName.AccountingCDS, QStringLiteral("a.cds"));
}

TEST_F(QuestionConfigTest, FailuresStopTheReadingAndKeepWhatWasReadBefore)
{
    struct Case
    {
        QString configText;
        bool writeAnswer0;
        QString messagePart;
        bool actionRead;
        bool cdsRead;
    };
    const QList<Case> cases{
        {QStringLiteral("Step=\r\nVoucherCDS=v\r\nactArea=1\r\n"), true, QStringLiteral("'' is not a valid integer"), true, false},
        {QStringLiteral("Step=two\r\nVoucherCDS=v\r\nactArea=1\r\n"), true, QStringLiteral("'two'"), true, false},
        {QStringLiteral("Step=-1\r\nVoucherCDS=v\r\nactArea=1\r\n"), true, QStringLiteral("Range check error"), true, false},
        {QStringLiteral("Step=2\r\nVoucherCDS=v\r\nactArea=1\r\n"), true, QStringLiteral("answer1.txt"), true, true},
        {QStringLiteral("Step=1\r\nVoucherCDS=v\r\nactArea=1\r\n"), false, QStringLiteral("answer0.txt"), true, true},
    };
    for (const Case &c : cases) {
        config = QuestionConfig{};
        SetUp();
        write(QStringLiteral("config.txt"), c.configText);
        if (c.writeAnswer0)
            write(QStringLiteral("answer0.txt"), QStringLiteral("Answer=1\r\n"));
        try {
            config.LoadQuestionConfig();
            ADD_FAILURE() << "no error for " << c.configText.toStdString();
        } catch (const ConfigError &error) {
            EXPECT_TRUE(error.message().contains(c.messagePart)) << error.message().toStdString();
        }
        EXPECT_EQ(config.ActionIniRecord.actArea == QStringLiteral("1"), c.actionRead);
        EXPECT_EQ(config.CDSFileName.VoucherCDS == QStringLiteral("v"), c.cdsRead);
    }
}

TEST_F(QuestionConfigTest, MissingConfigFileRaises)
{
    EXPECT_THROW(config.LoadQuestionConfig(), ConfigError);
    EXPECT_TRUE(config.ActionIniRecord.Step.isEmpty());
}

} // namespace
