/*
 * The main window builds its title-bar pictures, module buttons, window buttons, pages and menu in
 * the constructor, then FormCreate records the home page as the module in front, creates the
 * controller and registers the window with mainlinks. Each show that the application itself causes
 * runs FormShow; the first successful one also loads the countdown digits, installs the
 * application hook and fills the version label. A paint then queues afterPaint, which creates the
 * two web pages on the first paint and, once the first show is done, starts the update timer and
 * the exam guide's page. Module buttons bring one page to the front and record it in focusBtn's
 * Tag property, while an event filter on the title pictures moves and maximises the window.
 */
#include "mainform.h"

#include "anchors.h"
#include "bitmapbutton.h"
#include "ctl.h"
#include "dialogs.h"
#include "windowowner.h"
#include "windowposition.h"
#include "examalarm.h"
#include "indexframe.h"
#include "kevro.h"
#include "ctczframe.h"
#include "ksznframe.h"
#include "kstkframe.h"
#include "wdscframe.h"
#include "yhbjframe.h"
#include "mainlinks.h"
#include "rjszframe.h"
#include "messagehook.h"
#include "mnkcframe.h"
#include "nodatapanel.h"
#include "termination.h"
#include "tjfxframe.h"
#include "view.h"
#include "webbrowser.h"
#include "wgzxframe.h"

#include "stczframe.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QWindow>

// Set by the constructor; the destructor clears it only while it still points at this window.
TMainForm *MainForm = nullptr;

namespace {

using namespace anchors;

// Child label showing the picture found through TKevro::getFileSource; with stretch the picture is
// scaled to the geometry, without it the picture is shown at its own size.
QLabel *picture(QWidget *parent, const QString &source, const QRect &geometry, bool stretch)
{
    auto *label = new QLabel(parent);
    label->setGeometry(geometry);
    label->setPixmap(QPixmap(TKevro::getFileSource(source)));
    label->setScaledContents(stretch);
    return label;
}

TBitmapButton *imageButton(QWidget *parent, const QString &source, const QRect &geometry)
{
    auto *button = new TBitmapButton(parent);
    button->setGeometry(geometry);
    Tview::assignPicToBitmapBtn(button, source);
    return button;
}

// True for a right-button press, release or double click and for every context-menu event; this is
// what the application hook returns for each event.
bool isRightButtonMessage(const QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        return static_cast<const QMouseEvent *>(event)->button() == Qt::RightButton;
    case QEvent::ContextMenu:
        return true;
    default:
        return false;
    }
}

} // namespace

// The order matters: setAnchors in FormCreate and the mainlinks registration use the buttons and
// the pages' controls, so these must exist first.
TMainForm::TMainForm(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
{
    MainForm = this;
    windowowner::setMainWindow(this);
    windowposition::keepTrue();
    setAutoFillBackground(true);
    setPalette(QPalette(Qt::white));
    createTitleBar();
    createButtons();
    createFrames();
    createMenu();
    FormCreate();
}

TMainForm::~TMainForm()
{
    // The application hook is installed only by a completed firstShow, so it is removed only then.
    if (firstShowDone)
        messagehook::setApplicationHook(nullptr);
    // Clears the registrations made in FormCreate, whose callbacks capture this window.
    mainlinks::setFaceWindow(mainlinks::MainWindow, {});
    mainlinks::setAfterRestore(nullptr);
    if (MainForm == this)
        MainForm = nullptr;
}

void TMainForm::createTitleBar()
{
    // Made in this order so that later pictures lie on top: the title strip is 2000 wide so it
    // still covers the bar when the window is widened, and the right-hand title picture and the
    // logo lie over its right end.
    Image2 = picture(this, QStringLiteral("Image\\Main\\background.png"), QRect(0, 133, 1006, 523), true);
    Image1 = picture(this, QStringLiteral("Image\\Main\\title.png"), QRect(0, 0, 2000, 133), true);
    Image6 = picture(this, QStringLiteral("Image\\Main\\titleRight.png"), QRect(706, 0, 300, 133), true);
    Image3 = picture(this, QStringLiteral("Image\\Main\\logo.png"), QRect(756, 30, 230, 80), false);
    Image4 = picture(this, QStringLiteral("Image\\Main\\footerLine.png"), QRect(0, 630, 1006, 1), true);
    Image7 = picture(this, QStringLiteral("Image\\Main\\decoration.png"), QRect(10, 636, 16, 16), false);
    subVerLabel = new QLabel(this);
    subVerLabel->setGeometry(14, 6, 600, 22);
    subVerLabel->setStyleSheet(QStringLiteral("color: white;"));
    verLabel = new QLabel(this);
    verLabel->setStyleSheet(QStringLiteral("color: #8a96a0;"));
    verLabel->move(700, 636);
    queTotalLabel = new QLabel(QStringLiteral("泰思沃学习中心  ·  祝您考试顺利"), this);
    queTotalLabel->setStyleSheet(QStringLiteral("color: #8a96a0;"));
    queTotalLabel->setGeometry(30, 634, 400, 20);
    // These pictures report their mouse events to eventFilter, which turns them into window moves
    // and maximise switches.
    for (QWidget *dragPicture : {static_cast<QWidget *>(Image1), static_cast<QWidget *>(Image6),
                                 static_cast<QWidget *>(Image3), static_cast<QWidget *>(subVerLabel)})
        dragPicture->installEventFilter(this);
}

void TMainForm::createButtons()
{
    // Each entry ties a module button to its image name and its slot; the image is
    // Image\Main\<name>.bmp, and the buttons go left to right from x 24 in steps of 98 (24, 122,
    // 220, 318, 416, 514).
    const struct { TBitmapButton **button; const char *name; void (TMainForm::*handler)(); } modules[] = {
        {&indexBtn, "indexBtn", &TMainForm::indexBtnClick}, {&ksznBtn, "ksznBtn", &TMainForm::ksznBtnClick},
        {&kstkBtn, "kstkBtn", &TMainForm::kstkBtnClick},    {&mnkcBtn, "mnkcBtn", &TMainForm::mnkcBtnClick},
        {&czkcBtn, "czkcBtn", &TMainForm::czkcBtnClick}, {&ctczBtn, "ctczBtn", &TMainForm::ctczBtnClick},
    };
    int left = 24;
    for (const auto &module : modules) {
        const QString source = QStringLiteral("Image\\Main\\") + QLatin1String(module.name) + QStringLiteral(".bmp");
        *module.button = imageButton(this, source, QRect(left, 34, 90, 90));
        // An entry with a null handler gets its button but no connection.
        if (module.handler)
            connect(*module.button, &TBitmapButton::clicked, this, module.handler);
        left += 98;
    }
    downBtn = imageButton(this, QStringLiteral("Image\\Main\\downBtn.bmp"), QRect(920, 8, 15, 15));
    minBtn = imageButton(this, QStringLiteral("Image\\Main\\minBtn.bmp"), QRect(942, 8, 15, 15));
    norBtn = imageButton(this, QStringLiteral("Image\\Main\\最大化.bmp"), QRect(964, 8, 15, 15));
    closeBtn = imageButton(this, QStringLiteral("Image\\Main\\closeBtn.bmp"), QRect(986, 8, 15, 15));
    connect(downBtn, &TBitmapButton::clicked, this, &TMainForm::downBtnClick);
    connect(minBtn, &TBitmapButton::clicked, this, &TMainForm::minBtnClick);
    connect(norBtn, &TBitmapButton::clicked, this, &TMainForm::norBtnClick);
    connect(closeBtn, &TBitmapButton::clicked, this, &TMainForm::closeBtnClick);
}

void TMainForm::createFrames()
{
    // The page area just under the 132-pixel title bar, two pixels in from each side.
    const QRect page(2, 132, 1002, 494);
    kstkFrame = new TkstkFrame(this);
    mnkcFrame = new TmnkcFrame(this);
    ctczFrame = new TctczFrame(this);
    wdscFrame = new TwdscFrame(this);
    yhbjFrame = new TyhbjFrame(this);
    wgzxFrame = new TwgzxFrame(this);
    tjfxFrame = new TtjfxFrame(this);
    rjszFrame = new TrjszFrame(this);
    // Created last, the home page starts in front.
    indexFrame = new TindexFrame(this);
    // All pages share one rectangle; only the one raised last is visible.
    for (QWidget *frame : std::initializer_list<QWidget *>{kstkFrame, mnkcFrame, ctczFrame, wdscFrame, yhbjFrame,
                                                          wgzxFrame, tjfxFrame, rjszFrame, indexFrame})
        frame->setGeometry(page);
    connect(indexFrame->setBtn, &TBitmapButton::clicked, this, &TMainForm::indexFramesetBtnClick);
    connect(indexFrame, &TindexFrame::moduleRequested, this, &TMainForm::openFromHome);
    connect(indexFrame, &TindexFrame::questionBankRequested, this, &TMainForm::kstkBtnClick);
    // The exam history's empty notice leads to the mock exam room.
    connect(wgzxFrame->pnlNoData, &TNoDataPanel::linkClicked, this, &TMainForm::mnkcBtnClick);
    // The notice over an empty list leads to the question bank.
    for (TListModuleFrame *frame : std::initializer_list<TListModuleFrame *>{ctczFrame, wdscFrame, yhbjFrame})
        connect(frame->pnlNoData, &TNoDataPanel::linkClicked, this, &TMainForm::kstkBtnClick);
}

void TMainForm::createMenu()
{
    PopupMenu1 = new QMenu(this);
    N1 = PopupMenu1->addAction(QStringLiteral("数据备份"), this, &TMainForm::N1Click);
    N2 = PopupMenu1->addAction(QStringLiteral("数据还原"), this, &TMainForm::N2Click);
    N4 = PopupMenu1->addAction(QStringLiteral("官方网站"), this, &TMainForm::N4Click);
    // Single-shot, started once by afterPaint; its timeout runs the automatic update check.
    Timer1 = new QTimer(this);
    Timer1->setInterval(1);
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, &TMainForm::Timer1Timer);
}

void TMainForm::FormCreate()
{
    maintitle = QApplication::applicationDisplayName();
    // Placed far off screen so it cannot be seen but can still take the focus; tag 1 because the
    // home page, made last, starts in front.
    focusBtn = new QPushButton(this);
    focusBtn->setGeometry(-1000, -1000, 10, 10);
    setFocusTag(1);
    controller = std::make_unique<Tctl>();
    Tview::initAllFace(this);
    setAnchors();
    // The parent type numbers come from Tesvora.ini, with "9,11" when the entry is absent.
    parentTypeNoStr = TKevro::readINIValue(QStringLiteral("Tesvora.ini"), QStringLiteral("parentTypeNo"),
                                           QStringLiteral("parentTypeNoStr"), QStringLiteral("9,11"));
    // AppIdle runs every time the event loop is about to wait for events.
    if (auto *dispatcher = QAbstractEventDispatcher::instance())
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, &TMainForm::AppIdle);
    // The window, its maximise button and the grid relayout are registered under
    // mainlinks::MainWindow.
    mainlinks::setFaceWindow(mainlinks::MainWindow, {this, norBtn, [this] { relayoutGrids(); }});
    // The tag is set to 0 first because indexBtnClick does nothing while the tag is 1; this way
    // the home page is always reloaded after a restore.
    mainlinks::setAfterRestore([this] {
        setFocusTag(0);
        indexBtnClick();
    });
}

void TMainForm::setAnchors()
{
    for (QWidget *control : {static_cast<QWidget *>(downBtn), static_cast<QWidget *>(norBtn),
                             static_cast<QWidget *>(minBtn), static_cast<QWidget *>(closeBtn),
                             static_cast<QWidget *>(Image6), static_cast<QWidget *>(Image3)})
        anchors::setAnchors(control, akTop | akRight);
    for (QWidget *control : {static_cast<QWidget *>(indexFrame->setBtn), static_cast<QWidget *>(indexFrame->day1Img),
                             static_cast<QWidget *>(indexFrame->day2Img), static_cast<QWidget *>(indexFrame->day3Img)})
        anchors::setAnchors(control, akTop | akRight);
    for (QWidget *frame : std::initializer_list<QWidget *>{kstkFrame, mnkcFrame, ctczFrame, wdscFrame, yhbjFrame,
                                                          wgzxFrame, tjfxFrame, rjszFrame, indexFrame, Image2})
        anchors::setAnchors(frame, akLeft | akTop | akRight | akBottom);
    // The footer follows the bottom edge.
    anchors::setAnchors(Image4, akLeft | akRight | akBottom);
    anchors::setAnchors(Image7, akLeft | akBottom);
    anchors::setAnchors(queTotalLabel, akLeft | akBottom);
    anchors::setAnchors(verLabel, akRight | akBottom);
}

int TMainForm::focusTag() const
{
    // A button without a Tag property gives 0, the value for no module.
    return focusBtn->property("Tag").toInt();
}

void TMainForm::setFocusTag(int tag)
{
    focusBtn->setProperty("Tag", tag);
}

void TMainForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Spontaneous show events come from the window system, so only shows caused by the application
    // run FormShow.
    if (!event->spontaneous())
        FormShow();
}

void TMainForm::FormShow()
{
    if (TKevro::pdRightResolution() == 0) {
        dialogs::showMessage(QStringLiteral("软件运行所需的最低分辨率为1024*720,请设置分辨率后重新打开软件"));
        termination::request();
    }
    if (!firstShowDone)
        firstShow();
    // Every show posts a silent update with true; the idle handler posts one with false.
    if (ctl)
        ctl->postSilentUpdate(true);
}

void TMainForm::firstShow()
{
    const QString apptitle = TKevro::readINIValue(QStringLiteral("config.ini"), QStringLiteral("TitleConfig"),
                                                  QStringLiteral("apptitle"), QString());
    // When a digit picture cannot be loaded, firstShowDone stays false: no hook is installed and
    // the next show tries the whole first show again.
    if (!showExamDays())
        return;
    messagehook::setApplicationHook([this](QObject *receiver, QEvent *event) {
        return ApplicationEvents1Message(receiver, event);
    });
    verLabel->setText(QStringLiteral("正式版题量:") + ctl->getTotalQues() + QStringLiteral("题   ")
                      + QStringLiteral("软件版本：") + ctl->getSoftVersion());
    // The label is sized to its new text before it is right-aligned by its width.
    verLabel->adjustSize();
    // Right-aligned inside the window, ten pixels from its right edge.
    verLabel->move(width() - verLabel->width() - 10, verLabel->y());
    anchors::setAnchors(verLabel, akRight | akBottom);
    indexFrame->initInterFace();
    // The update check and the exam guide's page start once the window has
    // been painted (afterPaint): neither shows on the first screen.
    heldBackSteps = true;
    firstShowDone = true;
    // From the first show on, the window background takes the palette's highlight colour.
    QPalette colours = palette();
    colours.setColor(QPalette::Window, colours.color(QPalette::Highlight));
    setPalette(colours);
    setTitle(apptitle);
}

// Paint comes after the show, once the window system has mapped the window;
// the work queued here runs when this paint has reached the screen.
void TMainForm::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    // Worked through: the first paint queues afterPaint, which sets painted; later paints return
    // here until firstShow sets heldBackSteps, and then one more afterPaint runs the held-back
    // steps. afterPaintQueued stops several paints before the zero timer from queuing it twice.
    if ((painted && !heldBackSteps) || afterPaintQueued)
        return;
    afterPaintQueued = true;
    // A zero-delay timer runs after the current paint has been handled.
    QTimer::singleShot(0, this, &TMainForm::afterPaint);
}

void TMainForm::afterPaint()
{
    afterPaintQueued = false;
    // The web pages are created and firstPainted is emitted only once.
    if (!painted) {
        painted = true;
        createWebPages();
        emit firstPainted();
    }
    if (!heldBackSteps)
        return;
    heldBackSteps = false;
    Timer1->start();
    // ksznFrame exists here, since painted is set, and the pages created, earlier in this call or
    // an earlier one.
    ksznFrame->WebBrowser1->navigate(QStringLiteral("css\\kszn.htm"));
}

// The first web view starts the browser engine, which takes longer than all
// that the window shows at first; the pages that hold one lie behind the home
// page until their module is chosen, so they are made once the window is on
// screen, on the home page's place and under it.
void TMainForm::createWebPages()
{
    ksznFrame = new TksznFrame(this);
    stczFrame = new TstczFrame(this);
    // Placed under the home page so they stay hidden until raised, and anchored here because
    // setAnchors ran before they existed.
    for (QWidget *frame : {static_cast<QWidget *>(ksznFrame), static_cast<QWidget *>(stczFrame)}) {
        frame->setGeometry(indexFrame->geometry());
        frame->stackUnder(indexFrame);
        anchors::setAnchors(frame, akLeft | akTop | akRight | akBottom);
        frame->show();
    }
}

void TMainForm::setTitle(const QString &apptitle)
{
    const QString subName = ctl->getSoftSubName();
    QApplication::setApplicationDisplayName(maintitle + QStringLiteral(" - ") + subName);
    setWindowTitle(QApplication::applicationDisplayName());
    // For this one sub name the subtitle leaves the sub name out.
    if (subName == QStringLiteral("会计从业资格考试"))
        subVerLabel->setText(QStringLiteral("泰思沃--") + apptitle);
    else
        subVerLabel->setText(QStringLiteral("泰思沃--") + apptitle + QStringLiteral("--") + subName);
}

void TMainForm::AppIdle()
{
    if (ctl)
        ctl->postSilentUpdate(false);
}

void TMainForm::Timer1Timer()
{
    Timer1->stop();
    if (ctl)
        ctl->autoCheckUpdate();
}

bool TMainForm::showExamDays()
{
    // The loop reads three characters of this text, so it must have at least three; for "045" the
    // pictures num0.jpg, num4.jpg and num5.jpg are loaded.
    const QString days = TKevro::countExamDays();
    QLabel *const images[] = {indexFrame->day1Img, indexFrame->day2Img, indexFrame->day3Img};
    for (int i = 0; i < 3; ++i) {
        const QString file = TKevro::getFileSource(QStringLiteral("Image\\num\\num") + days.at(i) + QStringLiteral(".jpg"));
        QPixmap digit;
        if (!digit.load(file)) {
            dialogs::showMessage(QStringLiteral("无法打开文件 \"") + file + QStringLiteral("\""));
            return false;
        }
        images[i]->setPixmap(digit);
    }
    return true;
}

void TMainForm::indexBtnClick()
{
    // Only tag 1 returns here; after tag 6 (a page opened from the home page) the home page is
    // reinitialised.
    if (focusTag() == 1)
        return;
    indexFrame->initInterFace();
    TKevro::playSoundEffect(QString(), true);
    indexFrame->raise();
    setFocusTag(1);
}

template<typename Frame, typename Init>
void TMainForm::switchModule(int module, Frame *frame, Init init)
{
    if (focusTag() == module)
        return;
    // The focus goes to the hidden button so that it does not stay in the page being covered.
    focusBtn->setFocus();
    TKevro::playSoundEffect(QString(), true);
    (frame->*init)();
    frame->raise();
    setFocusTag(module);
}

// A module opened from the home page: tag 6, so that the home button shows
// the home page again, reloaded.
template<typename Frame>
void TMainForm::openHomeModule(Frame *frame)
{
    // The tag is set without comparison, so asking for the same page again reinitialises it.
    setFocusTag(6);
    frame->initInterFace();
    frame->raise();
}

void TMainForm::openFromHome(int module)
{
    // Any other module value does nothing.
    switch (module) {
    case TindexFrame::Search:
        openHomeModule(stczFrame);
        break;
    case TindexFrame::Statistics:
        openHomeModule(tjfxFrame);
        break;
    case TindexFrame::Favourites:
        openHomeModule(wdscFrame);
        break;
    case TindexFrame::ExamHistory:
        openHomeModule(wgzxFrame);
        break;
    case TindexFrame::Notes:
        openHomeModule(yhbjFrame);
        break;
    case TindexFrame::Settings:
        openHomeModule(rjszFrame);
        break;
    }
}

void TMainForm::ksznBtnClick()
{
    switchModule(2, ksznFrame, &TksznFrame::initInterFace);
}

void TMainForm::kstkBtnClick()
{
    switchModule(3, kstkFrame, &TkstkFrame::initInterFace);
}

void TMainForm::mnkcBtnClick()
{
    switchModule(4, mnkcFrame, &TmnkcFrame::initInterface);
}

void TMainForm::ctczBtnClick()
{
    switchModule(5, ctczFrame, &TctczFrame::initInterFace);
}

void TMainForm::minBtnClick()
{
    showMinimized();
}

void TMainForm::norBtnClick()
{
    // The maximise switch is left to the controller, which finds this window through its mainlinks
    // registration.
    ctl->chageFaceOfDiffWinstate(mainlinks::MainWindow);
}

void TMainForm::closeBtnClick()
{
    close();
}

void TMainForm::closeEvent(QCloseEvent *event)
{
    // Once the close is accepted the whole application quits, whatever other windows are open.
    QWidget::closeEvent(event);
    if (event->isAccepted())
        QCoreApplication::quit();
}

void TMainForm::downBtnClick()
{
    // The menu opens just below the down button's lower-left corner, mapped to screen coordinates.
    PopupMenu1->popup(mapToGlobal(QPoint(downBtn->x(), downBtn->y() + downBtn->height())));
}

void TMainForm::N1Click()
{
    TKevro::dataBackUp();
}

void TMainForm::N2Click()
{
    TKevro::dataReductant();
}

void TMainForm::N4Click()
{
    // Opens the address from the WebSite section of config.ini; an empty string when it is absent.
    TKevro::openExe(TKevro::readINIValue(QStringLiteral("config.ini"), QStringLiteral("WebSite"),
                                         QStringLiteral("address"), QString()));
}

void TMainForm::indexFramesetBtnClick()
{
    // The dialog returns 1 only when a date was stored, and only then is the countdown redrawn.
    if (examAlarmForm && dialogs::showModal(examAlarmForm) == 1)
        showExamDays();
}

bool TMainForm::ApplicationEvents1Message(QObject *, QEvent *event)
{
    return isRightButtonMessage(event);
}

void TMainForm::Image1MouseDown()
{
    // Only when Tview::isMaxStateTure returns 1 does the move start.
    if (Tview::isMaxStateTure(this) != 1)
        return;
    // The window system takes over the drag from here.
    if (QWindow *window = windowHandle())
        window->startSystemMove();
}

// The right end of the title bar both moves and switches the window: a press
// that travels past the drag distance moves it (in the normal state), a click
// that stays put switches between normal and maximised.
bool TMainForm::Image6Mouse(QEvent *event)
{
    const auto *mouse = static_cast<const QMouseEvent *>(event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        // Only the left button arms the press, but the position is recorded for any press;
        // returning true keeps every press, move and release on this picture from the generic
        // handling in eventFilter.
        image6Pressed = mouse->button() == Qt::LeftButton;
        image6PressedAt = mouse->globalPosition().toPoint();
        return true;
    case QEvent::MouseMove:
        // The Manhattan distance is compared: moving 3 pixels right and 2 down gives 5. Disarming
        // the press here keeps the following release from also switching the window state.
        if (image6Pressed && (mouse->globalPosition().toPoint() - image6PressedAt).manhattanLength()
                                 >= QApplication::startDragDistance()) {
            image6Pressed = false;
            Image1MouseDown();
        }
        return true;
    case QEvent::MouseButtonRelease:
        if (image6Pressed && mouse->button() == Qt::LeftButton)
            norBtnClick();
        image6Pressed = false;
        return true;
    default:
        return false;
    }
}

bool TMainForm::eventFilter(QObject *watched, QEvent *event)
{
    // Image6's mouse events are handled entirely by Image6Mouse; its other events continue below.
    if (watched == Image6 && Image6Mouse(event))
        return true;
    // A press on any other filtered picture starts the window move, but returning false still lets
    // the picture itself see the press.
    if (event->type() == QEvent::MouseButtonPress) {
        Image1MouseDown();
        return false;
    }
    // A double click on the title strip switches between normal and maximised, like the maximise
    // button.
    if (event->type() == QEvent::MouseButtonDblClick && watched == Image1) {
        norBtnClick();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TMainForm::relayoutGrids()
{
    // Called through the mainlinks registration after the window state changes, so each page's
    // grid and empty notice fit the new size.
    Tview::chageIndexFrameFace(indexFrame->DBGridEh1, indexFrame->pnlNoData);
    Tview::chagekstkFrameFace(kstkFrame->DBGridEh1);
    Tview::chagectczFrameFace(ctczFrame->DBGridEh1, ctczFrame->pnlNoData);
    Tview::chagewdscFrameFace(wdscFrame->DBGridEh1, wdscFrame->pnlNoData, wdscFrame->scBtn);
    Tview::chagewgzxFrameFace(wgzxFrame->DBGridEh1, wgzxFrame->pnlNoData);
    Tview::chageyhbjFrameFace(yhbjFrame->DBGridEh1, yhbjFrame->pnlNoData);
    Tview::chagemnkcFrameFace(mnkcFrame->DBGridEh1);
}
