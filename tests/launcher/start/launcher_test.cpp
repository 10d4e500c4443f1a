/*
 * Checks that the launcher starts the Tesvora program in its own folder and exits before that
 * program finishes. The launcher is copied into a temporary folder beside a shell script named
 * Tesvora, then run from several working folders. placeProgram writes a script that records its
 * argument count in a note file and writes shown.txt half a second later. runLauncher runs the
 * launcher and returns its exit code. waitForFile polls for the delayed file.
 */
#include "testenv.h"

#include <qtestsupport_core.h>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

namespace {

// A program named Tesvora that notes its start in its own folder, under the
// given name, and "shows its window" 500 ms later.
void placeProgram(const QString &folder, const QByteArray &note)
{
    QFile script(folder + QStringLiteral("/Tesvora"));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    // The script first changes to its own folder, so the note and shown.txt land beside it
    // whatever folder it was started from. $# is recorded so the test can check the launcher
    // passed no arguments.
    script.write("#!/bin/sh\n"
                 "cd \"$(dirname \"$0\")\"\n"
                 "echo \"$#\" > " + note + "\n"
                 "sleep 0.5\n"
                 "echo shown > shown.txt\n");
    script.close();
    // Without the owner execute bit the launcher could not start the written script.
    script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
}

bool waitForFile(const QString &name, int ms)
{
    // qWaitFor keeps processing events while polling, and returns false if the file has not
    // appeared within ms milliseconds.
    return QTest::qWaitFor([&name] { return QFile::exists(name); }, ms);
}

int runLauncher(const QString &launcher, const QString &currentFolder)
{
    QProcess process;
    process.setWorkingDirectory(currentFolder);
    process.start(launcher, {});
    // -1 covers both a launcher still running after five seconds and one that crashed, so either
    // case fails the expectation of 0.
    if (!process.waitForFinished(5000))
        return -1;
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

} // namespace

// The launcher starts the practice program beside it, from whatever folder it
// is run, and never a program of that name in the current folder.
TEST(Launcher, StartsThePracticeProgramBesideItAndEndsFirst)
{
    const struct
    {
        const char *what;
        bool fromProgramFolder;
        bool planted;
    } cases[] = {
        {"run from the program folder", true, false},
        {"run from another folder", false, false},
        {"run from a folder holding a planted Tesvora", false, true},
    };
    for (const auto &c : cases) {
        const QString programFolder = testenv::makeTempFolder(QStringLiteral("dist"));
        const QString launcher = programFolder + QStringLiteral("/start");
        ASSERT_TRUE(QFile::copy(QStringLiteral(START_PROGRAM), launcher)) << c.what;
        placeProgram(programFolder, "started.txt");
        const QString elsewhere = testenv::makeTempFolder(QStringLiteral("elsewhere"));
        if (c.planted)
            placeProgram(elsewhere, "planted.txt");

        EXPECT_EQ(runLauncher(launcher, c.fromProgramFolder ? programFolder : elsewhere), 0) << c.what;
        // shown.txt appears 500 ms after the script starts. If it is absent right after the
        // launcher returns, the launcher did not wait for the program.
        EXPECT_FALSE(QFile::exists(programFolder + QStringLiteral("/shown.txt"))) << c.what << ": the launcher waited";
        ASSERT_TRUE(waitForFile(programFolder + QStringLiteral("/shown.txt"), 5000)) << c.what;
        QFile started(programFolder + QStringLiteral("/started.txt"));
        ASSERT_TRUE(started.open(QIODevice::ReadOnly)) << c.what;
        EXPECT_EQ(started.readAll(), QByteArray("0\n")) << c.what; // no arguments
        // In the planted case, a Tesvora in the working folder would have written planted.txt. Its
        // absence shows the program was found by the launcher's location, not the current folder.
        EXPECT_FALSE(QFile::exists(elsewhere + QStringLiteral("/planted.txt"))) << c.what;
        EXPECT_FALSE(QFile::exists(elsewhere + QStringLiteral("/shown.txt"))) << c.what;
    }
}
