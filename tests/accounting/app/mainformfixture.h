#pragma once
#include "dialogs.h"
#include "gbk.h"
#include "operationhandover.h"
#include "paths.h"
#include "questionconfig.h"
#include "taccoutmainform.h"
#include "tdm.h"
#include "termination.h"
#include "tfrmexpressioninput.h"
#include "testenv.h"
#include "tloginform.h"
#include "topenaccountingform.h"
#include "treportform.h"
#include "winmsg.h"

#include <qtestsupport_core.h>
#include <QCoreApplication>
#include <QTimer>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

// Lets queued work and timers run until the condition holds or five seconds
// have passed; returns whether it holds.
inline bool waitUntil(const std::function<bool()> &condition)
{
    return QTest::qWaitFor(condition, 5000);
}

// Waits until a timer started now has fired and a call it queued has run:
// the work queued before it and the timers due before it have run by then.
inline bool pendingWorkRun()
{
    const auto reached = std::make_shared<bool>(false);
    QTimer::singleShot(2, qApp, [reached] {
        QMetaObject::invokeMethod(qApp, [reached] { *reached = true; }, Qt::QueuedConnection);
    });
    return QTest::qWaitFor([reached] { return *reached; }, 5000);
}

// A program folder in a temporary folder with one question folder, and the
// main window with its data module and start-up dialogs, created as the
// program creates them. Message boxes and modal forms go to the dialog seam;
// termination is only recorded.
class MainFormFixture : public ::testing::Test
{
protected:
    const QString argument = QStringLiteral("operationdata/q1/");

    void SetUp() override
    {
        // Windows register in a runtime folder of this test process only, so
        // that no other program running beside the tests finds them.
        static const QString runtime = testenv::makeTempFolder(QStringLiteral("runtime"));
        qputenv("XDG_RUNTIME_DIR", runtime.toLocal8Bit());
        // This test process plays the practice program that started Dobrelo:
        // a bar registered here is the one Dobrelo tells when it closes.
        qputenv(operationhandover::barProcessVariable, QByteArray::number(QCoreApplication::applicationPid()));
        program = testenv::makeTempFolder(QStringLiteral("dsh")) + QLatin1Char('/');
        QDir(program).mkpath(argument);
        folder = program + argument;
        winpath::testing::setProgramFolder(program);
        dialogs::testing::enable();
        dialogs::testing::clear();
        termination::setQuitOnRequest(false);
        termination::reset();
    }

    void TearDown() override
    {
        form.reset();
        winpath::testing::setProgramFolder(QString());
    }

    // Writes a question file in GBK, as the question bank ships them.
    void write(const QString &name, const QString &text)
    {
        QFile file(folder + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(name.endsWith(QLatin1String(".js")) ? text.toUtf8() : gbk::encode(text));
    }

    void create(const QStringList &arguments)
    {
        form = std::make_unique<TaccoutmainForm>(arguments);
        dm = std::make_unique<TDM>();
        const QuestionConfig &config = questionConfig();
        dm->DataModuleCreate(config.folder, config.CDSFileName, config.ActionIniRecord.actVoucherCheckOut,
                             config.ActionIniRecord.actVoucherCharger);
        openAccounting = new TopenAccountingForm(dm.get(), form.get());
        login = new TloginForm(dm.get(), form.get());
        report = new TReportForm(dm.get(), form.get());
        form->setStartupForms({dm.get(), openAccounting, login, report, new TfrmExpressionInput(form.get()), saveSheet});
    }

    void create() { create({argument}); }

    QByteArray file(const QString &name) const
    {
        QFile f(folder + name);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    bool answerFilesExist() const
    {
        return QFile::exists(folder + QStringLiteral("q1a.txt")) || QFile::exists(folder + QStringLiteral("q1Da.txt"));
    }

    QString program;
    QString folder;
    std::unique_ptr<TaccoutmainForm> form;
    std::unique_ptr<TDM> dm;
    TopenAccountingForm *openAccounting = nullptr;
    TloginForm *login = nullptr;
    TReportForm *report = nullptr;
    // The statement form's save of its answer area, when a test gives one.
    std::function<void()> saveSheet;
};
