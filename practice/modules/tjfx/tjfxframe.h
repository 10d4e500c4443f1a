#pragma once
#include "gridheadings.h"

#include <QWidget>
#include <memory>

class QChart;
class QChartView;
class QLabel;
class QLineSeries;
class QProgressBar;
class TBitmapButton;
class TModuleGrid;
class TQueryTableModel;

// The statistics page of the main window: the totals of the question bank
// (all, answered, unanswered, wrong, right, favourites) with the overall
// progress and accuracy, and the learner's daily average accuracy from the
// study records as a list and a line chart. Two buttons switch between them.
class TtjfxFrame : public QWidget
{
    Q_OBJECT
public:
    explicit TtjfxFrame(QWidget *parent = nullptr);
    ~TtjfxFrame() override;

    // Called by the home page's statistics button; computes both panels anew.
    void initInterFace();

    TBitmapButton *qjtjButton;
    TBitmapButton *zqlfxButton;
    QWidget *Panel1;
    QLabel *allQuesLabel;
    QLabel *allAnseredLabel;
    QLabel *allnoAnseredLabel;
    QLabel *allErrorLabel;
    QLabel *allCollLabel;
    QLabel *lblOK;
    QProgressBar *allGauge;
    QProgressBar *allCorGauge;
    QWidget *Panel2;
    TModuleGrid *DBGridEh1;
    // The grid's data source: a copy of tjfxZQuery's rows.
    TQueryTableModel *dsDsrc;
    QChartView *DBChart1;
    QLineSeries *Series1;

    // Handlers.
    void qjtjButtonClick();
    void zqlfxButtonClick();

    void showTotals();
    void showDailyRate();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void createButtons();
    void createTotals();
    void createDailyRate();
    void createChart();
    void holdDown(TBitmapButton *button);
    void layOutDailyRate();
    void fillChart();

    std::unique_ptr<TGridHeadings> headings_;
};
