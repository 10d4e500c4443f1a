#include "trainmainform.h"

#include "bitmapbutton.h"
#include "ctl.h"
#include "desktop.h"
#include "dialogs.h"
#include "examlength.h"
#include "kevro.h"
#include "mainlinks.h"
#include "messagehook.h"
#include "piyuemsgform.h"
#include "process.h"
#include "toolface.h"
#include "trainrun.h"
#include "view.h"
#include "webbrowser.h"
#include "windowdrag.h"

#include <QApplication>
#include <QDateTime>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QEventLoop>
#include <QMetaObject>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QShowEvent>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTimer>

TtrainMainForm *trainMainForm = nullptr;

namespace {

const QString gradeFace = QStringLiteral("Image\\Main\\py.bmp");
const QString examGradeFace = QStringLiteral("Image\\Main\\jg.bmp");
const QString redoFace = QStringLiteral("Image\\Main\\cxdt.bmp");
const QString showAnswersFace = QStringLiteral("Image\\Main\\xsda.bmp");
const QString hideAnswersFace = QStringLiteral("Image\\Main\\ycda.bmp");

// Where the components sit when the window changes size (maximised within the
// work area and back): the tool bar ends 40 pixels from the right edge, the
// window controls 9, and the page and the answer card fill what lies below
// the tool bar.
const int contentTop = 68;
const int toolButtonsFromRight = 550;
const int toolButtonStep = 86;
const int windowButtonsFromRight = 64;
const int windowButtonStep = 20;
// The operation panel: its question page above, the answer-comparison grid
// (180 high) at the bottom.
const int operationPageTop = 40;
const int comparisonHeight = 180;

TBitmapButton *imageButton(QWidget *parent, const QRect &geometry)
{
    auto *button = new TBitmapButton(parent);
    button->setGeometry(geometry);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

QPushButton *textButton(QWidget *parent, const QString &caption, const QRect &geometry)
{
    auto *button = new QPushButton(caption, parent);
    button->setGeometry(geometry);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

} // namespace

TtrainMainForm::TtrainMainForm(QWidget *parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Dialog)
{
    trainMainForm = this;
    setObjectName(QStringLiteral("trainMainForm"));
    resize(1004, 654);
    buildComponents();
    mainlinks::setFaceWindow(mainlinks::PracticeWindow, {this, norBtn, {}});
}

TtrainMainForm::~TtrainMainForm()
{
    // A run still open returns from ShowModal rather than wait for ever.
    if (runLoop)
        runLoop->exit();
    if (trainMainForm == this)
        trainMainForm = nullptr;
}

void TtrainMainForm::buildComponents()
{
    setStyleSheet(QStringLiteral("TtrainMainForm { background: #218DE7; }")); // 15174945
    Image1 = new QLabel(this);
    Image1->setGeometry(0, 0, 1006, 30);
    // The top of the main window's title gradient, which the window controls'
    // pictures carry behind their glyphs.
    Image1->setStyleSheet(QStringLiteral("background: qlineargradient(x1:0, y1:0, x2:0, y2:1, "
                                         "stop:0 #1D5F9E, stop:1 #20699C);"));
    titleLabel = new QLabel(this);
    titleLabel->setTextFormat(Qt::PlainText); // chapter and paper names come from the bank
    titleLabel->setGeometry(10, 0, 700, 30);
    titleLabel->setStyleSheet(QStringLiteral("color: white; font-size: 15px;"));
    WindowDrag::attach(Image1);
    Image1->installEventFilter(this);
    WindowDrag::attach(titleLabel);
    minBtn = imageButton(this, QRect(940, 8, 15, 15));
    norBtn = imageButton(this, QRect(960, 8, 15, 15));
    closeBtn = imageButton(this, QRect(980, 8, 15, 15));
    setFace(minBtn, QStringLiteral("Image\\Main\\minBtn.bmp"));
    setFace(norBtn, QStringLiteral("Image\\Main\\最大化.bmp"));
    setFace(closeBtn, QStringLiteral("Image\\Main\\closeBtn.bmp"));
    connect(minBtn, &TBitmapButton::clicked, this, &TtrainMainForm::minBtnClick);
    connect(norBtn, &TBitmapButton::clicked, this, &TtrainMainForm::norBtnClick);
    connect(closeBtn, &TBitmapButton::clicked, this, &TtrainMainForm::closeBtnClick);
    buildToolBar();
    buildCardPanel();
    WebBrowser1 = new WebBrowser(this);
    WebBrowser1->setGeometry(0, 68, 1006 - 212, 586);
    connect(WebBrowser1, &WebBrowser::documentComplete, this, &TtrainMainForm::WebBrowser1DocumentComplete);
    connect(WebBrowser1, &WebBrowser::commandNavigation, this, &TtrainMainForm::WebBrowser1NavigateComplete2);
    connect(WebBrowser1, &QWebEngineView::loadFinished, this, &TtrainMainForm::WebBrowser1LoadFinished);
    connect(WebBrowser1, &WebBrowser::pageProcessEnded, this, &TtrainMainForm::WebBrowser1PageProcessEnded);
    buildOperationPanel();
    mainWindow = mainlinks::faceWindow(mainlinks::MainWindow).form;
    if (mainWindow)
        mainWindow->installEventFilter(this);
    Timer1 = new QTimer(this);
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &TtrainMainForm::Timer1Timer);
    // Creation: an empty statistics record.
    totalTestData = TTestData();
}

void TtrainMainForm::buildToolBar()
{
    Panel1 = new QFrame(this);
    Panel1->setGeometry(0, 30, 1004, 38);
    Panel1->setStyleSheet(QStringLiteral("QFrame { background: #EAF3FB; }"));
    trainInfoLabel = new QLabel(Panel1);
    trainInfoLabel->setGeometry(10, 4, 440, 30);
    xsdaBtn = imageButton(Panel1, QRect(454, 4, 80, 30));
    btnDTJG = imageButton(Panel1, QRect(540, 4, 80, 30));
    yctkBtn = imageButton(Panel1, QRect(626, 4, 80, 30));
    btncalc = imageButton(Panel1, QRect(712, 4, 80, 30));
    szBtn = imageButton(Panel1, QRect(798, 4, 80, 30));
    pyBtn = imageButton(Panel1, QRect(884, 4, 80, 30));
    setFace(btnDTJG, QStringLiteral("Image\\Main\\dtjg.bmp"));
    setFace(yctkBtn, QStringLiteral("Image\\Main\\yctk.bmp"));
    setFace(btncalc, QStringLiteral("Image\\Main\\calc.bmp"));
    setFace(szBtn, QStringLiteral("Image\\Main\\ymsz.bmp"));
    // Faces from the start, so that disabling them before the first run shows.
    setFace(xsdaBtn, showAnswersFace);
    setFace(pyBtn, gradeFace);
    connect(xsdaBtn, &TBitmapButton::clicked, this, &TtrainMainForm::xsdaBtnClick);
    connect(btnDTJG, &TBitmapButton::clicked, this, &TtrainMainForm::btnDTJGClick);
    connect(yctkBtn, &TBitmapButton::clicked, this, &TtrainMainForm::yctkBtnClick);
    connect(btncalc, &TBitmapButton::clicked, this, &TtrainMainForm::btncalcClick);
    connect(szBtn, &TBitmapButton::clicked, this, &TtrainMainForm::szBtnClick);
    connect(pyBtn, &TBitmapButton::clicked, this, &TtrainMainForm::pyBtnClick);
}

void TtrainMainForm::buildCardPanel()
{
    Panel2 = new QFrame(this);
    Panel2->setGeometry(1004 - 212, 68, 212, 586);
    Panel3 = new QFrame(Panel2);
    Panel3->setGeometry(0, 0, 212, 30);
    const struct { const char *text; int colour; } legend[] = {
        {"未答", unansweredColour}, {"已答", answeredColour}, {"答对", rightColour}, {"答错", wrongColour}};
    for (int i = 0; i < 4; ++i) {
        auto *swatch = new QLabel(Panel3);
        swatch->setGeometry(8 + 50 * i, 9, 12, 12);
        const int c = legend[i].colour;
        swatch->setStyleSheet(QStringLiteral("background: rgb(%1,%2,%3);").arg(c & 0xFF).arg((c >> 8) & 0xFF).arg(c >> 16));
        auto *label = new QLabel(QString::fromUtf8(legend[i].text), Panel3);
        label->setGeometry(22 + 50 * i, 5, 30, 20);
    }
    quesSBox = new QFrame(Panel2);
    quesSBox->setGeometry(0, 30, 212, 586 - 60);
    quesSBox->setAutoFillBackground(true);
    quesSBox->installEventFilter(this);
    Panel2->installEventFilter(this);
    Panel5 = new QFrame(Panel2);
    Panel5->setGeometry(0, 586 - 30, 212, 30);
    lbTotal = new QLabel(Panel5);
    lbTotal->setGeometry(4, 5, 110, 20);
    rzbmpbtnprev = textButton(Panel5, QStringLiteral("上一页"), QRect(116, 3, 46, 24));
    rzbmpbtnnext = textButton(Panel5, QStringLiteral("下一页"), QRect(164, 3, 46, 24));
    connect(rzbmpbtnprev, &QPushButton::clicked, this, &TtrainMainForm::rzbmpbtn2Click);
    connect(rzbmpbtnnext, &QPushButton::clicked, this, &TtrainMainForm::rzbmpbtnnextClick);
}

void TtrainMainForm::buildOperationPanel()
{
    Panel4 = new QFrame(this);
    Panel4->setGeometry(0, 68, 1006 - 212, 586);
    Panel4->setStyleSheet(QStringLiteral("QFrame { background: #F5F9FD; }"));
    WebBrowser2 = new WebBrowser(Panel4);
    connect(WebBrowser2, &WebBrowser::pageProcessEnded, this, &TtrainMainForm::WebBrowser2PageProcessEnded);
    connect(WebBrowser2, &WebBrowser::documentComplete, this, &TtrainMainForm::WebBrowser2DocumentComplete);
    WebBrowser2->setGeometry(0, 40, 1006 - 212, 360);
    SCBtn = textButton(Panel4, QStringLiteral("收藏"), QRect(10, 6, 70, 28));
    SCBtn->setProperty("Tag", 1);
    QxscBtn = textButton(Panel4, QStringLiteral("取消收藏"), QRect(10, 6, 70, 28));
    QxscBtn->setProperty("Tag", 0);
    TjbjBtn = textButton(Panel4, QStringLiteral("添加笔记"), QRect(86, 6, 70, 28));
    CkbjBtn = textButton(Panel4, QStringLiteral("查看笔记"), QRect(86, 6, 70, 28));
    Ctfkbtn = textButton(Panel4, QStringLiteral("纠错"), QRect(162, 6, 70, 28));
    ksdtbtn = textButton(Panel4, QStringLiteral("开始答题"), QRect(238, 6, 80, 28));
    PreTiBtn = textButton(Panel4, QStringLiteral("上一题"), QRect(324, 6, 70, 28));
    NextTiBtn = textButton(Panel4, QStringLiteral("下一题"), QRect(400, 6, 70, 28));
    Cpbtbtn = textButton(Panel4, QStringLiteral("答案对比"), QRect(476, 6, 80, 28));
    Gbcpbtn = textButton(Panel4, QStringLiteral("关闭对比"), QRect(476, 6, 80, 28));
    strngrd1 = new QTableWidget(Panel4);
    strngrd1->setGeometry(0, 404, 1006 - 212, 180);
    strngrd1->setColumnCount(3);
    // The expected and the given answers share the panel's width; the verdict
    // ("正确", "错误") needs little.
    strngrd1->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    strngrd1->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    strngrd1->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Fixed);
    strngrd1->horizontalHeader()->resizeSection(2, 80);
    strngrd1->horizontalHeader()->hide();
    strngrd1->verticalHeader()->hide();
    strngrd1->hide();
    Cpbtbtn->hide();
    Gbcpbtn->hide();
    QxscBtn->hide();
    CkbjBtn->hide();
    connect(SCBtn, &QPushButton::clicked, this, [this] { SCBtnClick(1); });
    connect(QxscBtn, &QPushButton::clicked, this, [this] { SCBtnClick(0); });
    connect(TjbjBtn, &QPushButton::clicked, this, &TtrainMainForm::CkbjBtnClick);
    connect(CkbjBtn, &QPushButton::clicked, this, &TtrainMainForm::CkbjBtnClick);
    connect(Ctfkbtn, &QPushButton::clicked, this, &TtrainMainForm::CtfkbtnClick);
    connect(ksdtbtn, &QPushButton::clicked, this, &TtrainMainForm::ksdtbtnClick);
    connect(PreTiBtn, &QPushButton::clicked, this, &TtrainMainForm::PreTiBtnClick);
    connect(NextTiBtn, &QPushButton::clicked, this, &TtrainMainForm::NextTiBtnClick);
    connect(Cpbtbtn, &QPushButton::clicked, this, &TtrainMainForm::CpbtbtnClick);
    connect(Gbcpbtn, &QPushButton::clicked, this, &TtrainMainForm::GbcpbtnClick);
    Panel4->installEventFilter(this);
    Panel4->hide();
}

void TtrainMainForm::setFace(TBitmapButton *button, const QString &face)
{
    button->setProperty("Face", face);
    if (!button->loadPicture(TKevro::getFileSource(face)))
        button->setPicture(ToolFace::draw(face, button->size()));
}

QString TtrainMainForm::faceOf(const TBitmapButton *button)
{
    return button->property("Face").toString();
}

int TtrainMainForm::tagOf(const QObject *object)
{
    return object->property("Tag").toInt();
}

void TtrainMainForm::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    placeComponents();
}

void TtrainMainForm::placeComponents()
{
    if (!Panel2)
        return;
    const int w = width();
    Image1->resize(w, Image1->height());
    int left = w - windowButtonsFromRight;
    for (TBitmapButton *button : {minBtn, norBtn, closeBtn}) {
        button->move(left, button->y());
        left += windowButtonStep;
    }
    Panel1->resize(w, Panel1->height());
    left = w - toolButtonsFromRight;
    for (TBitmapButton *button : {xsdaBtn, btnDTJG, yctkBtn, btncalc, szBtn, pyBtn}) {
        button->move(left, button->y());
        left += toolButtonStep;
    }
    const int pageWidth = w - (Panel2->isHidden() ? 0 : Panel2->width());
    const int below = std::max(height() - contentTop, 0);
    WebBrowser1->setGeometry(0, contentTop, pageWidth, below);
    Panel4->setGeometry(0, contentTop, pageWidth, below);
    Panel2->setGeometry(pageWidth, contentTop, Panel2->width(), below);
}

void TtrainMainForm::eventFilterLayout(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Resize)
        return;
    if (watched == Panel2)
        placeCardPanel();
    else if (watched == Panel4)
        placeOperationPanel();
}

// The legend stays on top and the page buttons at the bottom; the card takes
// the height between them, so a taller window shows more rows per page.
void TtrainMainForm::placeCardPanel()
{
    const int h = Panel2->height();
    quesSBox->resize(quesSBox->width(), std::max(h - Panel3->height() - Panel5->height(), 0));
    Panel5->move(0, h - Panel5->height());
}

void TtrainMainForm::placeOperationPanel()
{
    const int w = Panel4->width();
    const int gridTop = Panel4->height() - comparisonHeight - 2;
    WebBrowser2->setGeometry(0, operationPageTop, w, std::max(gridTop - 4 - operationPageTop, 0));
    strngrd1->setGeometry(0, gridTop, w, comparisonHeight);
}

int TtrainMainForm::ShowModal()
{
    // The run keeps a modal loop of its own: QDialog::exec ends as soon as the
    // window hides, and the window hides while the operation bar is open. Only
    // closing the run (done) ends this loop.
    setResult(0);
    setWindowModality(Qt::ApplicationModal);
    QPointer<TtrainMainForm> alive(this);
    QEventLoop loop;
    runLoop = &loop;
    show();
    if (isVisible())
        loop.exec(QEventLoop::DialogExec);
    if (!alive)
        return 0;
    runLoop = nullptr;
    setWindowModality(Qt::NonModal);
    return result();
}

void TtrainMainForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TtrainMainForm::FormShow()
{
    WebBrowser1->resize(Image1->width() - Panel2->width(), Panel2->height());
    if (OperationReturn)
        return;
    // A new run opens in the middle of the screen; a maximised window stays as it is.
    if (Tview::isMaxStateTure(this) == 1)
        desktop::centreOnScreen(this);
    if (QWidget *mainForm = mainlinks::faceWindow(mainlinks::MainWindow).form)
        mainForm->hide();
    initInterFace(::testID);
}

void TtrainMainForm::initInterFace(int testID)
{
    messagehook::setApplicationHook([this](QObject *receiver, QEvent *event) {
        return browserMessageHook(receiver, event);
    });
    setWindowTitle(titleLabel->text());
    WebBrowser2->navigate(QStringLiteral("css\\kszn.htm"));
    WebBrowser1->raise();
    Panel4->hide();
    const QString grade = testID == 1 ? examGradeFace : gradeFace;
    pageLoaded = false;
    elapsedSeconds = 0;
    Timer1->stop();
    pyBtn->setEnabled(false);
    pyBtn->setProperty("Tag", 1);
    setFace(pyBtn, grade);
    trainInfoLabel->clear();
    ownNavigation = false;
    setFace(xsdaBtn, showAnswersFace);
    xsdaBtn->setProperty("Tag", 0);
    CPageIdx = 1;
    ksdtbtn->setEnabled(true);
    practiceInfo = TPracticeInfo();
    operationAnswers.clear();
    if (mainlinks::OperationBar *bar = mainlinks::operationBar())
        bar->clearAnswers();
    if (isWX != QLatin1String("1"))
        isWX = QStringLiteral("0");
    if (isWX == QLatin1String("1")) {
        alreadyPiyue = true;
        pyBtn->setEnabled(true);
        pyBtn->setProperty("Tag", 2);
        setFace(pyBtn, redoFace);
        setFace(xsdaBtn, hideAnswersFace);
        xsdaBtn->setProperty("Tag", 1);
    }
    if (testID == 1)
        readExamLength();
    setCardColour(TKevro::readINIValue(QStringLiteral("config.ini"), QStringLiteral("bjColorModel"),
                                       QStringLiteral("color"), QStringLiteral("#FDFDFD")));
    Cpbtbtn->hide();
    Gbcpbtn->hide();
    if (testID == 0) {
        PCaptionInfo.clear();
        xsdaBtn->setEnabled(true);
        xsdaBtn->show();
    } else {
        if (!examGID.isEmpty()) {
            PCaptionInfo.clear();
        } else if (examSeconds > 0) {
            Timer1->start();
        }
        xsdaBtn->setEnabled(false);
        xsdaBtn->hide();
    }
    // The kept page is filled as soon as the window is up; otherwise the run goes
    // on when the page has loaded (the one loading ahead of the run, or a new one).
    pageAttempts = 1;
    if (pageReady) {
        QMetaObject::invokeMethod(this, &TtrainMainForm::fillKeptPage, Qt::QueuedConnection);
    } else if (preparingPage && WebBrowser1->isBusy()) {
        preparingPage = false;
    } else {
        preparingPage = false;
        loadQuestionPage();
    }
}

void TtrainMainForm::readExamLength()
{
    const examlength::Reading length = examlength::read();
    examSeconds = length.seconds;
    if (length.readable || !examGID.isEmpty())
        return;
    // Told once the window is up, while the exam already runs on the default length.
    QMetaObject::invokeMethod(
        this,
        [this, length] {
            dialogs::messageBox(this, examlength::unreadableMessage(length), QStringLiteral("考试提示"),
                                dialogs::MB_OK | dialogs::MB_ICONWARNING);
        },
        Qt::QueuedConnection);
}

// Qt WebEngine hands the page its keys itself (dialog keys, shortcuts and
// arrows reach the page once each), so every message passes. Taking over the
// application's hook is what matters: it ends the main window's right-button
// filter, and context menus work from the first run on.
bool TtrainMainForm::browserMessageHook(QObject *, QEvent *)
{
    return false;
}

void TtrainMainForm::WebBrowser1LoadFinished(bool ok)
{
    // A navigation the old page started in the same moment can abort the load
    // of the question page; the run then loads it again rather than stay empty.
    if (ok || pageLoaded || !isVisible() || pageAttempts >= 3)
        return;
    QTimer::singleShot(0, this, [this] {
        if (pageLoaded || WebBrowser1->isBusy() || pageAttempts >= 3)
            return;
        ++pageAttempts;
        loadQuestionPage();
    });
}

void TtrainMainForm::done(int r)
{
    Q_UNUSED(r);
    if (!FormClose())
        return;
    QDialog::done(8);
    emptyQuestionPage();
    if (runLoop)
        runLoop->exit();
}

bool TtrainMainForm::eventFilterTitle(QObject *watched, QEvent *event)
{
    if (watched == Image1 && event->type() == QEvent::MouseButtonDblClick) {
        norBtnClick();
        return true;
    }
    return false;
}

bool TtrainMainForm::FormClose()
{
    // A graded run's records were written when it was graded; closing adds
    // nothing to them. Answers not yet handed in are graded and stored now.
    if (practiceInfo.anyAnswered() && !alreadyPiyue) {
        TpiyueMsgForm *prompt = piyueMsgForm;
        std::unique_ptr<TpiyueMsgForm> own;
        if (!prompt) {
            own = std::make_unique<TpiyueMsgForm>(this);
            prompt = own.get();
        }
        if (dialogs::showModal(prompt) != 1)
            return false;
        // A page that cannot grade leaves nothing to store; the window still
        // closes. Answers that could not be stored keep the window open.
        if (!gradeInPage(QStringLiteral("PiYue(0)")) && gradingStoreFailed)
            return false;
    }
    if (QWidget *mainForm = mainlinks::faceWindow(mainlinks::MainWindow).form)
        mainForm->show();
    resetPractice();
    practiceInfo = TPracticeInfo();
    operationAnswers.clear();
    return true;
}

void TtrainMainForm::resetPractice()
{
    // A copy: deleting a child takes it out of the list being walked.
    const QObjectList children = quesSBox->children();
    for (QObject *child : children)
        if (child->isWidgetType())
            delete child;
    alreadyPiyue = false;
    cardButtons.clear();
    cardLabels.clear();
    isWX = QStringLiteral("0");
    groupMode = 0;
    Timer1->stop();
    sRate.clear();
    examAnswerJson.clear();
}

void TtrainMainForm::norBtnClick()
{
    if (ctl)
        ctl->chageFaceOfDiffWinstate(1);
}

void TtrainMainForm::minBtnClick()
{
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window->isVisible() && window != this)
            window->showMinimized();
    showMinimized();
}

void TtrainMainForm::closeBtnClick()
{
    done(8);
}

void TtrainMainForm::btncalcClick()
{
    // The desktop's calculator: the first of the usual ones found on the path
    // that starts. Without one the learner is told so rather than left waiting.
    for (const char *calculator : {"gnome-calculator", "kcalc", "galculator", "mate-calc", "xcalc", "qalculate-gtk"}) {
        const QString program = process::findProgram(QString::fromLatin1(calculator));
        if (!program.isEmpty() && process::start(program))
            return;
    }
    dialogs::messageBox(this, QStringLiteral("本机没有安装计算器程序，无法打开计算器。"), QStringLiteral("提示"),
                        dialogs::MB_OK | dialogs::MB_ICONINFORMATION);
}

bool TtrainMainForm::runScript(const QString &script)
{
    const bool ran = ctl ? ctl->excuteJSFnc(script, WebBrowser1) : WebBrowser1->execScript(script);
    // A page that failed a call is not trusted with the next run: it loads anew.
    if (!ran)
        pageReady = false;
    return ran;
}

bool TtrainMainForm::gradeInPage(const QString &script)
{
    // A report that came after the window gave up on the page would store a
    // grading the window does not show, and grading again would count it twice.
    awaitingGrading = true;
    gradingReported = false;
    gradingStoreFailed = false;
    const bool ran = runScript(script);
    awaitingGrading = false;
    if (gradingStoreFailed) {
        // Nothing of it was kept: the page shows the learner's answers
        // ungraded again, to be handed in once they can be stored.
        runScript(QStringLiteral("UnGrade()"));
        return false;
    }
    return ran || gradingReported;
}

void TtrainMainForm::moveScript(const QString &script)
{
    ownNavigation = true;
    WebBrowser1->raise();
    runScript(script);
}

QString TtrainMainForm::nowText() const
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString TtrainMainForm::examTimeText() const
{
    return trainrun::examTimeText();
}
