/*
 * Checks how QuestionConfig reads a question folder. config.txt fills the action record and the
 * data-file names. A Step count of N then reads answer0.txt to answer(N-1).txt, each needing the
 * TableName.js script it names. Every test goes through the fixture: it gets a fresh program
 * folder holding operationdata/q7/, writes files there, calls LoadQuestionConfig and inspects what
 * was kept. Failures raise ConfigError and stop the reading, but values already assigned stay in
 * place.
 */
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
    // The looping tests reset config and call this again for every case, so the q7 folder and
    // config.folder are set up anew each time. setBasicPath has to run before write(), because
    // write() builds its path from config.folder.
    void SetUp() override
    {
        program = testenv::makeTempFolder(QStringLiteral("dsh")) + QLatin1Char('/');
        QDir(program).mkpath(QStringLiteral("operationdata/q7"));
        config.setBasicPath(QStringLiteral("operationdata/q7/"), program);
    }

    // Text is stored GBK-encoded, which is what the reader assumes when a file has no signature. A
    // failed ASSERT here returns only from this helper, not from the calling test.
    void write(const QString &name, const QString &text)
    {
        QFile file(config.folder + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(gbk::encode(text));
    }

    QString program;
    QuestionConfig config;
};

// The folder is the program folder followed by the argument, with backslashes turned into slashes.
// basicpathstr keeps the argument exactly as it was given.
TEST_F(QuestionConfigTest, FolderIsProgramFolderPlusArgumentWithBackslashesNative)
{
    EXPECT_EQ(config.folder, program + QStringLiteral("operationdata/q7/"));
    QuestionConfig windowsShape;
    windowsShape.setBasicPath(QStringLiteral("operationdata\\q7\\"), program);
    EXPECT_EQ(windowsShape.folder, config.folder);
    EXPECT_EQ(windowsShape.basicpathstr, QStringLiteral("operationdata\\q7\\"));
}

// The lower-case "step" key still sets Step, and the value "1 " keeps its trailing blank. Keys
// that are absent, such as actDepartment and AccountingCDS, read as empty. The data-file names
// come from the same config.txt.
TEST_F(QuestionConfigTest, ReadsBothRecordsAndEveryAnswerDefinition)
{
    write(QStringLiteral("config.txt"),
          QStringLiteral("step=2\r\nNeedLogin=0\r\nactArea=1\r\nactClient=1 \r\nactWageTableInput=3\r\n"
                         "loginname=张三\r\nuserloginDate=2014-1-5\r\naccountingName=某公司\r\n"
                         "VoucherCDS=v.cds\r\nDepartmentCDS=dep.xml\r\n"));
    write(QStringLiteral("answer0.txt"),
          QStringLiteral("TableName=VoucherCDS\r\nAnswerName=凭证数\r\nAnswer=6\r\nDoAnswer=old\r\n"));
    write(QStringLiteral("answer1.txt"), QStringLiteral("TableName=AreaCDS\r\nAnswerName=地区\r\nAnswer=国内\r\n"));
    write(QStringLiteral("VoucherCDS.js"), QStringLiteral("answerstr = VoucherCDS.RecordCount;"));
    write(QStringLiteral("AreaCDS.js"), QStringLiteral("answerstr = '国内';"));
    config.LoadQuestionConfig();

    // value() looks a key up by name and agrees with the matching member.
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

    // step=2 yields exactly two answer records, answer0 first. Both of their scripts must exist or
    // loading fails.
    ASSERT_EQ(config.AnswerRecords.size(), 2);
    EXPECT_EQ(config.AnswerRecords[0].TableName, QStringLiteral("VoucherCDS"));
    EXPECT_EQ(config.AnswerRecords[0].DoAnswer, QStringLiteral("old"));
    EXPECT_EQ(config.AnswerRecords[1].AnswerName, QStringLiteral("地区"));
    EXPECT_EQ(config.AnswerRecords[1].Answer, QStringLiteral("国内"));
}

// Pins the positions of the keys in fields(), the list SetRecordDeftValue fills.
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

// With Step 0 no answer file is needed and the answer list stays empty, but the data-file names
// are still read.
TEST_F(QuestionConfigTest, StepZeroReadsNoAnswerFile)
{
    write(QStringLiteral("config.txt"), QStringLiteral("Step=0\r\nNeedLogin=1\r\nAccountingCDS=a.cds\r\n"));
    config.LoadQuestionConfig();
    EXPECT_TRUE(config.AnswerRecords.isEmpty());
    EXPECT_EQ(config.CDSFileName.AccountingCDS, QStringLiteral("a.cds"));
}

// The flags show the order of reading. An empty, non-integer or negative Step fails after the
// action keys were read but before VoucherCDS. A missing answer file fails after both.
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
        {QStringLiteral("Step=2\r\nNeedLogin=1\r\nVoucherCDS=v\r\nactArea=1\r\n"), true, QStringLiteral("answer1.txt"), true, true},
        {QStringLiteral("Step=1\r\nNeedLogin=1\r\nVoucherCDS=v\r\nactArea=1\r\n"), false, QStringLiteral("answer0.txt"), true, true},
    };
    for (const Case &c : cases) {
        // Each case needs a clean start. In the last case answer0.txt must be absent, so none may
        // remain from the cases before it.
        config = QuestionConfig{};
        SetUp();
        write(QStringLiteral("config.txt"), c.configText);
        if (c.writeAnswer0) {
            write(QStringLiteral("answer0.txt"), QStringLiteral("TableName=VoucherCDS\r\nAnswerName=n\r\nAnswer=1\r\n"));
            write(QStringLiteral("VoucherCDS.js"), QStringLiteral("answerstr = 1;"));
        }
        try {
            config.LoadQuestionConfig();
            // This line runs only when nothing was thrown. ADD_FAILURE does not stop the test, so
            // the remaining cases still run.
            ADD_FAILURE() << "no error for " << c.configText.toStdString();
        } catch (const ConfigError &error) {
            EXPECT_TRUE(error.message().contains(c.messagePart)) << error.message().toStdString();
        }
        // These checks run after the catch, so they record what the config held at the moment it
        // failed.
        EXPECT_EQ(config.ActionIniRecord.actArea == QStringLiteral("1"), c.actionRead);
        EXPECT_EQ(config.CDSFileName.VoucherCDS == QStringLiteral("v"), c.cdsRead);
    }
}

// With no config.txt the error comes before any key is assigned, so Step stays empty.
TEST_F(QuestionConfigTest, MissingConfigFileRaises)
{
    EXPECT_THROW(config.LoadQuestionConfig(), ConfigError);
    EXPECT_TRUE(config.ActionIniRecord.Step.isEmpty());
}

// A question folder that cannot be worked or answered is refused with one
// message naming the file: a damaged config.txt or answer definition (random
// bytes, a missing key), a configured login without a date, a missing or
// empty answer script. A healthy folder passes.
TEST_F(QuestionConfigTest, FolderThatCannotBeAnsweredIsRefusedNamingTheFile)
{
    // The bytes include a NUL, so the length is passed explicitly; otherwise the array would end
    // at the NUL.
    const QByteArray randomBytes("\x8f\x01\xfe=\xd3\x00\x9a\r\n\xc4\xe5\x13\x7f", 14);
    // NeedLogin is 0 here, yet the "no date" case below shows that a loginname without
    // userloginDate is still refused.
    const QByteArray goodConfig = "Step=1\r\nNeedLogin=0\r\nloginname=a\r\nuserloginDate=2025-01-01\r\n";
    const QByteArray goodAnswer = "TableName=VoucherCDS\r\nAnswerName=n\r\nAnswer=6\r\n";
    const QByteArray goodScript = "answerstr = VoucherCDS.RecordCount;";
    struct Case
    {
        const char *what;
        QByteArray config, answer, script; // "<none>": the file is missing
        const char *file;                  // the file named, nullptr: loads
        const char *reason;
    };
    // Each case changes a single file from the healthy set, so the error must name that file. Each
    // reason is matched as a prefix after the fixed header.
    const Case cases[] = {
        {"healthy", goodConfig, goodAnswer, goodScript, nullptr, ""},
        {"random config", randomBytes, goodAnswer, goodScript, "config.txt", "'' is not a valid integer value"},
        {"no date", "Step=1\r\nNeedLogin=0\r\nloginname=a\r\n", goodAnswer, goodScript, "config.txt",
         "'' is not a valid date"},
        {"bad date", "Step=1\r\nuserloginDate=2014-13-40\r\n", goodAnswer, goodScript, "config.txt",
         "'2014-13-40' is not a valid date"},
        {"random answer", goodConfig, randomBytes, goodScript, "answer0.txt", "'' is not a dataset name"},
        {"no label", goodConfig, "TableName=VoucherCDS\r\nAnswer=6\r\n", goodScript, "answer0.txt",
         "AnswerName is missing"},
        {"no expected", goodConfig, "TableName=VoucherCDS\r\nAnswerName=n\r\n", goodScript, "answer0.txt",
         "Answer is missing"},
        {"missing answer", goodConfig, "<none>", goodScript, "answer0.txt", "无法打开文件"},
        {"missing script", goodConfig, goodAnswer, "<none>", "VoucherCDS.js", "无法打开文件"},
        {"empty script", goodConfig, goodAnswer, " \r\n", "VoucherCDS.js", "The answer script is empty"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        config = QuestionConfig{};
        SetUp();
        // The bytes are written raw rather than through write(), so the random and pre-encoded
        // contents reach the disk unchanged.
        const std::pair<const char *, QByteArray> files[] = {
            {"config.txt", c.config}, {"answer0.txt", c.answer}, {"VoucherCDS.js", c.script}};
        for (const auto &[name, bytes] : files) {
            if (bytes == "<none>")
                continue;
            QFile file(config.folder + QLatin1String(name));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(bytes);
        }
        try {
            config.LoadQuestionConfig();
            EXPECT_EQ(c.file, nullptr) << "not refused";
        } catch (const ConfigError &error) {
            // Stops the whole test at the first case that is refused although it should load.
            ASSERT_NE(c.file, nullptr) << error.message().toStdString();
            // The header names the path as given to setBasicPath, relative to the program folder.
            // A newline then separates it from the reason.
            EXPECT_TRUE(error.message().startsWith(QStringLiteral("题目文件“operationdata/q7/%1”有误，本题不能作答。\n%2")
                                                       .arg(QLatin1String(c.file), QString::fromUtf8(c.reason))))
                << error.message().toStdString();
        }
    }
}

} // namespace
