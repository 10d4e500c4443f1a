#pragma once
#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <map>
#include <memory>

class QAction;
class QDialog;
class QLabel;
class QMenu;
class QStackedWidget;
class QTimer;
class QToolBox;
class QWidget;
class TDM;
namespace winmsg {
class Window;
}

// Dobrelo's main window: the simulated accounting system's menu, module pages
// and status bar. It reads the question configuration when it is created,
// logs the learner in when it is shown, and computes and writes the answer
// files when it closes or when the practice program sends its message.
class TaccoutmainForm : public QMainWindow
{
    Q_OBJECT

public:
    // The forms the main window shows: the data module and the dialogs of the
    // start-up sequence, all created before the window is shown.
    struct StartupForms
    {
        TDM *DM = nullptr;
        QDialog *openAccountingForm = nullptr;
        QDialog *loginForm = nullptr;
        QDialog *ReportForm = nullptr;
        QDialog *frmExpressionInput = nullptr;
        // Saves the statement form's answer area, so that a report question's
        // scripts see it; run before every answer computation of a report question.
        std::function<void()> SaveSheet;
    };
    // Creates the form an action shows, owned by the given parent.
    using FormFactory = std::function<QDialog *(QWidget *parent)>;
    // What an action does once its gate passes: create its form on first use
    // (value: the action's configuration value, for actions whose form
    // depends on it), run the work before every showing, show the form
    // modally, and run the work after it only when the form returned 1.
    struct ActionForm
    {
        std::function<QDialog *(QWidget *parent, const QString &value)> create;
        std::function<void(QDialog &form)> before;
        std::function<void(QDialog &form)> after;
    };

    // arguments: the command-line arguments after the program name; the
    // first is the question folder relative to Dobrelo's folder.
    explicit TaccoutmainForm(const QStringList &arguments, QWidget *parent = nullptr);
    ~TaccoutmainForm() override;

    void setStartupForms(const StartupForms &forms);
    // The form that the action with this name shows once its gate passes; an
    // action without one passes its gate and does nothing more.
    void setActionForm(const QString &actionName, FormFactory factory);
    void setActionForm(const QString &actionName, ActionForm actionForm);

    // The identifier of the registered message "电算化模拟窗口通信".
    unsigned Msg2() const { return Msg2_; }
    QString basicpathstr() const;

    // Whether the configuration switches the action on: exactly "1"
    // (the wage input also takes "2" and "3").
    bool actionEnabled(const QString &actionName) const;

    void FormShow();
    void Timer1Timer();
    void N10Click();
    void N15Click();
    void Switch2zongzhangExecute(QAction *sender);
    void actCloseAccountBookExecute();
    void actNewAccountBookExecute();
    void actAccountSUBExecute();
    void actCurrencyandRateExecute();
    void actVoucherKindExecute();
    void actDepartmentExecute();
    void actPersonnelExecute();
    void actAreaExecute();
    void actSupplierExecute();
    void actClientExecute();
    void actPaymentMethodExecute();
    void actPaymentClauseExecute();
    void actFixedAssetKindExecute();
    void actFixedAssetChangeExecute();
    void actInputVoucherExecute();
    void actVoucherManagerExecute();
    void actVoucherCheckExecute();
    void actVoucherCashierExecute();
    void actVoucherChargerExecute();
    void actVoucherCheckOutExecute();
    void ACTCourseSetOutExecute();
    void actNewDebitExecute();
    void actDebitListExecute();
    void actDebitVoucherExecute();
    void actNewCreditExecute();
    void actCreditCDSListExecute();
    void actCreditCDSVoucherExecute();
    void actWageTypeExecute();
    void actWageTableInputExecute();
    void actWageSheetExecute();
    void actWageSheetVoucherExecute();
    void actNewFixedAssetExecute();
    void actReduceFixedAssetExecute();
    void actFixedAssetVoucherExecute();
    void actFixedAssetDepreciationExecute();
    void actUserManagerExecute();
    // After a new account set: the chooser and the login again, then the
    // account set opened whatever they gave, and 新建帐套 no longer offered.
    void openNewAccountBook();

    // The practice program's message: computes and writes the answers, then
    // asks the application to terminate (also when that failed). Returns an
    // operationhandover::Reply. Other messages are ignored.
    qint64 WndProc(unsigned msg, qint64 wParam, qint64 lParam);

    // A question folder that cannot be worked (a file that does not load):
    // the message is shown, no answer is ever computed, the practice program
    // is answered with a failure and the run ends at the window's first show.
    void refuseQuestion(const QString &message);

    // Components, named like the system's.
    QWidget *skyStrip = nullptr;
    QStackedWidget *RzPageControl2 = nullptr;
    QToolBox *RzGroupBar1 = nullptr;
    QStackedWidget *RzPageControl1 = nullptr;
    QLabel *RzStatusPane1 = nullptr;
    QLabel *RzStatusPane2 = nullptr;
    QLabel *RzStatusPane3 = nullptr;
    QLabel *RzStatusPane4 = nullptr;
    QTimer *Timer1 = nullptr;
    QAction *N9 = nullptr;
    QAction *N10 = nullptr;
    QAction *N11 = nullptr;
    QAction *N15 = nullptr;
    // The module menus 基础编码 .. 设置 (N2 .. N8).
    QList<QMenu *> moduleMenus;
    QList<QAction *> menuActionList;
    QList<QAction *> switchActions;

    QAction *action(const QString &name) const;
    // The form an action created on first use, or null.
    QDialog *actionForm(const QString &actionName) const;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void FormCreate(const QStringList &arguments);
    // Reads config.txt and the answer definitions from the question folder.
    void LoadQuestionConfig();
    void showActionGates();
    void FormClose(QCloseEvent *event);
    bool computeAndWriteAnswers(int boxSeconds);
    void tellBar(bool answersGiven);
    static bool isQuestionFolder(const QString &argument);
    void saveReportSheet();
    bool interactiveLogin();
    void fillConfiguredLogin();
    void refreshStatusBar();
    void runGatedAction(const QString &actionName);

    void buildWindow();
    void buildActions();
    void buildMenu();
    QWidget *buildModuleArea();
    QWidget *buildGroupBar();
    QWidget *buildModulePage(int index);
    void buildStatusBar();

    // How long the error box of a failed answer to the practice program's
    // message stays: that program waits for the answer (30 s at most).
    static constexpr int errorBoxSeconds = 10;

    unsigned Msg2_ = 0;
    bool questionRefused_ = false;
    bool answering_ = false;
    bool shownBefore_ = false;
    StartupForms forms_;
    std::map<QString, ActionForm> actionForms_;
    std::map<QString, QPointer<QDialog>> createdForms_;
    winmsg::Window *window_ = nullptr;
};
