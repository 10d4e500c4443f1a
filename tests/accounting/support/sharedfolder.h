#pragma once
// A current folder such as /tmp, shared with another user who has put a
// symbolic link under every name Dobrelo writes, each pointing at a file of
// the learner's (the victim). Dobrelo started from here must leave the folder,
// its links and the victim as they were. Header-only; include where needed.
#include "testenv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <gtest/gtest.h>

class SharedFolder
{
public:
    // Every file name Dobrelo writes by itself.
    static QStringList writtenNames()
    {
        return {QStringLiteral("VoucherCDS.cds"),    QStringLiteral("SheetContentCDS.cds"),
                QStringLiteral("sheetOpenCDS.cds"),  QStringLiteral("SheetSaveCDS.cds"),
                QStringLiteral("SOBCDS.cds"),        QStringLiteral("WageComputationalItemCDS.cds"),
                QStringLiteral("DebitCDS.xml"),      QStringLiteral("q1a.txt"),
                QStringLiteral("q1Da.txt")};
    }

    // Makes the folder with its links and the victim beside it.
    void make()
    {
        const QString base = testenv::makeTempFolder(QStringLiteral("shared"));
        folder = base + QStringLiteral("/tmp");
        victim = base + QStringLiteral("/victim.txt");
        ASSERT_TRUE(QDir().mkpath(folder));
        QFile file(victim);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(victimBytes());
        file.close();
        for (const QString &name : writtenNames())
            ASSERT_TRUE(QFile::link(victim, folder + QLatin1Char('/') + name)) << name.toStdString();
    }

    // Makes it and makes it this process's current folder until restore().
    void enter()
    {
        make();
        previous_ = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(folder));
    }

    void restore()
    {
        if (!previous_.isEmpty())
            QDir::setCurrent(previous_);
        previous_.clear();
    }

    // The folder holds its links and nothing else, each still pointing at the
    // victim, and the victim is untouched.
    void expectUntouched() const
    {
        QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
        names.sort();
        QStringList expected = writtenNames();
        expected.sort();
        EXPECT_EQ(names, expected) << "files were made in the current folder";
        for (const QString &name : writtenNames()) {
            const QFileInfo link(folder + QLatin1Char('/') + name);
            EXPECT_TRUE(link.isSymLink()) << name.toStdString();
            EXPECT_EQ(link.symLinkTarget(), victim) << name.toStdString();
        }
        QFile file(victim);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), victimBytes()) << "a save went through a link to the victim";
    }

    static QByteArray victimBytes() { return QByteArrayLiteral("the learner's own notes\n"); }

    QString folder, victim;

private:
    QString previous_;
};
