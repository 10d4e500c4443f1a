// The tool bar's calculator button: the desktop's calculator, or a word why not.
#include "trainfixture.h"

#include "bitmapbutton.h"
#include "dialogs.h"
#include "testenv.h"

#include <QDir>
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
    dialogs::testing::queueAnswer(dialogs::IDOK);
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

// A relative folder on the path names wherever the program happened to be
// started from (another user's /tmp): a calculator planted there is never run,
// and the one in a folder named in full is.
TEST_F(CalculatorTest, RelativePathEntriesAreNotSearched)
{
    setChapterRun(201);
    startRun(QStringLiteral("计算器"));
    ASSERT_TRUE(waitLoaded());

    const QString planted = testenv::makeTempFolder(QStringLiteral("planted"));
    ASSERT_TRUE(QDir(planted).mkpath(QStringLiteral("bin")));
    const auto plant = [](const QString &file) {
        QFile script(file);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\necho ran > \"$0.ran\"\n");
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    };
    plant(planted + QStringLiteral("/xcalc"));
    plant(planted + QStringLiteral("/bin/xcalc"));
    const QString previousFolder = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(planted));
    const auto plantedRan = [&] {
        return QFile::exists(planted + QStringLiteral("/xcalc.ran")) || QFile::exists(planted + QStringLiteral("/bin/xcalc.ran"));
    };

    // Only relative entries: no calculator, and the learner is told.
    for (const char *path : {".", "", "bin", "./bin", ".:bin::./bin"}) {
        SCOPED_TRACE(path);
        dialogs::testing::clear();
        qputenv("PATH", path);
        dialogs::testing::queueAnswer(dialogs::IDOK);
        QTest::mouseClick(form->btncalc, Qt::LeftButton);
        ASSERT_EQ(dialogs::testing::messages(), QStringList{QStringLiteral("本机没有安装计算器程序，无法打开计算器。")});
    }

    // Relative entries before a full one: the full one's calculator is started.
    dialogs::testing::clear();
    plant(bin + QStringLiteral("/xcalc"));
    qputenv("PATH", (QStringLiteral(".:bin::") + bin).toLocal8Bit());
    QTest::mouseClick(form->btncalc, Qt::LeftButton);
    EXPECT_TRUE(dialogs::testing::shown().isEmpty());
    EXPECT_TRUE(waitFor([&] { return QFile::exists(bin + QStringLiteral("/xcalc.ran")); }, 10000));
    QDir::setCurrent(previousFolder);
    EXPECT_FALSE(plantedRan());
    QTest::mouseClick(form->closeBtn, Qt::LeftButton);
}
