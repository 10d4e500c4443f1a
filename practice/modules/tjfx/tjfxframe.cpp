/*
 * Builds the statistics page. Two bitmap buttons switch between Panel1, with the bank totals as
 * labels and two progress gauges, and Panel2, with the daily average accuracy as a grid beside a
 * line chart. Both panels share the rectangle under the buttons, and only one is visible at a
 * time. The constructor only creates the widgets, and initInterFace reads the data. It fills the
 * totals from one aggregate query and loads the daily rates from tjfxZQuery into dsDsrc, which
 * feeds both the grid and the chart. Panel2's layout is recomputed on each resize and each reload.
 */
#include "tjfxframe.h"

#include "bitmapbutton.h"
#include "centreddelegate.h"
#include "countablequestions.h"
#include "ctl.h"
#include "dbctrl.h"
#include "modulegrid.h"
#include "querytablemodel.h"
#include "view.h"

#include <QBarCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QHeaderView>
#include <QLabel>
#include <QLineSeries>
#include <QProgressBar>
#include <QValueAxis>

namespace {

// Pixel layout: panelTop is where both panels start below the button row. dateWidth and gridWidth
// size the date column and the grid, and headingHeight is the strip above the grid taken by the
// column headings.
const int margin = 10;
const int panelTop = 52;
const int dateWidth = 80;
const int gridWidth = 300;
const int headingHeight = 24;
const QColor seriesColour(35, 123, 160);

// F of the totals: every row that is not a composite question.
QString totalsSql()
{
    // F holds placeholders and appears six times in the statement, once per count. The query
    // therefore runs with countable::values(totalsConditions) to supply every occurrence.
    const QString F = countable::condition();
    // Each count is a scalar subquery over the same table and condition. The outer Count(*) is the
    // total, and the outer WHERE is the sixth F.
    return QStringLiteral("select Count(*) as \"题目总数\",(SELECT Count(*) from Exam_QuesContent where [AnsROrW]>0 and ")
           + F + QStringLiteral(") as \"已答\",(SELECT Count(*) from Exam_QuesContent where [AnsROrW]=0 and ") + F
           + QStringLiteral(") as \"未答\",(SELECT Count(*) from Exam_QuesContent where [AnsROrW]=2 and ") + F
           + QStringLiteral(" ) as \"错题\",(SELECT Count(*) from Exam_QuesContent where [AnsROrW]=1 and ") + F
           + QStringLiteral(" ) as \"对题\",(SELECT Count(*) from Exam_QuesContent where [CollRecord]=1 and ") + F
           + QStringLiteral(") as \"收藏\" from Exam_QuesContent where ") + F;
}

// Must equal the number of times F appears in totalsSql(); changing one without the other
// misaligns the bound values.
const int totalsConditions = 6;

QLabel *line(QWidget *parent, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setStyleSheet(QStringLiteral("color: #556677;"));
    label->setWordWrap(true);
    return label;
}

QProgressBar *gauge(QWidget *parent, const QString &caption, int top, const char *name)
{
    auto *label = new QLabel(caption, parent);
    // The caption sits at x 60 and the bar at x 130 on the same row; the 0..100 range takes the
    // percentages from countable::gaugePercent.
    label->setGeometry(60, top, 70, 24);
    auto *bar = new QProgressBar(parent);
    bar->setObjectName(QLatin1String(name));
    bar->setRange(0, 100);
    bar->setValue(0);
    bar->setGeometry(130, top, 360, 24);
    return bar;
}

} // namespace

TtjfxFrame::TtjfxFrame(QWidget *parent)
    : QWidget(parent)
{
    setAutoFillBackground(true);
    setPalette(QPalette(Qt::white));
    createButtons();
    createTotals();
    createDailyRate();
    // The totals button starts held down, matching Panel1 visible and Panel2 hidden.
    holdDown(qjtjButton);
}

TtjfxFrame::~TtjfxFrame() = default;

void TtjfxFrame::createButtons()
{
    const auto button = [this](const char *name, int left) {
        auto *result = new TBitmapButton(this);
        result->setObjectName(QLatin1String(name));
        result->setGeometry(left, margin, 120, 32);
        // The object name also names the bitmap file, Image\tjfx\<name>.bmp; the buttons are 120
        // wide and start 126 pixels apart.
        Tview::assignPicToBitmapBtn(result, QStringLiteral("Image\\tjfx\\") + QLatin1String(name)
                                                + QStringLiteral(".bmp"));
        return result;
    };
    qjtjButton = button("qjtjButton", margin);
    zqlfxButton = button("zqlfxButton", margin + 126);
    connect(qjtjButton, &TBitmapButton::clicked, this, &TtjfxFrame::qjtjButtonClick);
    connect(zqlfxButton, &TBitmapButton::clicked, this, &TtjfxFrame::zqlfxButtonClick);
}

void TtjfxFrame::createTotals()
{
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    const auto label = [this](const char *name, int top) {
        auto *result = new QLabel(Panel1);
        result->setObjectName(QLatin1String(name));
        result->setGeometry(60, top, 300, 26);
        QFont font = result->font();
        // The labels stand 34 pixels apart, each with a font two points above its default.
        font.setPointSize(font.pointSize() + 2);
        result->setFont(font);
        return result;
    };
    allQuesLabel = label("allQuesLabel", 20);
    allAnseredLabel = label("allAnseredLabel", 54);
    allnoAnseredLabel = label("allnoAnseredLabel", 88);
    allErrorLabel = label("allErrorLabel", 122);
    lblOK = label("lblOK", 156);
    allCollLabel = label("allCollLabel", 190);
    allGauge = gauge(Panel1, QStringLiteral("总进度："), 240, "allGauge");
    allCorGauge = gauge(Panel1, QStringLiteral("正确率："), 276, "allCorGauge");
    line(Panel1, QStringLiteral("通过对课程和练习的完成情况进行记录统计，清楚了解到个人学习的进度，能准确的把握学习时间。"))
        ->setGeometry(60, 330, 700, 40);
}

void TtjfxFrame::createDailyRate()
{
    Panel2 = new QWidget(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    dsDsrc = new TQueryTableModel(this);
    // The first column is the day itself, not a row number.
    dsDsrc->setRowNumbers(false);
    DBGridEh1 = new TModuleGrid(Panel2);
    DBGridEh1->setObjectName(QStringLiteral("DBGridEh1"));
    DBGridEh1->verticalHeader()->setDefaultSectionSize(DBGridEh1->fontMetrics().height() + 12);
    DBGridEh1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The two headings are separate widgets over the grid; layOutDailyRate places them with the
    // column widths.
    headings_ = std::make_unique<TGridHeadings>(Panel2, QStringList{QStringLiteral("答题日期"), QStringLiteral("正确率")});
    createChart();
    line(Panel2, QStringLiteral("通过曲线图方式实时描述您每日的平均测评结果，能帮助您制定和推荐适合的学习计划。"))
        ->setObjectName(QStringLiteral("dailyRateLine"));
    Panel2->hide();
}

void TtjfxFrame::createChart()
{
    auto *chart = new QChart;
    chart->setTitle(QStringLiteral("正确率趋势图"));
    chart->legend()->hide();
    Series1 = new QLineSeries(chart);
    QPen pen(seriesColour);
    pen.setWidth(2);
    Series1->setPen(pen);
    // A line needs two days; each day's point is drawn as well, so the first
    // day of practice shows on the chart too.
    Series1->setPointsVisible(true);
    Series1->setBrush(seriesColour);
    chart->addSeries(Series1);
    // The days are categories, so a point's x is its index in the category list, which fillChart
    // relies on. The rate axis is fixed at 0..100 whatever the data.
    auto *days = new QBarCategoryAxis(chart);
    auto *rates = new QValueAxis(chart);
    rates->setRange(0, 100);
    rates->setLabelFormat(QStringLiteral("%d%%"));
    chart->addAxis(days, Qt::AlignBottom);
    chart->addAxis(rates, Qt::AlignLeft);
    Series1->attachAxis(days);
    Series1->attachAxis(rates);
    DBChart1 = new QChartView(chart, Panel2);
    DBChart1->setObjectName(QStringLiteral("DBChart1"));
    DBChart1->setRenderHint(QPainter::Antialiasing);
    // No zoom and no panning: the view takes no rubber band and no drag.
    DBChart1->setRubberBand(QChartView::NoRubberBand);
    DBChart1->setDragMode(QGraphicsView::NoDrag);
}

void TtjfxFrame::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The hidden panel is sized too, so it already fits when switched in.
    const QRect panel(0, panelTop, width(), height() - panelTop);
    Panel1->setGeometry(panel);
    Panel2->setGeometry(panel);
    layOutDailyRate();
}

void TtjfxFrame::layOutDailyRate()
{
    const int lineHeight = 40;
    // The grid and chart end lineHeight plus margin above Panel2's bottom to leave room for the
    // explanatory line. Sizes from a very small panel are clamped to 0.
    const int height = Panel2->height() - headingHeight - lineHeight - margin;
    DBGridEh1->setGeometry(margin, headingHeight, gridWidth, std::max(height, 0));
    // The chart starts at x = 10 + 300 + 10 = 320 and takes the remaining width less a margin. It
    // starts at y 0, so its height includes the heading strip.
    const int chartLeft = 2 * margin + gridWidth;
    DBChart1->setGeometry(chartLeft, 0, std::max(Panel2->width() - chartLeft - margin, 0),
                          std::max(height + headingHeight, 0));
    // Found by object name because no member points to it; createDailyRate has created it before
    // any resize.
    Panel2->findChild<QLabel *>(QStringLiteral("dailyRateLine"))
        ->setGeometry(margin, Panel2->height() - lineHeight, Panel2->width() - 2 * margin, lineHeight - 4);
    // The rate column fills what the date column leaves of the viewport, so a viewport 280 wide
    // gives 80 and 200. Widths are set only while a model is attached, but the headings are placed
    // either way.
    const int inner = DBGridEh1->viewport()->width();
    if (DBGridEh1->model()) {
        DBGridEh1->setColumnWidth(0, dateWidth);
        DBGridEh1->setColumnWidth(1, std::max(inner - dateWidth, 0));
    }
    headings_->place(DBGridEh1, {dateWidth, std::max(inner - dateWidth, 0)});
}

void TtjfxFrame::holdDown(TBitmapButton *button)
{
    // Only the button passed is shown down; both are repainted.
    qjtjButton->setDown(button == qjtjButton);
    zqlfxButton->setDown(button == zqlfxButton);
    qjtjButton->update();
    zqlfxButton->update();
}

void TtjfxFrame::initInterFace()
{
    // Reattached because showDailyRate detaches the model when there are no rows.
    DBGridEh1->setModel(dsDsrc);
    holdDown(qjtjButton);
    Panel1->show();
    Panel2->hide();
    showTotals();
    showDailyRate();
}

void TtjfxFrame::qjtjButtonClick()
{
    holdDown(qjtjButton);
    Panel1->show();
    Panel2->hide();
}

void TtjfxFrame::zqlfxButtonClick()
{
    holdDown(zqlfxButton);
    Panel1->hide();
    Panel2->show();
    DBGridEh1->setFocus();
}

void TtjfxFrame::showTotals()
{
    TUniQuery query(&DbCtrlForm->UniCtn);
    ctl->execSQL(query, totalsSql(), countable::values(totalsConditions));
    const auto text = [&query](const char *column) { return query.fieldAsString(QString::fromUtf8(column)); };
    const auto number = [&](const char *column) { return text(column).toLongLong(); };
    allQuesLabel->setText(QStringLiteral("总题量：") + text("题目总数") + QStringLiteral(" 题"));
    allAnseredLabel->setText(QStringLiteral("已答：") + text("已答") + QStringLiteral(" 题"));
    allnoAnseredLabel->setText(QStringLiteral("未答：") + text("未答") + QStringLiteral(" 题"));
    allErrorLabel->setText(QStringLiteral("答错：") + text("错题") + QStringLiteral(" 题"));
    allCollLabel->setText(QStringLiteral("收藏：") + text("收藏") + QStringLiteral(" 题"));
    // Answered minus wrong, so 120 answered and 20 wrong shows 100.
    lblOK->setText(QStringLiteral("答对：") + QString::number(number("已答") - number("错题")) + QStringLiteral("题"));
    // Progress is answered over total and accuracy is right over answered; gaugePercent takes the
    // numerator first.
    allGauge->setValue(countable::gaugePercent(number("已答"), number("题目总数")));
    allCorGauge->setValue(countable::gaugePercent(number("对题"), number("已答")));
}

void TtjfxFrame::showDailyRate()
{
    DBGridEh1->setModel(dsDsrc);
    // One row per answer date, averaging all records of that date rounded to two decimals. The
    // rate comes once as text with "%" for the grid and once as a number in the third column for
    // the chart.
    ctl->execSQL(*tjfxZQuery, QStringLiteral("select date(AnsTime) as \"答题日期\",(round(avg(RightRate),2)||\"%\") as "
                                             "\"正确率\",(round(avg(RightRate),2)) as \"图表数据\"  from Exam_Record "
                                             "group by date(AnsTime)"));
    // The chart reads the model, so the model must be loaded before fillChart.
    dsDsrc->load(*tjfxZQuery);
    fillChart();
    // The numeric chart column stays in the model but is not shown in the grid.
    DBGridEh1->setColumnHidden(2, true);
    // A CentredDelegate is installed only when none is set, so repeated reloads do not stack new
    // ones.
    for (int column : {0, 1})
        if (!qobject_cast<CentredDelegate *>(DBGridEh1->itemDelegateForColumn(column)))
            DBGridEh1->setItemDelegateForColumn(column, new CentredDelegate(DBGridEh1));
    layOutDailyRate();
    // Columns were sized while the model was still set; with no rows the grid keeps no model until
    // the next initInterFace or reload.
    if (dsDsrc->rowCount() == 0)
        DBGridEh1->setModel(nullptr);
}

void TtjfxFrame::fillChart()
{
    // Labels and points come from the same rows, so point i sits under date i;
    // a day without a date has no place on the axis and is left out of both.
    QStringList days;
    QList<QPointF> points;
    for (int row = 0; row < dsDsrc->rowCount(); ++row) {
        const QString day = dsDsrc->text(row, QStringLiteral("答题日期"));
        if (day.isEmpty())
            continue;
        // x counts only kept days: if row 1 has no date, row 2 gets x 1 and the second label.
        points.append(QPointF(days.size(), dsDsrc->text(row, QStringLiteral("图表数据")).toDouble()));
        days.append(day);
    }
    Series1->replace(points);
    // The first horizontal axis is the category axis from createChart. setCategories replaces the
    // old labels, so a reload leaves none behind.
    auto *axis = static_cast<QBarCategoryAxis *>(DBChart1->chart()->axes(Qt::Horizontal).first());
    axis->setCategories(days);
}
