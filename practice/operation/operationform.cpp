#include "operationform.h"

#include "answerfilelines.h"
#include "bitmapbutton.h"
#include "ctl.h"
#include "delimitedtext.h"
#include "desktop.h"
#include "dialogs.h"
#include "flashform.h"
#include "paths.h"
#include "process.h"
#include "questionmemo.h"
#include "trainmainform.h"
#include "trainrun.h"
#include "webbrowser.h"
#include "winmsg.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QTableWidget>
#include <QTimer>
#include <algorithm>

TOperationForm *operationForm = nullptr;

namespace {

const QString messageName = QStringLiteral("电算化模拟窗口通信");
const QString dobreloClass = QStringLiteral("TaccoutmainForm");
const QString dobreloCaption = QStringLiteral("会计信息系统");
const QString expectedFile = QStringLiteral("q1a.txt");
const QString learnerFile = QStringLiteral("q1Da.txt");
// Tells the accounting program which process's bar to tell when it closes.
const QString barProcessVariable = QStringLiteral("OPERATION_BAR_PROCESS");
const QString notStartedText = QStringLiteral("无法启动会计信息系统，本题不能评分。");
const QString notGradedText = QStringLiteral("会计信息系统未能给出答案，本题不能评分。");
// The accounting program's reply to the message when it has written both
// answer files whole; any other reply means it could not.
constexpr qint64 answersWritten = 1;
// What the accounting program posts in lParam when it was closed by the
// learner without being able to give answers (0: answers written).
constexpr qint64 closedWithoutAnswers = 1;

// The practice window's comparison grid, which the bar fills.
QTableWidget *comparisonGrid()
{
    return trainMainForm ? trainMainForm->strngrd1 : nullptr;
}

} // namespace

TOperationForm::TOperationForm(QWidget *parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog)
{
    operationForm = this;
    setObjectName(QStringLiteral("OperationForm"));
    // The accounting program finds the bar by its class name and this caption.
    setWindowTitle(QStringLiteral("OperationForm"));
    buildComponents();
    Msg2 = winmsg::registerWindowMessage(messageName);
    window_ = new winmsg::Window(QStringLiteral("TOperationForm"), QStringLiteral("OperationForm"),
                                 [this](unsigned msg, qint64 wParam, qint64 lParam) {
                                     return WndProc(msg, wParam, lParam);
                                 },
                                 this);
}

TOperationForm::~TOperationForm()
{
    if (operationForm == this)
        operationForm = nullptr;
}

const TQuestion &TOperationForm::question()
{
    static const TQuestion none;
    return trainMainForm ? trainMainForm->currentQuestion : none;
}

QString TOperationForm::questionFolder() const
{
    // The practice window keeps the question's folder as "operationdata\<FileURL>\".
    return QStringLiteral("dsh\\") + question().FileURL;
}

QString TOperationForm::questionFile(const QString &name) const
{
    return winpath::inProgramFolder(questionFolder() + name);
}

void TOperationForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TOperationForm::FormShow()
{
    IsDo = QStringLiteral("0");
    IsOK = QStringLiteral("2");
    FinishBtn->setEnabled(true);
    dobreloClosed_ = false;
    placeBar();
    Memo1->clear();
    Memo1->appendPlainText(question().TitleText);
    WebBrowser2->setGeometry(Memo1->geometry());
    WebBrowser2->navigate(QStringLiteral("css\\kszn.htm"));
    const bool exam = ::testID == 1;
    xsdaBtn->setVisible(!exam);
    ShowBtn->setVisible(!exam);
    startDobrelo();
    raise();
    activateWindow();
}

void TOperationForm::placeBar()
{
    const QRect area = desktop::workArea();
    setGeometry(area.left() + 40, area.top(), area.width() - 80, 220);
    const int w = width();
    imgtop->setGeometry(0, 0, w, 33);
    titleLabel->setGeometry(10, 0, w - 40, 33);
    closeBtn->move(w - 23, 9);
    Panel1->setGeometry(2, 33, w - 4, 33);
    TiInfoLabel->setGeometry(8, 0, w - 20, 33);
    Memo1->setGeometry(2, 66, w - 4, 220 - 66 - 43 - 2);
    Panel2->setGeometry(2, 220 - 43 - 2, w - 4, 43);
}

void TOperationForm::startDobrelo()
{
    QFile::remove(questionFile(expectedFile));
    QFile::remove(questionFile(learnerFile));
    // One argument, exactly the question folder: a folder name holding a blank stays whole.
    dobreloProcess = 0;
    const QHash<QString, QString> environment{
        {barProcessVariable, QString::number(QCoreApplication::applicationPid())}};
    const bool started = process::start(winpath::inProgramFolder(QStringLiteral("dsh\\Dobrelo")),
                                        {winpath::toNative(question().FileURL)}, QString(), &dobreloProcess,
                                        environment);
    if (!started)
        QTimer::singleShot(0, this, &TOperationForm::tellNotStarted);
}

void TOperationForm::tellNotStarted()
{
    // Nothing was worked, so nothing is stored: the bar closes with IsDo "0".
    dialogs::messageBox(this, notStartedText, QStringLiteral("提示"), dialogs::MB_OK | dialogs::MB_ICONWARNING);
    done(8);
}

void TOperationForm::tellNotGraded()
{
    // The accounting program ran but gave no answers (they could not be
    // computed or written, or it did not answer in time): nothing is stored,
    // neither right nor wrong.
    IsDo = QStringLiteral("0");
    IsOK = QStringLiteral("2");
    dialogs::messageBox(this, notGradedText, QStringLiteral("提示"), dialogs::MB_OK | dialogs::MB_ICONWARNING);
    done(8);
}

bool TOperationForm::notifyDobrelo(bool *succeeded)
{
    // Returns when the accounting program has handled the message (written
    // both answer files, or failed to), or when it has taken too long.
    // It said it was closed and is ending: a message now would only wait for
    // a reply that an ending program no longer gives.
    if (dobreloClosed_)
        return false;
    // Only the accounting program this bar started: another practice program
    // run from the same folder has its own, working another question.
    const QString window = winmsg::findWindow(dobreloClass, dobreloCaption, dobreloProcess);
    if (window.isEmpty())
        return false;
    qint64 reply = 0;
    const bool replied = winmsg::sendMessage(window, Msg2, window_->handle(), 0, &reply, dobreloTimeLimitMs);
    if (succeeded)
        *succeeded = replied && reply == answersWritten;
    return true;
}

void TOperationForm::FinishBtnClick()
{
    bool succeeded = false;
    const bool running = notifyDobrelo(&succeeded);
    if (!running && !QFile::exists(questionFile(expectedFile)) && !QFile::exists(questionFile(learnerFile))) {
        // The accounting program never ran (or is gone without answering):
        // there is nothing to grade, and the question is not counted.
        tellNotStarted();
        return;
    }
    // Only a reported success counts (or, once it has ended, its message that
    // it wrote its answers), and only answers that are there in full.
    if (!(running ? succeeded : IsDo == QLatin1String("1")) || !answerFilesComplete()) {
        tellNotGraded();
        return;
    }
    IsDo = QStringLiteral("1");
    GetAnswer();
    compareresult(questionFile(expectedFile), questionFile(learnerFile), comparisonGrid());
    done(8);
}

void TOperationForm::ReturnBtnClick()
{
    // Grades what an earlier close of the accounting program left. Its message
    // said the answers were written; files that do not hold them are not graded.
    if (IsDo == QLatin1String("1") && !answerFilesComplete()) {
        notifyDobrelo();
        tellNotGraded();
        return;
    }
    GetAnswer();
    compareresult(questionFile(expectedFile), questionFile(learnerFile), comparisonGrid());
    notifyDobrelo();
    done(8);
}

void TOperationForm::closeBtnClick()
{
    notifyDobrelo();
    done(8);
}

void TOperationForm::done(int)
{
    // Every way of closing hands the question back to the accounting program.
    if (!closing_) {
        closing_ = true;
        notifyDobrelo();
        closing_ = false;
    }
    QDialog::done(8);
}

void TOperationForm::closeEvent(QCloseEvent *event)
{
    // Also when the bar is already hidden (the exam time is up): it still
    // closes with 8 and still ends the modal run.
    done(8);
    event->accept();
}

qint64 TOperationForm::WndProc(unsigned msg, qint64, qint64 lParam)
{
    if (msg != Msg2 || Msg2 == 0)
        return 0;
    // The learner closed the accounting program. It wrote its answers, or it
    // says it could not: then there is nothing to grade, and the bar says so
    // once this message has been handled.
    FinishBtn->setEnabled(false);
    dobreloClosed_ = true;
    if (lParam == closedWithoutAnswers)
        QTimer::singleShot(0, this, &TOperationForm::tellNotGraded);
    else
        IsDo = QStringLiteral("1");
    return 0;
}

void TOperationForm::GetAnswer()
{
    IsOK = compareAnswerFiles(questionFile(learnerFile), questionFile(expectedFile)) ? QStringLiteral("1")
                                                                                      : QStringLiteral("2");
}

bool TOperationForm::compareAnswerFiles(const QString &userFile, const QString &answerFile) const
{
    const answerfilelines::AnswerFile A = answerfilelines::load(userFile);
    const answerfilelines::AnswerFile B = answerfilelines::load(answerFile);
    // Right needs evidence: expected answers written in full, and the
    // learner's file written in full. Two empty files prove nothing.
    if (!B.holdsAnswers() || !A.found || !A.whole || A.lines.size() != B.lines.size())
        return false;
    for (qsizetype i = 0; i < A.lines.size(); ++i)
        if (answerfilelines::valueOf(A.lines.at(i)) != answerfilelines::valueOf(B.lines.at(i)))
            return false;
    return true;
}

bool TOperationForm::answerFilesComplete() const
{
    const answerfilelines::AnswerFile learner = answerfilelines::load(questionFile(learnerFile));
    return answerfilelines::load(questionFile(expectedFile)).holdsAnswers() && learner.found && learner.whole;
}

QStringList TOperationForm::readAnswerFile(const QString &fileName, const QString &header) const
{
    bool found = false;
    const QStringList lines = answerfilelines::read(fileName, &found);
    if (!found)
        return {};
    QStringList column{header};
    for (const QString &line : lines) {
        column << QStringLiteral("--") + answerfilelines::nameOf(line) + QStringLiteral("--");
        QStringList parts = answerfilelines::valueOf(line).split(QLatin1Char(','));
        if (parts.last().isEmpty())
            parts.removeLast();
        column << parts;
    }
    return column;
}

void TOperationForm::compareresult(const QString &sourcefile1, const QString &sourccefile2, QTableWidget *showGrid)
{
    result1 = readAnswerFile(sourcefile1, QStringLiteral("---答案---"));
    result2 = readAnswerFile(sourccefile2, QStringLiteral("---用户答题---"));
    const qsizetype rows = std::max<qsizetype>({result1.size(), result2.size(), 1});
    QList<QStringList> grid(rows, QStringList{QString(), QString(), QString()});
    for (qsizetype row = 0; row < rows; ++row) {
        QStringList &cells = grid[row];
        cells[0] = result1.value(row);
        cells[1] = result2.value(row);
        if (cells[0].contains(QLatin1String("--")))
            continue;
        if (cells[0] != cells[1]) {
            if (cells[1].isEmpty())
                cells[1] = QStringLiteral("找不到答题记录");
            cells[2] = QStringLiteral("错误");
        } else {
            cells[2] = QStringLiteral("正确");
        }
    }
    QString text;
    for (const QStringList &cells : grid)
        text += delimitedtext::join(cells) + QStringLiteral("\r\n");
    if (showGrid) {
        showGrid->clearContents();
        showGrid->setColumnCount(3);
        showGrid->setRowCount(int(rows));
        for (int row = 0; row < rows; ++row)
            for (int column = 0; column < 3; ++column)
                showGrid->setItem(row, column, new QTableWidgetItem(grid[row][column]));
    }
    storeGrid(text);
    result1.clear();
    result2.clear();
}

void TOperationForm::storeGrid(const QString &text)
{
    const QString QID = question().QCID;
    auto stored = std::find_if(DoanswerList.begin(), DoanswerList.end(),
                               [&QID](const TanswerRecord &record) { return record.QID == QID; });
    if (stored != DoanswerList.end())
        stored->answerGridStr = text;
    else
        DoanswerList.push_back({QID, text});
}

QString TOperationForm::getDoanswer(const QString &QID) const
{
    for (const TanswerRecord &record : DoanswerList)
        if (record.QID == QID)
            return record.answerGridStr;
    return QString();
}

void TOperationForm::cleraDoanswerList()
{
    DoanswerList.clear();
}

void TOperationForm::WebBrowser2DocumentComplete()
{
    showQuestionHtml(question().TitleHTML);
}

void TOperationForm::showQuestionHtml(const QString &html)
{
    // The bar's own font, size and colour, not the learner's page settings.
    if (!ctl)
        return;
    ctl->makeHTML(html, WebBrowser2);
    ctl->excuteJSFnc(QStringLiteral("setfont(12,\"宋体\",\"#F1FDF1\")"), WebBrowser2);
}

void TOperationForm::xsdaBtnClick(int tag)
{
    if (tag == 0) {
        showQuestionHtml(question().Thinking);
        xsdaBtn->hide();
        GbtsBtn->show();
    } else if (tag == 1) {
        showQuestionHtml(question().TitleHTML);
        xsdaBtn->show();
        GbtsBtn->hide();
    }
}

void TOperationForm::ShowBtnClick()
{
    if (!flashForm)
        return;
    flashForm->imagefile = questionFile(QStringLiteral("help.gif"));
    dialogs::showModal(flashForm);
}
