// What every whole-program test of the practice program does the same way:
// a private copy of the built program folder, the program started by its own
// start-up code with a test road run once the main window is up, the program
// closed afterwards, and rows read back from the bank it used. Kept in one
// place so a change to how the program is started or closed is made once.
#pragma once

#include "startup.h"

#include "bitmapbutton.h"
#include "dbctrl.h"
#include "dialogs.h"
#include "inifile.h"
#include "mainform.h"
#include "paths.h"
#include "testenv.h"
#include "trainmainform.h"
#include "uniquery.h"

#include <QApplication>
#include <QList>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <functional>

namespace e2e {

// Copies the built program folder to a fresh temporary folder named after
// tag and points the program at it, so the test never touches the build.
// Returns false when the copy failed; the caller asserts on it.
inline bool prepareProgramCopy(const QString &tag)
{
    const QString folder = testenv::makeTempFolder(tag);
    if (!testenv::copyTree(QStringLiteral(TESVORA_DIST_DIR), folder))
        return false;
    // No automatic update check: the test stays off the network.
    IniFile(folder + QStringLiteral("/config.ini")).writeString(QStringLiteral("NorConfig"), QStringLiteral("updateModel"), QStringLiteral("1"));
    winpath::testing::setProgramFolder(folder);
    dialogs::testing::enable();
    dialogs::testing::clear();
    return true;
}

// Points the program back at its own folder once the test is over.
inline void forgetProgramCopy()
{
    winpath::testing::setProgramFolder(QString());
}

// Starts the program and, once its main window has been shown and painted
// (the start-up then makes its other windows), runs drive
// inside the program's message loop; drive must end the program itself.
inline void runProgram(const std::function<void()> &drive)
{
    QTimer starter;
    starter.setInterval(20);
    QObject::connect(&starter, &QTimer::timeout, [&] {
        if (!MainForm || !MainForm->isVisible() || !MainForm->firstShown() || !MainForm->firstPaintDone())
            return;
        starter.stop();
        drive();
    });
    starter.start();
    runTesvora();
}

// Closes an open practice window (confirming its closing question), then the
// main window, and leaves the message loop.
inline void closeProgram()
{
    if (trainMainForm && trainMainForm->isVisible()) {
        dialogs::testing::queueModal([](QDialog *) { return 1; });
        trainMainForm->closeBtnClick();
    }
    if (MainForm)
        MainForm->closeBtnClick();
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
}

// Goes back to the home page and opens a module with its button there.
inline void openFromHome(TBitmapButton *button)
{
    QTest::mouseClick(MainForm->indexBtn, Qt::LeftButton, {}, QPoint(45, 45));
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(10, 10));
}

// Every row of a statement on the program's own connection, as text.
inline QList<QStringList> rows(const QString &sql, const QVariantList &values = {})
{
    TUniQuery query(&DbCtrlForm->UniCtn);
    query.setSQL(sql, values);
    query.execute();
    QList<QStringList> result;
    for (query.first(); !query.eof(); query.next()) {
        QStringList row;
        for (const QString &name : query.fieldNames())
            row.append(query.fieldAsString(name));
        result.append(row);
    }
    return result;
}

} // namespace e2e
