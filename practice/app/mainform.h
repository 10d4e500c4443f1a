#pragma once
#include <QPointer>
#include <QWidget>
#include <memory>

class QLabel;
class QMenu;
class QAction;
class QPushButton;
class QTimer;
class TBitmapButton;
class Tctl;
class TindexFrame;
class TksznFrame;
class TkstkFrame;
class TmnkcFrame;
class TctczFrame;
class TwdscFrame;
class TyhbjFrame;
class TwgzxFrame;
class TtjfxFrame;
class TstczFrame;
class TrjszFrame;

// The main window: a borderless window with a picture title bar, six module
// buttons, the window buttons and a menu; below the title bar the module pages
// lie on top of each other and one is brought to the front at a time.
class TMainForm : public QWidget
{
    Q_OBJECT
public:
    explicit TMainForm(QWidget *parent = nullptr);
    ~TMainForm() override;

    QLabel *Image1;
    QLabel *Image6;
    QLabel *Image3;
    QLabel *Image2;
    QLabel *Image4;
    QLabel *Image7;
    QLabel *subVerLabel;
    QLabel *verLabel;
    QLabel *queTotalLabel;
    TBitmapButton *indexBtn;
    TBitmapButton *ksznBtn;
    TBitmapButton *kstkBtn;
    TBitmapButton *mnkcBtn;
    TBitmapButton *czkcBtn;
    TBitmapButton *ctczBtn;
    TBitmapButton *downBtn;
    TBitmapButton *minBtn;
    TBitmapButton *norBtn;
    TBitmapButton *closeBtn;
    QMenu *PopupMenu1;
    QAction *N1;
    QAction *N2;
    QAction *N4;
    QTimer *Timer1;

    // The two pages that hold a web view are made once the window has been
    // painted (null before).
    TksznFrame *ksznFrame = nullptr;
    TkstkFrame *kstkFrame;
    TmnkcFrame *mnkcFrame;
    TctczFrame *ctczFrame;
    TwdscFrame *wdscFrame;
    TyhbjFrame *yhbjFrame;
    TwgzxFrame *wgzxFrame;
    TtjfxFrame *tjfxFrame;
    TstczFrame *stczFrame = nullptr;
    TrjszFrame *rjszFrame;
    TindexFrame *indexFrame;

    // Keeps the keyboard focus away from the pages; its Tag property records
    // the module in front (1 home page ... 5 wrong questions, 6 opened from the
    // home page, 7 a full exam, 0 none).
    QPushButton *focusBtn;

    void FormShow();
    void indexBtnClick();
    void ksznBtnClick();
    void kstkBtnClick();
    void mnkcBtnClick();
    void ctczBtnClick();
    // The full exam: one random paper per subject, each after its notice.
    void czkcBtnClick();
    void minBtnClick();
    void norBtnClick();
    void closeBtnClick();
    void downBtnClick();
    void N1Click();
    void N2Click();
    void N4Click();
    void indexFramesetBtnClick();
    // A module button of the home page (TindexFrame::Module).
    void openFromHome(int module);
    void Timer1Timer();
    bool ApplicationEvents1Message(QObject *receiver, QEvent *event);
    void AppIdle();
    // False when a countdown picture cannot be loaded.
    bool showExamDays();
    // Starts moving the window with the mouse; only in the normal window state.
    void Image1MouseDown();

    int focusTag() const;
    void setFocusTag(int tag);
    bool firstShown() const { return firstShowDone; }
    // True once the window has been painted and the first-show work held back
    // until then (the update check, the exam guide's page) has been started.
    bool firstPaintDone() const { return painted && !heldBackSteps; }

signals:
    // The window is on screen for the first time: the start-up creates the
    // windows that the main window does not need for its first paint.
    void firstPainted();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormCreate();
    void createTitleBar();
    void createButtons();
    void createFrames();
    void createWebPages();
    void createMenu();
    void setAnchors();
    void firstShow();
    void setTitle(const QString &apptitle);
    void afterPaint();
    void relayoutGrids();
    bool Image6Mouse(QEvent *event);
    void returnToModule(int module);
    // The switch of modules 2 to 5: nothing when the module is in front.
    template<typename Frame, typename Init>
    void switchModule(int module, Frame *frame, Init init);
    template<typename Frame>
    void openHomeModule(Frame *frame);

    QString maintitle;
    bool firstShowDone = false;
    bool painted = false;
    bool heldBackSteps = false;
    bool afterPaintQueued = false;
    bool image6Pressed = false;
    QPoint image6PressedAt;
    std::unique_ptr<Tctl> controller;
};

extern TMainForm *MainForm;
