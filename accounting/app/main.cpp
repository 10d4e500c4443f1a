#include "chineselanguage.h"
#include "datasetexception.h"
#include "dobreloapplication.h"
#include "operationhandover.h"
#include "questionconfig.h"
#include "registerforms.h"
#include "runtimedir.h"
#include "taccoutmainform.h"
#include "tdm.h"
#include "windowowner.h"
#include "windowposition.h"
#include "tloginform.h"
#include "topenaccountingform.h"
#include "tfrmexpressioninput.h"
#include "treportform.h"

#include <QApplication>

namespace {

// The data module loads the data files the question names; a file that
// cannot be loaded refuses the question: worked on other data, its answers
// would mean nothing.
void loadQuestionData(TDM &dm, TaccoutmainForm &form)
{
    const QuestionConfig &config = questionConfig();
    try {
        dm.DataModuleCreate(config.folder, config.CDSFileName, config.ActionIniRecord.actVoucherCheckOut,
                            config.ActionIniRecord.actVoucherCharger);
    } catch (const DataSetError &error) {
        form.refuseQuestion(config.refusalMessage(QString(), error.message()));
    }
}

} // namespace

// The forms are created in the order the program has always used: the main
// window first, because the data module reads the configuration it has read.
int main(int argc, char **argv)
{
    // A Dobrelo whose bar is gone has nobody to answer to.
    operationhandover::followStartingBar();
    // The toolkit asks for the session's runtime folder while it is made.
    platform::provideSessionRuntimeFolder();
    DobreloApplication app(argc, argv);
    chineselanguage::use();
    DobreloApplication::nameProgram();
    // The main window's close handler decides when the run ends.
    QApplication::setQuitOnLastWindowClosed(false);

    TaccoutmainForm accoutmainForm(QCoreApplication::arguments().mid(1));
    windowowner::setMainWindow(&accoutmainForm);
    windowposition::keepTrue();
    TDM DM;
    loadQuestionData(DM, accoutmainForm);
    TopenAccountingForm openAccountingForm(&DM, &accoutmainForm);
    TloginForm loginForm(&DM, &accoutmainForm);
    TReportForm ReportForm(&DM, &accoutmainForm);
    TfrmExpressionInput frmExpressionInput(&accoutmainForm);
    ReportForm.setExpressionInput(&frmExpressionInput);
    accoutmainForm.setStartupForms({&DM, &openAccountingForm, &loginForm, &ReportForm, &frmExpressionInput,
                                    [&ReportForm] { ReportForm.SaveSheet(); }});
    registerForms(accoutmainForm, DM);

    accoutmainForm.show();
    return app.exec();
}
