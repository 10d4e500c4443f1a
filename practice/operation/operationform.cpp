#include "operationform.h"

#include "bitmapbutton.h"
#include "ctl.h"
#include "delimitedtext.h"
#include "desktop.h"
#include "dialogs.h"
#include "flashform.h"
#include "operationhandover.h"
#include "paths.h"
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
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QShowEvent>
#include <QTableWidget>
#include <QTimer>
#include <algorithm>
#include <utility>

TOperationForm *operationForm = nullptr;

namespace {

namespace handover = operationhandover;

const QString notStartedText = QStringLiteral("无法启动会计信息系统，本题不能评分。");
const QString notGradedText = QStringLiteral("会计信息系统未能给出答案，本题不能评分。");
const QString endedText = QStringLiteral("会计信息系统意外退出，本题不能评分。");
// The accounting program posts its notice just before it ends: an end seen
// first waits this long for a notice already on its way.
constexpr int noticeOnItsWayMs = 1000;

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
    mainlinks::setOperationBar(this);
    setObjectName(QStringLiteral("OperationForm"));
    // The accounting program finds the bar by its class name and this caption.
    setWindowTitle(handover::barCaption);
    buildComponents();
    Msg2 = winmsg::registerWindowMessage(handover::messageName);
    window_ = new winmsg::Window(handover::barClass, handover::barCaption,
                                 [this](unsigned msg, qint64 wParam, qint64 lParam) {
                                     return WndProc(msg, wParam, lParam);
                                 },
                                 this);
}

TOperationForm::~TOperationForm()
{
    // No accounting program of this bar outlives it.
    for (QProcess *process : findChildren<QProcess *>(Qt::FindDirectChildrenOnly)) {
        process->disconnect(this);
        process->kill();
        process->waitForFinished();
    }
    if (operationForm == this)
        operationForm = nullptr;
    mainlinks::dropOperationBar(this);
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
    // The question is shown first. An exam offers neither the analysis nor
    // the way to it, whatever an earlier practice run left on the buttons.
    const bool exam = ::testID == 1;
    xsdaBtn->setVisible(!exam);
    GbtsBtn->hide();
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
    QFile::remove(questionFile(handover::expectedFileName));
    QFile::remove(questionFile(handover::learnerFileName));
    dobreloProcess = 0;
    dobreloAsked_ = false;
    working_ = true;
    // A child of the bar, not left to itself: the bar hears when it ends and
    // ends it when the bar closes. It names the bar's process, so that it
    // tells this bar when the learner closes it.
    auto *process = new QProcess(this);
    process->setProgram(winpath::inProgramFolder(QStringLiteral("dsh\\Dobrelo")));
    // One argument, exactly the question folder: a folder name holding a blank stays whole.
    process->setArguments({winpath::toNative(question().FileURL)});
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(handover::barProcessVariable),
                       QString::number(QCoreApplication::applicationPid()));
    process->setProcessEnvironment(environment);
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    connect(process, &QProcess::finished, this, [this, process] { dobreloEnded(process); });
    process->start();
    if (!process->waitForStarted()) {
        delete process;
        QTimer::singleShot(0, this, &TOperationForm::tellNotStarted);
        return;
    }
    dobrelo_ = process;
    dobreloProcess = process->processId();
}

void TOperationForm::dobreloEnded(QProcess *process)
{
    // Ending on the bar's message or after the learner closed it is what is
    // expected; any other end (killed, crashed) leaves nothing to grade.
    if (process != dobrelo_ || !working_ || dobreloAsked_ || dobreloClosed_)
        return;
    QTimer::singleShot(noticeOnItsWayMs, this, [this, process] {
        if (process == dobrelo_ && working_ && !dobreloAsked_ && !dobreloClosed_)
            tellEndedUnexpectedly();
    });
}

void TOperationForm::endDobrelo()
{
    QProcess *process = std::exchange(dobrelo_, nullptr);
    if (!process)
        return;
    if (process->state() == QProcess::NotRunning) {
        process->deleteLater();
        return;
    }
    connect(process, &QProcess::finished, process, &QObject::deleteLater);
    // It ends by itself once it has answered or the learner closed it; one
    // that does neither (no window yet, stuck) is ended now, so that none is
    // left running beneath the practice window.
    if (dobreloAsked_ || dobreloClosed_)
        QTimer::singleShot(dobreloEndingMs, process, &QProcess::kill);
    else
        process->kill();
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

void TOperationForm::tellEndedUnexpectedly()
{
    IsDo = QStringLiteral("0");
    IsOK = QStringLiteral("2");
    dialogs::messageBox(this, endedText, QStringLiteral("提示"), dialogs::MB_OK | dialogs::MB_ICONWARNING);
    done(8);
}

bool TOperationForm::notifyDobrelo(bool *succeeded, int limitMs)
{
    // Returns when the accounting program has handled the message (written
    // both answer files, or failed to), or when it has taken too long.
    // It said it was closed and is ending: a message now would only wait for
    // a reply that an ending program no longer gives.
    if (dobreloClosed_ || dobreloProcess == 0)
        return false;
    // Only the accounting program this bar started: another one, started by
    // hand or by another practice program, is not this question's.
    const QString window = winmsg::findWindow(handover::dobreloClass, handover::dobreloCaption, dobreloProcess);
    if (window.isEmpty())
        return false;
    dobreloAsked_ = true;
    qint64 reply = 0;
    const bool replied = winmsg::sendMessage(window, Msg2, window_->handle(), 0, &reply, limitMs);
    if (succeeded)
        *succeeded = replied && reply == qint64(handover::Reply::AnswersWritten);
    return true;
}

handover::AnswerFiles TOperationForm::answerFiles() const
{
    return handover::readAnswerFiles(questionFile(handover::expectedFileName), questionFile(handover::learnerFileName));
}

void TOperationForm::FinishBtnClick()
{
    bool succeeded = false;
    const bool running = notifyDobrelo(&succeeded);
    const handover::AnswerFiles files = answerFiles();
    if (!running && !files.expected.found && !files.learner.found) {
        // The accounting program never ran (or is gone without answering):
        // there is nothing to grade, and the question is not counted.
        tellNotStarted();
        return;
    }
    // Only its word that it wrote its answers (its reply now, or its notice
    // when the learner closed it) and answers that are there in full.
    if (!files.gradable(running ? succeeded : IsDo == QLatin1String("1"))) {
        tellNotGraded();
        return;
    }
    IsDo = QStringLiteral("1");
    grade(files);
    done(8);
}

void TOperationForm::handInAtTimeUp()
{
    // The learner may have closed the accounting program already: then its
    // notice is its word, as for 返回. Otherwise its reply in time is.
    bool succeeded = false;
    const bool asked = notifyDobrelo(&succeeded, timeUpLimitMs);
    if (asked || IsDo == QLatin1String("1"))
        gradeWhatItWrote(asked ? succeeded : true);
}

void TOperationForm::gradeWhatItWrote(bool itsWord)
{
    const handover::AnswerFiles files = answerFiles();
    if (!files.gradable(itsWord)) {
        // Nothing of it to grade: the question stays unanswered.
        IsDo = QStringLiteral("0");
        IsOK = QStringLiteral("2");
        return;
    }
    IsDo = QStringLiteral("1");
    grade(files);
}

void TOperationForm::ReturnBtnClick()
{
    // Grades what the accounting program left when the learner closed it.
    // Without its notice there is nothing of its to grade: answer files in the
    // folder may be another program's, and the question stays not done.
    if (IsDo == QLatin1String("1")) {
        const handover::AnswerFiles files = answerFiles();
        if (!files.gradable(true)) {
            tellNotGraded();
            return;
        }
        grade(files);
    }
    done(8);
}

void TOperationForm::closeBtnClick()
{
    done(8);
}

void TOperationForm::done(int)
{
    // Every way of closing hands the question back to the accounting program
    // and ends it.
    if (!closing_) {
        closing_ = true;
        // Once asked it has answered or had its time: asking again would only
        // wait once more for a program that is ending or stuck.
        if (!dobreloAsked_)
            notifyDobrelo();
        endDobrelo();
        working_ = false;
        dobreloProcess = 0;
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
    // Only the accounting program this bar started decides the question; the
    // system tells who posted, so no other can pass for it.
    if (!working_ || dobreloProcess == 0 || window_->senderProcess() != dobreloProcess || dobreloClosed_)
        return 0;
    // The learner closed the accounting program. It wrote its answers, or it
    // says it could not: then there is nothing to grade, and the bar says so
    // once this message has been handled.
    FinishBtn->setEnabled(false);
    dobreloClosed_ = true;
    if (lParam == qint64(handover::ClosedNotice::AnswersWritten))
        IsDo = QStringLiteral("1");
    else
        QTimer::singleShot(0, this, &TOperationForm::tellNotGraded);
    return 0;
}

void TOperationForm::grade(const handover::AnswerFiles &files)
{
    IsOK = files.right() ? QStringLiteral("1") : QStringLiteral("2");
    compareresult(files, comparisonGrid());
}

bool TOperationForm::compareAnswerFiles(const QString &userFile, const QString &answerFile) const
{
    return handover::readAnswerFiles(answerFile, userFile).right();
}

QStringList TOperationForm::column(const handover::AnswerFile &file, const QString &header)
{
    if (!file.found)
        return {};
    QStringList lines{header};
    for (const QString &line : file.lines) {
        lines << QStringLiteral("--") + handover::nameOf(line) + QStringLiteral("--");
        QStringList parts = handover::valueOf(line).split(QLatin1Char(','));
        if (parts.last().isEmpty())
            parts.removeLast();
        lines << parts;
    }
    return lines;
}

QStringList TOperationForm::readAnswerFile(const QString &fileName, const QString &header) const
{
    return column(handover::readAnswerFile(fileName), header);
}

void TOperationForm::compareresult(const QString &sourcefile1, const QString &sourccefile2, QTableWidget *showGrid)
{
    compareresult(handover::readAnswerFiles(sourcefile1, sourccefile2), showGrid);
}

void TOperationForm::compareresult(const handover::AnswerFiles &files, QTableWidget *showGrid)
{
    result1 = column(files.expected, QStringLiteral("---答案---"));
    result2 = column(files.learner, QStringLiteral("---用户答题---"));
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

QDialog *TOperationForm::dialog()
{
    return this;
}

void TOperationForm::setTitle(const QString &text)
{
    titleLabel->setText(text);
}

void TOperationForm::setInfo(const QString &text)
{
    TiInfoLabel->setText(text);
}

bool TOperationForm::questionDone() const
{
    return IsDo == QLatin1String("1");
}

bool TOperationForm::answeredRight() const
{
    return IsOK == QLatin1String("1");
}

QString TOperationForm::answerGrid(const QString &questionId) const
{
    for (const TanswerRecord &record : DoanswerList)
        if (record.QID == questionId)
            return record.answerGridStr;
    return QString();
}

void TOperationForm::clearAnswers()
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
    // An exam shows no analysis, whichever way the request comes.
    if (::testID == 1)
        return;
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
