#include "taccoutmainform.h"
#include "answererror.h"
#include "answerfiles.h"
#include "clientdataset.h"
#include "configerror.h"
#include "datasetexception.h"
#include "dialogs.h"
#include "doanswer.h"
#include "editorcommit.h"
#include "errorbox.h"
#include "fieldvalue.h"
#include "forminputrules.h"
#include "inertcontrol.h"
#include "operationhandover.h"
#include "paths.h"
#include "questionconfig.h"
#include "tdm.h"
#include "termination.h"
#include "winmsg.h"

#include <QAction>
#include <QCloseEvent>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QStackedWidget>
#include <QTimer>

namespace {

// The bar of the practice program that started Dobrelo; none when Dobrelo was
// started without one (by hand): then nobody is told.
QString startersBar()
{
    const qint64 starter = operationhandover::barProcess();
    return starter > 0 ? winmsg::findWindow(operationhandover::barClass, operationhandover::barCaption, starter)
                       : QString();
}

} // namespace

TaccoutmainForm::TaccoutmainForm(const QStringList &arguments, QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("accoutmainForm"));
    setWindowTitle(operationhandover::dobreloCaption);
    forminputrules::install();
    buildWindow();
    FormCreate(arguments);
}

TaccoutmainForm::~TaccoutmainForm() = default;

void TaccoutmainForm::setStartupForms(const StartupForms &forms)
{
    forms_ = forms;
    window_->release();
}

void TaccoutmainForm::setActionForm(const QString &actionName, FormFactory factory)
{
    setActionForm(actionName, ActionForm{[factory](QWidget *parent, const QString &) { return factory(parent); }, {}, {}});
}

void TaccoutmainForm::setActionForm(const QString &actionName, ActionForm actionForm)
{
    actionForms_[actionName] = std::move(actionForm);
    createdForms_.erase(actionName);
}

QString TaccoutmainForm::basicpathstr() const
{
    return questionConfig().basicpathstr;
}

// The message is registered before the configuration is read, so that a
// question whose configuration fails can still be ended by the practice
// program; it is answered only once the data module exists (setStartupForms):
// a message that arrives while a start-up error box is open waits for it.
void TaccoutmainForm::FormCreate(const QStringList &arguments)
{
    Msg2_ = winmsg::registerWindowMessage(operationhandover::messageName);
    window_ = new winmsg::Window(operationhandover::dobreloClass, operationhandover::dobreloCaption,
                                 [this](unsigned msg, qint64 wParam, qint64 lParam) {
                                     return WndProc(msg, wParam, lParam);
                                 },
                                 this);
    window_->hold();
    const QString prefix = arguments.isEmpty() ? QString() : arguments.first();
    questionConfig() = QuestionConfig{};
    if (!prefix.isEmpty() && !isQuestionFolder(prefix)) {
        // Everything Dobrelo reads and writes for a question is inside its
        // folder below operationdata/: any other folder is refused, and the
        // run ends at its first show without writing anything.
        refuseQuestion(QStringLiteral("题目文件夹有误，本题不能作答。\n'%1' is not a question folder below operationdata/")
                           .arg(prefix));
        showActionGates();
        return;
    }
    questionConfig().setBasicPath(prefix, winpath::programFolder());
    if (!prefix.isEmpty())
        LoadQuestionConfig();
    showActionGates();
}

// An action the configuration leaves off would do nothing when pressed, so
// its menu entry and page button are shown greyed. 关闭帐套 has no gate.
void TaccoutmainForm::showActionGates()
{
    for (QAction *item : menuActionList)
        if (item != N11 && !actionEnabled(item->objectName()))
            inertcontrol::inert(item);
}

bool TaccoutmainForm::isQuestionFolder(const QString &argument)
{
    const QString native = winpath::toNative(argument);
    return native.startsWith(QLatin1String("operationdata/")) && native.size() > 14 && winpath::staysInside(native);
}

void TaccoutmainForm::LoadQuestionConfig()
{
    try {
        questionConfig().LoadQuestionConfig();
    } catch (const ConfigError &error) {
        refuseQuestion(error.message());
    }
}

// The first reason is the one shown. The box closes itself: the practice
// program may be waiting for an answer.
void TaccoutmainForm::refuseQuestion(const QString &message)
{
    if (questionRefused_)
        return;
    questionRefused_ = true;
    showErrorBox(message, errorBoxSeconds);
}

void TaccoutmainForm::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // Once, when the window has first appeared, so that the login dialogs open
    // over it. A window shown again after a failed closing keeps its login.
    if (event->spontaneous() || shownBefore_)
        return;
    shownBefore_ = true;
    QMetaObject::invokeMethod(this, &TaccoutmainForm::FormShow, Qt::QueuedConnection);
}

void TaccoutmainForm::FormShow()
{
    if (questionConfig().basicpathstr.isEmpty() || questionRefused_) {
        close();
        return;
    }
    const TActionIniRecord &config = questionConfig().ActionIniRecord;
    try {
        if (config.NeedLogin != QLatin1String("1")) {
            fillConfiguredLogin();
        } else {
            // Open and empty until a login completes: the stamps of checking,
            // posting and signing then write an empty operator name instead
            // of failing on a closed dataset.
            if (!forms_.DM->LoginAccountCDS->active())
                forms_.DM->LoginAccountCDS->createDataSet();
            interactiveLogin();
        }
    } catch (const DataSetError &error) {
        showErrorBox(QStringLiteral("登录失败：") + error.message());
        return;
    }
    if (config.baobiao == QLatin1String("1"))
        Timer1->start();
    refreshStatusBar();
}

namespace {

// LoginAccountCDS holding exactly one row, the given login.
void storeLogin(ClientDataSet &login, const QString &loginname, const QVariant &loginDate,
                const QString &accountingName)
{
    login.createDataSet();
    login.append();
    try {
        login.fieldByName(QStringLiteral("loginname")).setValue(loginname);
        login.fieldByName(QStringLiteral("accountingName")).setValue(accountingName);
        login.fieldByName(QStringLiteral("userloginDate")).setValue(loginDate);
        login.post();
    } catch (const DataSetError &) {
        login.cancel();
        throw;
    }
}

} // namespace

void TaccoutmainForm::fillConfiguredLogin()
{
    const TActionIniRecord &config = questionConfig().ActionIniRecord;
    const QDate date = fieldvalue::parseDate(config.userloginDate);
    if (!date.isValid()) {
        forms_.DM->LoginAccountCDS->createDataSet();
        throw DataSetError(QStringLiteral("'%1' is not a valid date").arg(config.userloginDate));
    }
    storeLogin(*forms_.DM->LoginAccountCDS, config.loginname, date, config.accountingName);
}

// The chooser, then the login dialog; the login is stored only when both end
// with OK. Returns whether it was stored.
bool TaccoutmainForm::interactiveLogin()
{
    if (dialogs::showModal(forms_.openAccountingForm) != 1)
        return false;
    if (dialogs::showModal(forms_.loginForm) != 1)
        return false;
    TDM &dm = *forms_.DM;
    storeLogin(*dm.LoginAccountCDS, dm.LoginCDS->fieldByName(QStringLiteral("loginname")).asString(),
               dm.LoginCDS->fieldByName(QStringLiteral("userloginDate")).value(),
               dm.AccountingCDS->fieldByName(QStringLiteral("accountingName")).asString());
    return true;
}

void TaccoutmainForm::refreshStatusBar()
{
    QString name, date, period, accounting;
    ClientDataSet *login = forms_.DM ? forms_.DM->LoginAccountCDS : nullptr;
    if (login && login->active() && !login->isEmpty()) {
        name = login->fieldByName(QStringLiteral("loginname")).asString();
        const QDate loginDate = login->fieldByName(QStringLiteral("userloginDate")).asDate();
        date = login->fieldByName(QStringLiteral("userloginDate")).asString();
        accounting = login->fieldByName(QStringLiteral("accountingName")).asString();
        if (loginDate.isValid())
            period = QStringLiteral("%1年第%2期").arg(loginDate.year()).arg(loginDate.month());
    }
    RzStatusPane1->setText(QStringLiteral("操作员：") + name);
    RzStatusPane2->setText(QStringLiteral("会计期间：") + period);
    RzStatusPane3->setText(QStringLiteral("注册日期：") + date);
    RzStatusPane4->setText(QStringLiteral("账套名称：") + accounting);
}

void TaccoutmainForm::Timer1Timer()
{
    hide();
    Timer1->stop();
    if (forms_.ReportForm)
        dialogs::showModal(forms_.ReportForm);
    close();
}

// A report question's answer area lives in the statement form until it is
// saved into SheetContentCDS, where its scripts read it.
void TaccoutmainForm::saveReportSheet()
{
    if (questionConfig().ActionIniRecord.baobiao == QLatin1String("1") && forms_.SaveSheet)
        forms_.SaveSheet();
}

bool TaccoutmainForm::actionEnabled(const QString &actionName) const
{
    const QString value = questionConfig().ActionIniRecord.value(actionName);
    if (actionName == QLatin1String("actWageTableInput"))
        return value == QLatin1String("1") || value == QLatin1String("2") || value == QLatin1String("3");
    return value == QLatin1String("1");
}

// The gate, the form created on first use, the work before it, the form shown
// modally and the work after it when it returned 1. A dataset error on the
// way is shown and ends the action: it must not reach the event loop.
void TaccoutmainForm::runGatedAction(const QString &actionName)
{
    if (!actionEnabled(actionName))
        return;
    const auto registered = actionForms_.find(actionName);
    if (registered == actionForms_.end() || !registered->second.create)
        return;
    const ActionForm &action = registered->second;
    try {
        QPointer<QDialog> &form = createdForms_[actionName];
        if (!form)
            form = action.create(this, questionConfig().ActionIniRecord.value(actionName));
        if (!form)
            return;
        if (action.before)
            action.before(*form);
        const int result = dialogs::showModal(form);
        if (result == 1 && form && action.after)
            action.after(*form);
    } catch (const DataSetError &error) {
        showErrorBox(QStringLiteral("数据操作失败，本次操作未完成：") + error.message());
    }
}

QDialog *TaccoutmainForm::actionForm(const QString &actionName) const
{
    const auto found = createdForms_.find(actionName);
    return found == createdForms_.end() ? nullptr : found->second.data();
}

void TaccoutmainForm::actNewAccountBookExecute()
{
    runGatedAction(QStringLiteral("actNewAccountBook"));
}

void TaccoutmainForm::actAccountSUBExecute()
{
    runGatedAction(QStringLiteral("actAccountSUB"));
}

void TaccoutmainForm::actCurrencyandRateExecute()
{
    runGatedAction(QStringLiteral("actCurrencyandRate"));
}

void TaccoutmainForm::actVoucherKindExecute()
{
    runGatedAction(QStringLiteral("actVoucherKind"));
}

void TaccoutmainForm::actDepartmentExecute()
{
    runGatedAction(QStringLiteral("actDepartment"));
}

void TaccoutmainForm::actPersonnelExecute()
{
    runGatedAction(QStringLiteral("actPersonnel"));
}

void TaccoutmainForm::actAreaExecute()
{
    runGatedAction(QStringLiteral("actArea"));
}

void TaccoutmainForm::actSupplierExecute()
{
    runGatedAction(QStringLiteral("actSupplier"));
}

void TaccoutmainForm::actClientExecute()
{
    runGatedAction(QStringLiteral("actClient"));
}

void TaccoutmainForm::actPaymentMethodExecute()
{
    runGatedAction(QStringLiteral("actPaymentMethod"));
}

void TaccoutmainForm::actPaymentClauseExecute()
{
    runGatedAction(QStringLiteral("actPaymentClause"));
}

void TaccoutmainForm::actFixedAssetKindExecute()
{
    runGatedAction(QStringLiteral("actFixedAssetKind"));
}

void TaccoutmainForm::actFixedAssetChangeExecute()
{
    runGatedAction(QStringLiteral("actFixedAssetChange"));
}

void TaccoutmainForm::actInputVoucherExecute()
{
    runGatedAction(QStringLiteral("actInputVoucher"));
}

void TaccoutmainForm::actVoucherManagerExecute()
{
    runGatedAction(QStringLiteral("actVoucherManager"));
}

void TaccoutmainForm::actVoucherCheckExecute()
{
    runGatedAction(QStringLiteral("actVoucherCheck"));
}

void TaccoutmainForm::actVoucherCashierExecute()
{
    runGatedAction(QStringLiteral("actVoucherCashier"));
}

void TaccoutmainForm::actVoucherChargerExecute()
{
    runGatedAction(QStringLiteral("actVoucherCharger"));
}

void TaccoutmainForm::actVoucherCheckOutExecute()
{
    runGatedAction(QStringLiteral("actVoucherCheckOut"));
}

void TaccoutmainForm::ACTCourseSetOutExecute()
{
    runGatedAction(QStringLiteral("ACTCourseSetOut"));
}

void TaccoutmainForm::actNewDebitExecute()
{
    runGatedAction(QStringLiteral("actNewDebit"));
}

void TaccoutmainForm::actDebitListExecute()
{
    runGatedAction(QStringLiteral("actDebitList"));
}

void TaccoutmainForm::actDebitVoucherExecute()
{
    runGatedAction(QStringLiteral("actDebitVoucher"));
}

void TaccoutmainForm::actNewCreditExecute()
{
    runGatedAction(QStringLiteral("actNewCredit"));
}

void TaccoutmainForm::actCreditCDSListExecute()
{
    runGatedAction(QStringLiteral("actCreditCDSList"));
}

void TaccoutmainForm::actCreditCDSVoucherExecute()
{
    runGatedAction(QStringLiteral("actCreditCDSVoucher"));
}

void TaccoutmainForm::actWageTypeExecute()
{
    runGatedAction(QStringLiteral("actWageType"));
}

void TaccoutmainForm::actWageTableInputExecute()
{
    runGatedAction(QStringLiteral("actWageTableInput"));
}

void TaccoutmainForm::actWageSheetExecute()
{
    runGatedAction(QStringLiteral("actWageSheet"));
}

void TaccoutmainForm::actWageSheetVoucherExecute()
{
    runGatedAction(QStringLiteral("actWageSheetVoucher"));
}

void TaccoutmainForm::actNewFixedAssetExecute()
{
    runGatedAction(QStringLiteral("actNewFixedAsset"));
}

void TaccoutmainForm::actReduceFixedAssetExecute()
{
    runGatedAction(QStringLiteral("actReduceFixedAsset"));
}

void TaccoutmainForm::actFixedAssetVoucherExecute()
{
    runGatedAction(QStringLiteral("actFixedAssetVoucher"));
}

void TaccoutmainForm::actFixedAssetDepreciationExecute()
{
    runGatedAction(QStringLiteral("actFixedAssetDepreciation"));
}

void TaccoutmainForm::actUserManagerExecute()
{
    runGatedAction(QStringLiteral("actUserManager"));
}

void TaccoutmainForm::actCloseAccountBookExecute()
{
    RzPageControl2->setVisible(false);
    for (QMenu *menu : moduleMenus)
        menu->menuAction()->setVisible(false);
    N9->setEnabled(actionEnabled(N9->objectName()));
}

void TaccoutmainForm::N10Click()
{
    try {
        if (!interactiveLogin())
            return;
    } catch (const DataSetError &error) {
        showErrorBox(QStringLiteral("登录失败：") + error.message());
        return;
    }
    RzPageControl2->setVisible(true);
    for (QMenu *menu : moduleMenus)
        menu->menuAction()->setVisible(true);
    N9->setEnabled(false);
    refreshStatusBar();
}

void TaccoutmainForm::openNewAccountBook()
{
    try {
        interactiveLogin();
    } catch (const DataSetError &error) {
        showErrorBox(QStringLiteral("登录失败：") + error.message());
    }
    RzPageControl2->setVisible(true);
    for (QMenu *menu : moduleMenus)
        menu->menuAction()->setVisible(true);
    N9->setEnabled(false);
    refreshStatusBar();
}

void TaccoutmainForm::N15Click()
{
    close();
}

void TaccoutmainForm::Switch2zongzhangExecute(QAction *sender)
{
    RzPageControl1->setCurrentIndex(sender->data().toInt());
}

// Every answer script runs against the datasets as they are now, then both
// files are written. A failure is shown (in a box that closes itself after
// boxSeconds, when not 0) and nothing more is written.
bool TaccoutmainForm::computeAndWriteAnswers(int boxSeconds)
{
    QuestionConfig &config = questionConfig();
    TDM *dm = forms_.DM;
    // Question authors write dataset names in any letter case, as the
    // component names of the data module were always found.
    const DataSetLookup lookup = [dm](const QString &name) -> ClientDataSet * {
        if (!dm || name.isEmpty())
            return nullptr;
        for (ClientDataSet *dataSet : dm->findChildren<ClientDataSet *>(Qt::FindDirectChildrenOnly))
            if (dataSet->objectName().compare(name, Qt::CaseInsensitive) == 0)
                return dataSet;
        return nullptr;
    };
    // A value still in a cell editor is part of the learner's work.
    editorcommit::commitAllOpenEditors();
    try {
        saveReportSheet();
        setDoanswerTxt(config.AnswerRecords, config.folder, lookup);
        answerfiles::write(config.folder, config.AnswerRecords);
        return true;
    } catch (const AnswerError &error) {
        answerfiles::remove(config.folder);
        showErrorBox(error.message(), boxSeconds);
        return false;
    } catch (const DataSetError &error) {
        answerfiles::remove(config.folder);
        showErrorBox(QStringLiteral("计算答案失败，答案文件未写入：") + error.message(), boxSeconds);
        return false;
    }
}

// The practice program's message: the answers are computed and written and the
// run ends, also when that failed: the practice program finds no learner's
// answers and counts the question as not graded. The error box of a failure
// closes itself, so the run ends even when nobody is there to close it.
qint64 TaccoutmainForm::WndProc(unsigned msg, qint64 wParam, qint64 lParam)
{
    Q_UNUSED(wParam);
    Q_UNUSED(lParam);
    if (msg != Msg2_ || Msg2_ == 0)
        return 0;
    // A second message while the first is still being answered (its error box
    // is open) has nothing more to do.
    if (answering_)
        return 0;
    answering_ = true;
    const bool written = !questionRefused_ && computeAndWriteAnswers(errorBoxSeconds);
    answering_ = false;
    termination::request();
    return qint64(written ? operationhandover::Reply::AnswersWritten : operationhandover::Reply::AnswersFailed);
}

void TaccoutmainForm::closeEvent(QCloseEvent *event)
{
    FormClose(event);
}

// Closing writes the answers and tells the bar whether they were written;
// when that fails the learner has been told, and the run ends all the same: a
// program that cannot be closed leaves the learner stuck and the practice
// program waiting.
void TaccoutmainForm::FormClose(QCloseEvent *event)
{
    event->accept();
    if (answering_) {
        termination::request();
        return;
    }
    answering_ = true;
    const bool written = !questionRefused_ && computeAndWriteAnswers(0);
    answering_ = false;
    tellBar(written);
    termination::request();
}

void TaccoutmainForm::tellBar(bool answersGiven)
{
    const QString bar = startersBar();
    if (!bar.isEmpty())
        winmsg::postMessage(bar, Msg2_, 0,
                            qint64(answersGiven ? operationhandover::ClosedNotice::AnswersWritten
                                                : operationhandover::ClosedNotice::NoAnswers));
}
