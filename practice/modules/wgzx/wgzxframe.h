#pragma once
#include "gridheadings.h"

#include <QWidget>

class QLabel;
class QPushButton;
class TBitmapButton;
class TModuleGrid;
class TNoDataPanel;
class TQueryTableModel;
class TViewButtons;

// The exam history: the learner's finished mock and full exams of one period
// (today, this week, this month or all), newest exam group first with its
// attempts in order, and the review of a listed exam in the practice window
// with its stored answers.
class TwgzxFrame : public QWidget
{
    Q_OBJECT
public:
    // The period codes of cuType.
    enum Period { Today = 1, ThisWeek = 7, ThisMonth = 30, All = 99999999 };

    explicit TwgzxFrame(QWidget *parent = nullptr);
    ~TwgzxFrame() override;

    // Called when the page is opened: lists today's exams.
    void initInterFace();

    QLabel *Label1;
    TViewButtons *periodButtons;
    QPushButton *wxdtBtn;
    QPushButton *wxbzBtn;
    QPushButton *wxbyBtn;
    QPushButton *wxqbBtn;
    TModuleGrid *DBGridEh1;
    // The grid's data source: a copy of wgzxZQuery's rows.
    TQueryTableModel *dsDsrc;
    TNoDataPanel *pnlNoData;
    TBitmapButton *wxBtn;
    int cuType = Today;

    void wxdtBtnClick();
    void wxBtnClick();
    void DBGridEh1DblClick();

    void listExams(int period);
    void reviewExam();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void showPeriod(int period);
    void layOut();
    void showExams(bool any);

    TGridHeadings headings_;
};
