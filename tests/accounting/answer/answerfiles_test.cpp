#include "answererror.h"
#include "answerfiles.h"
#include "testenv.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

QByteArray readAll(const QString &path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

TAnswerRecord answer(const QString &name, const QString &expected, const QString &given)
{
    TAnswerRecord record;
    record.TableName = QStringLiteral("VoucherCDS");
    record.AnswerName = name;
    record.Answer = expected;
    record.DoAnswer = given;
    return record;
}

TEST(AnswerFiles, GbkLinesEachEndedByCrLfWithoutSignature)
{
    const QString folder = testenv::makeTempFolder(QStringLiteral("answers")) + QLatin1Char('/');
    const QList<TAnswerRecord> answers{
        answer(QStringLiteral("科目"), QStringLiteral("1001,库存现金"), QStringLiteral("1001,现金")),
        answer(QStringLiteral("金额"), QStringLiteral("200"), QString()),
    };
    answerfiles::write(folder, answers);
    // 科目 BF C6 C4 BF, 库存现金 BF E2 B4 E6 CF D6 BD F0, 现金 CF D6 BD F0, 金额 BD F0 B6 EE
    EXPECT_EQ(readAll(folder + QStringLiteral("q1a.txt")),
              QByteArray("\xBF\xC6\xC4\xBF=1001,\xBF\xE2\xB4\xE6\xCF\xD6\xBD\xF0\r\n"
                         "\xBD\xF0\xB6\xEE=200\r\n"));
    EXPECT_EQ(readAll(folder + QStringLiteral("q1Da.txt")),
              QByteArray("\xBF\xC6\xC4\xBF=1001,\xCF\xD6\xBD\xF0\r\n"
                         "\xBD\xF0\xB6\xEE=\r\n"));
}

TEST(AnswerFiles, QuestionWithoutDefinitionsGivesTwoEmptyFilesReplacingOldOnes)
{
    const QString folder = testenv::makeTempFolder(QStringLiteral("empty")) + QLatin1Char('/');
    for (const char *name : {"q1a.txt", "q1Da.txt"}) {
        QFile old(folder + QLatin1String(name));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old=content from an earlier run\r\n");
    }
    answerfiles::write(folder, {});
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("q1a.txt")));
    EXPECT_EQ(readAll(folder + QStringLiteral("q1a.txt")), QByteArray());
    EXPECT_EQ(readAll(folder + QStringLiteral("q1Da.txt")), QByteArray());
}

TEST(AnswerFiles, LineBreaksInValuesBecomeLinesOfTheirOwnAndForeignCharactersTheDefault)
{
    const QList<TAnswerRecord> answers{
        answer(QStringLiteral("a"), QStringLiteral("x\ny\r\nz\rw"), QStringLiteral("v") + QChar(0x0E01)),
    };
    EXPECT_EQ(answerfiles::content(answers, true), QByteArray("a=x\r\ny\r\nz\r\nw\r\n"));
    EXPECT_EQ(answerfiles::content(answers, false), QByteArray("a=v?\r\n"));
}

TEST(AnswerFiles, UnwritableFolderRaisesNamingTheFile)
{
    const QString folder = testenv::makeTempFolder(QStringLiteral("gone")) + QStringLiteral("/missing/");
    try {
        answerfiles::write(folder, {answer(QStringLiteral("a"), QStringLiteral("1"), QStringLiteral("1"))});
        FAIL() << "no error raised";
    } catch (const AnswerError &error) {
        EXPECT_TRUE(error.message().contains(folder + QStringLiteral("q1a.txt"))) << error.what();
    }
}

} // namespace
