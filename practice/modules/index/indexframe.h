#pragma once
#include "gridheadings.h"

#include <QWidget>
#include <memory>

class QLabel;
class QProgressBar;
class TBitmapButton;
class TModuleGrid;
class TNoDataPanel;
class TQueryTableModel;

// The home page of the main window: the recently studied chapters, from which
// the learner reopens a chapter in review; the overall progress and accuracy;
// buttons to the modules without a button of their own on the main window;
// the update button and two links to the maker's web pages. The exam
// countdown and its button sit on this page but belong to the main window.
class TindexFrame : public QWidget
{
    Q_OBJECT
public:
    // The modules that the home page opens.
    enum Module { Search, Statistics, Favourites, ExamHistory, Notes, Settings };
    Q_ENUM(Module)

    explicit TindexFrame(QWidget *parent = nullptr);
    ~TindexFrame() override;

    // Called by the main window when it shows this page.
    void initInterFace();
    void loadRecentStudy();
    void loadProgress();
    // Reopens the chapter of the current row in the practice window, in
    // review; returns the window's result (8: list again), 0 when nothing ran.
    int practiseRecentChapter();

    TModuleGrid *DBGridEh1;
    // The grid's data source: a copy of indexZQuery's rows.
    TQueryTableModel *dsDsrc;
    TNoDataPanel *pnlNoData;
    QProgressBar *allGauge;
    QProgressBar *allCorGauge;
    TBitmapButton *stczBtn;
    TBitmapButton *tjfxBtn;
    TBitmapButton *wdscBtn;
    TBitmapButton *wgzxBtn;
    TBitmapButton *yhbjBtn;
    TBitmapButton *rjszBtn;
    TBitmapButton *rjsjBtn;
    TBitmapButton *zxgmBtn;
    TBitmapButton *gfwzBtn;
    // The exam-day countdown, one picture per digit, and the exam-date button.
    QLabel *day1Img;
    QLabel *day2Img;
    QLabel *day3Img;
    TBitmapButton *setBtn;
    // Calls of initInterFace so far.
    int initCalls = 0;

    // Handlers.
    void DBGridEh1DblClick();
    void lbl1Click();
    void rjsjBtnClick();
    void zxgmBtnClick();
    void gfwzBtnClick();

signals:
    // A module button: the main window initialises that page and brings it to the front.
    void moduleRequested(TindexFrame::Module module);
    // The no-data panel's text: the main window opens the question bank.
    void questionBankRequested();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void createGrid();
    void createGauges();
    void createButtons();
    void createCountdown();
    void layOut();

    std::unique_ptr<TGridHeadings> headings_;
    QList<TBitmapButton *> moduleButtons_;
};
