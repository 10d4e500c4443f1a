#pragma once
#include "mainlinks.h"
#include "operationhandover.h"
#include "tanswerrecord.h"

#include <QDialog>
#include <QString>
#include <QStringList>
#include <vector>

class QFrame;
class QLabel;
class QProcess;
class QPushButton;
class QTableWidget;
class QuestionMemo;
class TBitmapButton;
class WebBrowser;
struct TQuestion;
namespace winmsg {
class Window;
}

// The operation bar: while the learner works an operation question in the
// accounting program, the practice window hides and this narrow bar across
// the top of the screen shows the question, its analysis and the demo, and
// ends the question with finish, return or close. It starts the accounting
// program, asks it for its answers with the registered window message and
// grades the two answer files it writes. Only the accounting program it
// started decides the question, and that program is ended whenever the bar
// closes. Every way of closing returns 8. The practice window reaches it
// through the OperationBar it registers while it exists.
class TOperationForm : public QDialog, public mainlinks::OperationBar
{
    Q_OBJECT
public:
    explicit TOperationForm(QWidget *parent = nullptr);
    ~TOperationForm() override;

    // How long the bar waits for the accounting program to answer: its
    // scripts may run 10 s each and a failure shows a box for 10 s. Past it
    // the question is not graded. Tests shorten it.
    static inline int dobreloTimeLimitMs = 30000;

    // At the exam's time-up the accounting program is asked for its answers
    // once more, but the learner's time is over: it gets a few seconds.
    static inline int timeUpLimitMs = 5000;

    // After the accounting program has answered or was closed by the
    // learner, the time it has to end by itself before the closing bar ends it.
    static inline int dobreloEndingMs = 5000;

    // The process of the accounting program this bar started, 0 while none
    // runs: the only one it asks for answers and whose notice it heeds.
    qint64 dobreloProcess = 0;

    // "1" when the question counts as done, else "0".
    QString IsDo = QStringLiteral("0");
    // "1" right, "2" not right.
    QString IsOK = QStringLiteral("2");
    // The two comparison columns while the comparison grid is filled.
    QStringList result1, result2;

    // Components.
    QLabel *imgtop = nullptr;
    QLabel *titleLabel = nullptr;
    TBitmapButton *closeBtn = nullptr;
    QFrame *Panel1 = nullptr;
    QLabel *TiInfoLabel = nullptr;
    QuestionMemo *Memo1 = nullptr;
    WebBrowser *WebBrowser2 = nullptr;
    QFrame *Panel2 = nullptr;
    QPushButton *FinishBtn = nullptr;
    QPushButton *ReturnBtn = nullptr;
    QPushButton *xsdaBtn = nullptr;
    QPushButton *GbtsBtn = nullptr;
    QPushButton *ShowBtn = nullptr;

    // The grading rule (operationhandover::AnswerFiles::right) on two files.
    bool compareAnswerFiles(const QString &userFile, const QString &answerFile) const;
    // One column of the comparison grid: the header, then per answer line its
    // name row and one row per comma-separated part of its value.
    QStringList readAnswerFile(const QString &fileName, const QString &header) const;
    // Fills the three-column comparison grid (when given) from the expected and
    // the learner's answer file and stores it for the current question.
    void compareresult(const QString &sourcefile1, const QString &sourccefile2, QTableWidget *showGrid);

    // What the practice window asks of the bar.
    QDialog *dialog() override;
    void setTitle(const QString &text) override;
    void setInfo(const QString &text) override;
    bool questionDone() const override;
    bool answeredRight() const override;
    QString answerGrid(const QString &questionId) const override;
    void clearAnswers() override;

    // The handlers of the bar's buttons and of the accounting program's message.
    void FinishBtnClick();
    // The exam's time is up: hands in the work the accounting program holds,
    // as 完成 does but waiting at most timeUpLimitMs. IsDo and IsOK then tell
    // the result; the practice window closes the bar afterwards.
    void handInAtTimeUp() override;
    void ReturnBtnClick();
    void closeBtnClick();
    void xsdaBtnClick(int tag);
    void ShowBtnClick();
    qint64 WndProc(unsigned msg, qint64 wParam, qint64 lParam);
    void WebBrowser2DocumentComplete();

    // The question folder relative to the program folder ("dsh\operationdata\<FileURL>\").
    QString questionFolder() const;
    // A file of the question folder, as a native path.
    QString questionFile(const QString &name) const;

    void done(int r) override;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildComponents();
    void buildButtons();
    void FormShow();
    void placeBar();
    void startDobrelo();
    // Sends the message to the accounting program's window and waits for its
    // reply, at most limitMs; false when there is no window.
    // succeeded tells whether it replied in time that it wrote its answers.
    bool notifyDobrelo(bool *succeeded = nullptr, int limitMs = dobreloTimeLimitMs);
    // The answers it wrote, graded when its word and the files allow.
    void gradeWhatItWrote(bool itsWord);
    void dobreloEnded(QProcess *process);
    void endDobrelo();
    void tellNotStarted();
    void tellNotGraded();
    void tellEndedUnexpectedly();
    operationhandover::AnswerFiles answerFiles() const;
    // IsOK and the comparison grid from the files as read once.
    void grade(const operationhandover::AnswerFiles &files);
    void compareresult(const operationhandover::AnswerFiles &files, QTableWidget *showGrid);
    static QStringList column(const operationhandover::AnswerFile &file, const QString &header);
    void showQuestionHtml(const QString &html);
    void storeGrid(const QString &text);
    static const TQuestion &question();

    unsigned Msg2 = 0;
    std::vector<TanswerRecord> DoanswerList;
    winmsg::Window *window_ = nullptr;
    bool closing_ = false;
    // From the start of the accounting program until the bar closes.
    bool working_ = false;
    // The accounting program this bar started; null once the bar has closed.
    QProcess *dobrelo_ = nullptr;
    // It was sent the message, on which it answers and ends.
    bool dobreloAsked_ = false;
    // It posted that the learner closed it.
    bool dobreloClosed_ = false;
};

// The one instance, set while it exists.
extern TOperationForm *operationForm;
