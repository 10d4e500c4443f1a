#pragma once
#include "trainrecords.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QList>
#include <QPointer>
#include <QString>
#include <vector>

class QFrame;
class QEventLoop;
class QLabel;
class QPushButton;
class QTableWidget;
class QTimer;
class TBitmapButton;
class WebBrowser;

// The practice window: one practice or exam run at a time, shown in the
// question page css\test.htm, answered, graded, counted and recorded.
// Launchers fill the run parameters (trainrun.h) and titleLabel, then call
// ShowModal, which returns 8 when the run closes.
class TtrainMainForm : public QDialog
{
    Q_OBJECT
public:
    explicit TtrainMainForm(QWidget *parent = nullptr);
    ~TtrainMainForm() override;

    int ShowModal();
    void initInterFace(int testID);

    // Components.
    QLabel *Image1 = nullptr;
    QLabel *titleLabel = nullptr;
    TBitmapButton *minBtn = nullptr;
    TBitmapButton *norBtn = nullptr;
    TBitmapButton *closeBtn = nullptr;
    QFrame *Panel1 = nullptr;
    QLabel *trainInfoLabel = nullptr;
    TBitmapButton *xsdaBtn = nullptr;
    TBitmapButton *btnDTJG = nullptr;
    TBitmapButton *yctkBtn = nullptr;
    TBitmapButton *btncalc = nullptr;
    TBitmapButton *szBtn = nullptr;
    TBitmapButton *pyBtn = nullptr;
    QFrame *Panel2 = nullptr;
    QFrame *Panel3 = nullptr;
    QFrame *quesSBox = nullptr;
    QFrame *Panel5 = nullptr;
    QLabel *lbTotal = nullptr;
    QPushButton *rzbmpbtnprev = nullptr;
    QPushButton *rzbmpbtnnext = nullptr;
    WebBrowser *WebBrowser1 = nullptr;
    QFrame *Panel4 = nullptr;
    WebBrowser *WebBrowser2 = nullptr;
    QPushButton *SCBtn = nullptr;
    QPushButton *QxscBtn = nullptr;
    QPushButton *TjbjBtn = nullptr;
    QPushButton *CkbjBtn = nullptr;
    QPushButton *Ctfkbtn = nullptr;
    QPushButton *ksdtbtn = nullptr;
    QPushButton *PreTiBtn = nullptr;
    QPushButton *NextTiBtn = nullptr;
    QTableWidget *strngrd1 = nullptr;
    QPushButton *Cpbtbtn = nullptr;
    QPushButton *Gbcpbtn = nullptr;
    QTimer *Timer1 = nullptr;

    // Fields.
    bool alreadyPiyue = false;
    QString sRate;
    bool OperationReturn = false;
    // The exam's time-up took the open bar's result with the exam.
    bool operationHandedIn = false;
    QString testTitle;
    QString PCaptionInfo;
    QString PCaptionTiInfo;
    int BtnCols = 0;
    int OnePageCol = 0;
    int PageSize = 0;
    int BtnPageidx = 0;
    int BtnPosColIdx = 0;
    int CPageIdx = 1;

    // Run state.
    TPracticeInfo practiceInfo;
    QString questionJson;
    QString resultJson;
    TTestData totalTestData;
    QList<TActionQuestion> operationAnswers;
    std::vector<TBtnRC> cardButtons;
    std::vector<QLabel *> cardLabels;
    TQuestion currentQuestion;
    QString prevOperationQCID;
    QString nextOperationQCID;
    bool pageLoaded = false;
    // The question page has loaded and its process lives: a run fills it without loading it again.
    bool pageReady = false;
    bool pageReloading = false;
    // The page's "piyue" report is taken only while the window waits for a grading.
    bool awaitingGrading = false;
    bool gradingReported = false;
    // The page's grading came but could not be stored (a full disk).
    bool gradingStoreFailed = false;
    int pageAttempts = 0;
    bool ownNavigation = false;
    int examSeconds = 0;
    int elapsedSeconds = 0;

    // Where the last loading spent its time, in nanoseconds.
    struct LoadTimings
    {
        qint64 sql = 0;
        qint64 json = 0;
        qint64 page = 0;
        qint64 card = 0;
    };
    LoadTimings loadTimings;

    // Window controls.
    void norBtnClick();
    void minBtnClick();
    void closeBtnClick();
    void btncalcClick();

    // Loading.
    // Loads the question page ahead of the first run, so that a run only fills it.
    void preparePage();
    void WebBrowser1DocumentComplete();
    void WebBrowser1LoadFinished(bool ok);
    void WebBrowser1PageProcessEnded();
    void WebBrowser2PageProcessEnded();
    void WebBrowser2DocumentComplete();
    void reloadQuestions();
    void loadQuestions();
    // The section's questions come from the run's ids in modes 0 and 1, from the paper in mode 2.
    QString buildSectionJson(const QString &TypeName, const QString &Desc, int BID);
    void buildPracticeList();

    // Page commands and the operation panel.
    void WebBrowser1NavigateComplete2(const QString &address);
    void pageNavigated(const QString &address);
    void runPageCommand(const QString &text);
    void setAnswered(const QString &QCID, const QString &value);
    void editPageNote(const QString &QCID);
    void SCBtnClick(int tag);
    void CkbjBtnClick();
    void CtfkbtnClick();
    void ksdtbtnClick();
    void storeOperationResult(const QString &barIsDo, const QString &barIsOK);
    void CpbtbtnClick();
    void GbcpbtnClick();

    // Grading and records.
    void pyBtnClick();
    void gradeOrRedo();
    void storeGrading();
    void countResults();
    void writeExamRecord();
    void btnDTJGClick();

    // Answer card and navigation.
    void createCardButtons(int n);
    void Resizebtnbox();
    void rzbmpbtn2Click();
    void rzbmpbtnnextClick();
    void cardButtonClick(QPushButton *button);
    void gotoQuestion(const QString &QCID);
    void PreTiBtnClick();
    void NextTiBtnClick();
    // Paints every card button from the stored state of its entries.
    void paintCard();
    void updateDoneCounter();
    void xsdaBtnClick();
    void yctkBtnClick();

    // Exam timer.
    void Timer1Timer();

    // The application's message hook from the first run on.
    bool browserMessageHook(QObject *receiver, QEvent *event);

    // Display settings.
    void setHtmlFormat();
    void setHtmlFormat2();
    void szBtnClick();
    // Gives the card its background by the colour rule: exactly "#FDFDFD" or else #F1FDF1.
    void setCardColour(const QString &colour);

    // The face picture a tool-bar button shows ("Image\Main\py.bmp").
    static QString faceOf(const TBitmapButton *button);
    static int tagOf(const QObject *object);
    // A card button's colour as a colour number (0xBBGGRR).
    static int colourOf(const QPushButton *button);
    // The card's colours, also its legend.
    static constexpr int unansweredColour = 14474460;
    static constexpr int answeredColour = 7181349;
    static constexpr int rightColour = 2928997;
    static constexpr int wrongColour = 5395192;

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void done(int r) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showResultsWindow();
    void buildComponents();
    void buildToolBar();
    void buildCardPanel();
    void buildOperationPanel();
    void FormShow();
    bool FormClose();
    bool eventFilterTitle(QObject *watched, QEvent *event);
    void eventFilterLayout(QObject *watched, QEvent *event);
    void placeComponents();
    void placeCardPanel();
    void placeOperationPanel();
    void resetPractice();
    void setFace(TBitmapButton *button, const QString &face);
    bool runScript(const QString &script);
    bool gradeInPage(const QString &script);
    void moveScript(const QString &script);
    bool fillQuestionIds();
    void loadQuestionPage();
    void fillKeptPage();
    void emptyQuestionPage();
    void prepareAfterFirstPaint();
    void setButtonColour(QPushButton *button, int colour);
    int cardColourOf(const TDescInfo &section, int first, int end) const;
    QPushButton *buttonOf(const QString &QCID) const;
    void showOperationQuestion(const QString &QCID);
    void fillOperationPage();
    void refreshOperationQuestion();
    void openFeedback(const QString &QCID);
    QString shownNoteText(const QString &stored) const;
    QString noteToStore(const QString &text) const;
    void setBarInfo(const QString &text);
    void timeUp();
    void readExamLength();
    QString nowText() const;
    QString examTimeText() const;

    QEventLoop *runLoop = nullptr; // the loop of ShowModal while a run is open
    QPointer<QWidget> mainWindow;  // watched until its first paint, then the page is prepared
    bool preparingPage = false;    // the page loads ahead of a run
};

// The one instance, set while it exists.
extern TtrainMainForm *trainMainForm;
