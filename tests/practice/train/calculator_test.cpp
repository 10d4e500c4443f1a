// The tool bar's calculator button: the desktop's calculator, or a word why not.
#include "trainfixture.h"

#include "bitmapbutton.h"
#include "dialogs.h"
#include "testenv.h"

#include <QFile>
#include <QTest>

class CalculatorTest : public TrainFixture
{
protected:
    void SetUp() override
    {
        TrainFixture::SetUp();
        savedPath = qgetenv("PATH");
        bin = testenv::makeTempFolder(QStringLiteral("calculators"));
        qputenv("PATH", bin.toLocal8Bit());
    }

    void TearDown() override
    {
        qputenv("PATH", savedPath);
        TrainFixture::TearDown();
    }

    QByteArray savedPath;
    QString bin;
};

TEST_F(CalculatorTest, StartsTheCalculatorOnThePathOrSaysThereIsNone)
{
    setChapterRun(201);
    startRun(QStringLiteral("计算器"));
    ASSERT_TRUE(waitLoaded());

    // No calculator on the path: the learner is told.
    QTest::mouseClick(form->btncalc, Qt::LeftButton);
    ASSERT_EQ(dialogs::testing::shown().size(), 1);
    EXPECT_EQ(dialogs::testing::shown().at(0).kind, QStringLiteral("message"));
    EXPECT_EQ(dialogs::testing::shown().at(0).text, QStringLiteral("本机没有安装计算器程序，无法打开计算器。"));
    EXPECT_EQ(dialogs::testing::shown().at(0).caption, QStringLiteral("提示"));

    // A calculator on the path is started, with no word.
    dialogs::testing::clear();
    const QString calculator = bin + QStringLiteral("/galculator");
    const QString ran = calculator + QStringLiteral(".ran");
    QFile script(calculator);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\necho \"$#\" > \"$0.ran\"\n");
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QTest::mouseClick(form->btncalc, Qt::LeftButton);
    EXPECT_TRUE(dialogs::testing::shown().isEmpty());
    ASSERT_TRUE(waitFor([&] { return QFile(ran).size() > 0; }, 10000));
    QFile result(ran);
    ASSERT_TRUE(result.open(QIODevice::ReadOnly));
    EXPECT_EQ(result.readAll().trimmed(), QByteArray("0")); // started without arguments
    QTest::mouseClick(form->closeBtn, Qt::LeftButton);
}
