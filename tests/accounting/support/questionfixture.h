#pragma once
// Dobrelo's main window, data module and start-up forms made as main() makes
// them, on a copy of a shipped question folder from the program folder.
#include "dialogs.h"
#include "gbk.h"
#include "learner.h"
#include "modalanswer.h"
#include "paths.h"
#include "sharedfolder.h"
#include "questionconfig.h"
#include "registerforms.h"
#include "taccoutmainform.h"
#include "tdm.h"
#include "termination.h"
#include "testenv.h"
#include "tfrmexpressioninput.h"
#include "tloginform.h"
#include "topenaccountingform.h"
#include "treportform.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

class SystemQuestion : public ::testing::Test
{
protected:
    void SetUp() override
    {
        static const QString runtime = testenv::makeTempFolder(QStringLiteral("runtime"));
        qputenv("XDG_RUNTIME_DIR", runtime.toLocal8Bit());
        dialogs::testing::enable();
        dialogs::testing::clear();
        termination::setQuitOnRequest(false);
        termination::reset();
        program = testenv::makeTempFolder(QStringLiteral("dsh")) + QLatin1Char('/');
        winpath::testing::setProgramFolder(program);
        // Started from a shared folder that holds links under the names it writes.
        shared.enter();
    }

    void TearDown() override
    {
        form.reset();
        dm.reset();
        shared.expectUntouched();
        shared.restore();
        winpath::testing::setProgramFolder(QString());
    }

    // Copies the shipped question folder (its config.txt replaced when config
    // is given) and starts Dobrelo on it as main() does; the window's start-up
    // (the login of a NeedLogin question) runs.
    void start(const QString &question, const QString &configText = {})
    {
        const QString argument = QStringLiteral("operationdata/") + question + QLatin1Char('/');
        folder = program + argument;
        QDir(folder).removeRecursively();
        ASSERT_TRUE(testenv::copyTree(QStringLiteral(TESVORA_DIST_DIR "/dsh/operationdata/") + question, folder));
        if (!configText.isEmpty()) {
            QFile file(folder + QStringLiteral("config.txt"));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(gbk::encode(configText));
        }
        form = std::make_unique<TaccoutmainForm>(QStringList{argument});
        dm = std::make_unique<TDM>();
        const QuestionConfig &config = questionConfig();
        dm->DataModuleCreate(config.folder, config.CDSFileName, config.ActionIniRecord.actVoucherCheckOut,
                             config.ActionIniRecord.actVoucherCharger);
        openAccounting = new TopenAccountingForm(dm.get(), form.get());
        login = new TloginForm(dm.get(), form.get());
        form->setStartupForms({dm.get(), openAccounting, login, new TReportForm(dm.get(), form.get()),
                               new TfrmExpressionInput(form.get()), {}});
        registerForms(*form, *dm);
        form->show();
        QCoreApplication::processEvents(); // the queued start-up
    }

    template <class Form>
    void answerWith(std::function<void(Form &)> work)
    {
        answerModal<Form>(std::move(work));
    }

    // The next modal form (of class Form) made the active window, as a shown
    // dialog is, and worked by steps with real keys and clicks.
    template <class Form>
    void workShown(std::function<void(Form &)> steps)
    {
        answerWith<Form>([steps](Form &form) {
            learner::activate(&form);
            steps(form);
        });
    }

    void trigger(const char *action) { form->action(QString::fromLatin1(action))->trigger(); }

    QByteArray file(const QString &name) const
    {
        QFile f(folder + name);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing " + name.toUtf8() + ">");
    }

    // Closes the main window, which writes both answer files.
    void finish()
    {
        EXPECT_TRUE(form->close());
        EXPECT_TRUE(termination::requested());
    }

    // Closes the main window; q1Da.txt must equal q1a.txt exactly when the
    // work was right, and no message may have been shown on the way.
    // The files are compared as text, so that a failure shows the answers.
    void finishAndExpectAnswer(bool right)
    {
        finish();
        const std::string learner = gbk::decode(file(QStringLiteral("q1Da.txt"))).toStdString();
        const std::string expected = gbk::decode(file(QStringLiteral("q1a.txt"))).toStdString();
        if (right)
            EXPECT_EQ(learner, expected);
        else
            EXPECT_NE(learner, expected);
        EXPECT_TRUE(dialogs::testing::messages().isEmpty()) << dialogs::testing::messages().join('|').toStdString();
    }

    QString program;
    QString folder;
    SharedFolder shared;
    std::unique_ptr<TaccoutmainForm> form;
    std::unique_ptr<TDM> dm;
    TopenAccountingForm *openAccounting = nullptr;
    TloginForm *login = nullptr;
};

inline QString u8(const char *text)
{
    return QString::fromUtf8(text);
}
