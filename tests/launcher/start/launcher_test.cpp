#include "testenv.h"

#include <QFile>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

namespace {

// A stand-in practice program that notes its start and "shows its window" 500 ms later.
void placeFakePracticeProgram(const QString &folder)
{
    QFile script(folder + QStringLiteral("/Tesvora"));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\n"
                 "echo \"$#\" > started.txt\n"
                 "sleep 0.5\n"
                 "echo shown > shown.txt\n");
    script.close();
    script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
}

bool waitForFile(const QString &name, int ms)
{
    for (int waited = 0; waited < ms; waited += 50) {
        if (QFile::exists(name))
            return true;
        QThread::msleep(50);
    }
    return QFile::exists(name);
}

int runLauncher(const QString &currentFolder)
{
    QProcess launcher;
    launcher.setWorkingDirectory(currentFolder);
    launcher.start(QStringLiteral(START_PROGRAM), {});
    if (!launcher.waitForFinished(5000))
        return -1;
    return launcher.exitStatus() == QProcess::NormalExit ? launcher.exitCode() : -1;
}

} // namespace

TEST(Launcher, StartsThePracticeProgramOfTheCurrentFolderAndEndsFirst)
{
    const QString folder = testenv::makeTempFolder(QStringLiteral("dist"));
    placeFakePracticeProgram(folder);
    EXPECT_EQ(runLauncher(folder), 0);
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/shown.txt"))) << "the launcher waited for the program";
    ASSERT_TRUE(waitForFile(folder + QStringLiteral("/shown.txt"), 5000));
    QFile started(folder + QStringLiteral("/started.txt"));
    ASSERT_TRUE(started.open(QIODevice::ReadOnly));
    EXPECT_EQ(started.readAll(), QByteArray("0\n")); // no arguments
}

TEST(Launcher, FromAnotherFolderStartsNothingAndStillEndsWithZero)
{
    const QString programFolder = testenv::makeTempFolder(QStringLiteral("dist"));
    const QString elsewhere = testenv::makeTempFolder(QStringLiteral("elsewhere"));
    placeFakePracticeProgram(programFolder);
    EXPECT_EQ(runLauncher(elsewhere), 0);
    QThread::msleep(800);
    EXPECT_FALSE(QFile::exists(programFolder + QStringLiteral("/started.txt")));
    EXPECT_FALSE(QFile::exists(elsewhere + QStringLiteral("/started.txt")));
}
