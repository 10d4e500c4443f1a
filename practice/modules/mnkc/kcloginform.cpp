/*
 * Builds a frameless dialog with three stacked pages. Each page holds a notice picture, a start
 * button and a stop button, and either button ends the dialog with 1 or 2. FormCreate maps three
 * subject names to page indices, so ActivePageByQname can pick the page before the dialog is
 * shown. On each show from code, FormShow sizes the dialog to the first picture, puts the buttons
 * at fixed points and centres the window on the primary screen. The global kcloginForm points at
 * the live instance and is cleared only while it still points at this one.
 */
#include "kcloginform.h"

#include "bitmapbutton.h"
#include "kevro.h"
#include "view.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QShowEvent>
#include <QStackedWidget>

// Null until a form is constructed; the most recently constructed form wins.
TkcloginForm *kcloginForm = nullptr;

namespace {

// Button positions within each page, the same on all three pages.
const QPoint startButtonPlace(376, 661);
const QPoint stopButtonPlace(540, 661);

TBitmapButton *imageButton(QWidget *parent, const QString &source)
{
    auto *button = new TBitmapButton(parent);
    button->resize(112, 45);
    button->setGlyphCount(4);
    Tview::assignPicToBitmapBtn(button, source);
    return button;
}

} // namespace

TkcloginForm::TkcloginForm(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    kcloginForm = this;
    resize(1024, 720);
    Panel1 = new QFrame(this);
    RzPageControl1 = new QStackedWidget(Panel1);
    // Pages are added in creation order, so TabSheet1 to TabSheet3 have indices 0 to 2, matching
    // activeStrList.
    TabSheet1 = createPage(QStringLiteral("Image\\kclogin\\notice1.png"), &Image1, &BitmapButton1, &BitmapButton2);
    TabSheet2 = createPage(QStringLiteral("Image\\kclogin\\notice2.png"), &Image2, &BitmapButton3, &BitmapButton4);
    TabSheet3 = createPage(QStringLiteral("Image\\kclogin\\notice3.png"), &Image3, &BitmapButton5, &BitmapButton6);
    FormCreate();
}

TkcloginForm::~TkcloginForm()
{
    // The guard keeps the destruction of an older instance from clearing the pointer to a newer
    // one.
    if (kcloginForm == this)
        kcloginForm = nullptr;
}

QWidget *TkcloginForm::createPage(const QString &picture, QLabel **image, TBitmapButton **start, TBitmapButton **stop)
{
    auto *page = new QWidget(RzPageControl1);
    *image = new QLabel(page);
    (*image)->setPixmap(QPixmap(TKevro::getFileSource(picture)));
    (*image)->resize((*image)->pixmap().size());
    *start = imageButton(page, QStringLiteral("Image\\kclogin\\startBtn.bmp"));
    *stop = imageButton(page, QStringLiteral("Image\\kclogin\\stopBtn.bmp"));
    // The start buttons of all pages share one slot, and so do the stop buttons, so the result
    // does not depend on the page.
    connect(*start, &TBitmapButton::clicked, this, &TkcloginForm::BitmapButton1Click);
    connect(*stop, &TBitmapButton::clicked, this, &TkcloginForm::BitmapButton2Click);
    RzPageControl1->addWidget(page);
    return page;
}

void TkcloginForm::FormCreate()
{
    activeStrList.insert(QStringLiteral("会计基础"), 0);
    activeStrList.insert(QStringLiteral("财经法规"), 1);
    activeStrList.insert(QStringLiteral("会计电算化"), 2);
}

bool TkcloginForm::ActivePageByQname(const QString &Qname)
{
    const auto page = activeStrList.constFind(Qname);
    if (page == activeStrList.constEnd())
        return false;
    // The mapped indices 0 to 2 all exist, since three pages were added.
    RzPageControl1->setCurrentIndex(page.value());
    return true;
}

void TkcloginForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous shows, such as a restore from the window system, skip the layout; show() and
    // exec() run it.
    if (!event->spontaneous())
        FormShow();
}

// The window takes the size of the notice picture, which is drawn to fit the
// smallest screen the program accepts, and sits in the middle of the desktop.
void TkcloginForm::FormShow()
{
    // Every page takes the size of Image1's picture.
    QSize size = Image1->pixmap().size();
    // An empty picture falls back to 1024×720.
    if (size.isEmpty())
        size = QSize(1024, 720);
    resize(size);
    Panel1->setGeometry(rect());
    RzPageControl1->setGeometry(Panel1->rect());
    for (TBitmapButton *start : {BitmapButton1, BitmapButton3, BitmapButton5})
        start->move(startButtonPlace);
    for (TBitmapButton *stop : {BitmapButton2, BitmapButton4, BitmapButton6})
        stop->move(stopButtonPlace);
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect desktop = screen->availableGeometry();
        const QPoint centred = desktop.center() - rect().center();
        // Clamping keeps the top-left corner inside the available area when the window is larger.
        // Example: a desktop of 1366×728 at (0,0) and a window of 1024×720 give (682,363) -
        // (511,359) = (171,4).
        move(std::max(centred.x(), desktop.left()), std::max(centred.y(), desktop.top()));
    }
}

void TkcloginForm::BitmapButton1Click()
{
    // done() closes the dialog, and exec returns the code.
    done(1);
}

void TkcloginForm::BitmapButton2Click()
{
    done(2);
}
