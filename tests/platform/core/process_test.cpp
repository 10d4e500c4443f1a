/*
 * Checks that process::start launches a program without waiting for it, passes each argument
 * unchanged, runs the program in the given working folder, and reports false for a program that
 * does not exist. Also checks that two sound::playAsync calls return at once, one for a real wave
 * file and one for a missing file.
 */
#include "process.h"
#include "sound.h"
#include "testenv.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTest>
#include <gtest/gtest.h>

TEST(Process, StartsWithArgumentsAndWorkingFolderAsGivenWithoutWaiting)
{
    const QString folder = testenv::makeTempFolder(QStringLiteral("proc"));
    QElapsedTimer timer;
    timer.start();
    // The argument keeps its blank and its backslash: no shell is involved.
    // The output is renamed into place once whole.
    ASSERT_TRUE(process::start(QStringLiteral("/bin/sh"),
                               {QStringLiteral("-c"),
                                QStringLiteral("sleep 0.5; pwd > out.tmp; printf '%s\\n' \"$0\" >> out.tmp; mv out.tmp out.txt"),
                                QStringLiteral("operationdata\\a b\\")},
                               folder));
    // The script sleeps 0.5 s before writing anything, so a return in under 400 ms shows that
    // start did not wait for it.
    EXPECT_LT(timer.elapsed(), 400);
    QFile out(folder + QStringLiteral("/out.txt"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return out.exists(); }, 10000));
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    // pwd writes the working folder, and with sh -c the first argument after the script becomes
    // $0, so the file holds the folder and then the argument with its blank and backslashes
    // intact.
    EXPECT_EQ(QString::fromUtf8(out.readAll()), folder + QStringLiteral("\noperationdata\\a b\\\n"));
}

TEST(Process, MissingProgramReportsFailure)
{
    EXPECT_FALSE(process::start(QStringLiteral("./no-such-program")));
}

TEST(Sound, NeverBlocksAndIgnoresMissingFiles)
{
    const QString folder = testenv::makeTempFolder(QStringLiteral("sound"));
    // A one-second silent wave: a player that blocked would take a second.
    QFile wav(folder + QStringLiteral("/click.wav"));
    ASSERT_TRUE(wav.open(QIODevice::WriteOnly));
    // 8000 one-byte samples at 8000 Hz make exactly one second of sound.
    const quint32 rate = 8000, bytes = rate;
    QByteArray header("RIFF");
    // Both helpers write least significant byte first, the byte order RIFF headers use.
    auto put32 = [&header](quint32 v) { for (int i = 0; i < 4; ++i) header.append(char((v >> (8 * i)) & 0xff)); };
    auto put16 = [&header](quint16 v) { header.append(char(v & 0xff)); header.append(char(v >> 8)); };
    // The RIFF size counts everything after this field: 4 bytes of "WAVE", 24 of the fmt chunk and
    // 8 of the data header make 36, plus 8000 sample bytes gives 8036.
    put32(36 + bytes);
    header.append("WAVEfmt ");
    // Chunk size 16, PCM format 1, one channel, 8000 Hz, byte rate 8000 (rate × 1 channel × 1
    // byte), block align 1, 8 bits per sample.
    put32(16); put16(1); put16(1); put32(rate); put32(rate); put16(1); put16(8);
    header.append("data");
    put32(bytes);
    // 0x80 is the midpoint of unsigned 8-bit samples, so every sample is silent.
    wav.write(header + QByteArray(int(bytes), char(0x80)));
    wav.close();

    QElapsedTimer timer;
    timer.start();
    sound::playAsync(wav.fileName());
    sound::playAsync(folder + QStringLiteral("/missing.wav"));
    // Both calls together must take under half the clip's one-second length.
    EXPECT_LT(timer.elapsed(), 500);
}
