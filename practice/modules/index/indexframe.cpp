/*
 * The home page builds its widgets in the constructor and places them in layOut on each resize.
 * initInterFace reloads the recent-study grid and the two gauges. A double-click on a row
 * practises that chapter, and the page reloads afterwards through practiseKeepingRow. The six
 * module tiles only emit moduleRequested; the main window acts on it. The two link buttons open
 * addresses read from config.ini.
 */
#include "indexframe.h"

#include "bitmapbutton.h"
#include "countablequestions.h"
#include "ctl.h"
#include "dbctl.h"
#include "dbctrl.h"
#include "kevro.h"
#include "modulegrid.h"
#include "nodatapanel.h"
#include "practicelauncher.h"
#include "querytablemodel.h"
#include "settinginteger.h"
#include "view.h"

#include <QLabel>
#include <QProgressBar>

namespace {

const int margin = 10;
const int gridTop = 36;
// Width kept on the right for the countdown, gauges and link buttons.
const int rightColumn = 272;
const int tileWidth = 150;
const int tileHeight = 56;

// One row per chapter with study records, the chapter of the latest record
// first. max() makes SQLite take the time (and order) from each chapter's
// latest record rather than from whichever record it met last.
const char *const recentStudySql =
    "select 0,q.[QName] as \"科目\",c.[Cname] as \"章节\",strftime(\"%Y年%m月%d日 %H:%M\",max(r.[AnsTime])) as "
    "\"学习时间\" ,r.[CID] from exam_record r inner join Exam_QuestionChapter c on r.cid=c.[CID] inner join "
    "Exam_QuestionClass q on c.[QID]=q.[QID] group by r.CID order by max(r.AnsTime) desc  limit ?;";

QString progressSql()
{
    const QString F = countable::condition();
    // QuestionNumber counts the countable questions, IsAnswer those answered (AnsROrW>0) and
    // YesAnswer those answered right (AnsROrW=1). Each count repeats countable::condition().
    return QStringLiteral("select Count(*) as \"QuestionNumber\",(SELECT Count(*) from Exam_QuesContent where "
                          "Exam_QuesContent.[AnsROrW]>0 and ")
           + F + QStringLiteral(") as \"IsAnswer\",(SELECT Count(*) from Exam_QuesContent where "
                                "Exam_QuesContent.[AnsROrW]=1 and ")
           + F + QStringLiteral(") as \"YesAnswer\" from Exam_QuesContent where ") + F;
}

// Uses of the countable condition in progressSql; loadProgress passes it to countable::values so
// that the bound values match every use.
const int progressConditions = 3;

TBitmapButton *pictureButton(QWidget *parent, const char *name, const QSize &size)
{
    auto *button = new TBitmapButton(parent);
    button->setObjectName(QLatin1String(name));
    button->resize(size);
    // The name serves both as the object name and as the picture path Image\Index\<name>.bmp.
    Tview::assignPicToBitmapBtn(button, QStringLiteral("Image\\Index\\") + QLatin1String(name) + QStringLiteral(".bmp"));
    return button;
}

QString webAddress(const char *key)
{
    // Reads the [WebSite] entry from config.ini, empty when it is missing.
    return TKevro::readINIValue(QStringLiteral("config.ini"), QStringLiteral("WebSite"), QLatin1String(key), QString());
}

} // namespace

TindexFrame::TindexFrame(QWidget *parent)
    : QWidget(parent)
    , dsDsrc(new TQueryTableModel(this))
{
    setAutoFillBackground(true);
    setPalette(QPalette(Qt::white));
    createGrid();
    createGauges();
    createButtons();
    createCountdown();
    // The initial size; the resize triggers resizeEvent and so the first layOut.
    resize(1002, 494);
}

TindexFrame::~TindexFrame() = default;

void TindexFrame::createGrid()
{
    DBGridEh1 = new TModuleGrid(this);
    DBGridEh1->setObjectName(QStringLiteral("DBGridEh1"));
    DBGridEh1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    headings_ = std::make_unique<TGridHeadings>(this, QStringList{QStringLiteral("序号"), QStringLiteral("科目"),
                                                                  QStringLiteral("章节"), QStringLiteral("学习时间")});
    pnlNoData = new TNoDataPanel(QStringLiteral("暂无学习记录，马上去学习吧"), this);
    connect(DBGridEh1, &QTableView::doubleClicked, this, &TindexFrame::DBGridEh1DblClick);
    // The no-data panel's link asks the main window for the question bank.
    connect(pnlNoData, &TNoDataPanel::linkClicked, this, &TindexFrame::lbl1Click);
}

void TindexFrame::createGauges()
{
    // Each caption label is named <name>Caption, which layOut looks up by name. Only the bar is
    // kept in a member.
    const auto gauge = [this](const QString &caption, const char *name) {
        auto *label = new QLabel(caption, this);
        label->setObjectName(QLatin1String(name) + QStringLiteral("Caption"));
        label->resize(72, 22);
        auto *bar = new QProgressBar(this);
        bar->setObjectName(QLatin1String(name));
        bar->setRange(0, 100);
        bar->setValue(0);
        // 272 - 72 - 10 = 190 px, filling the right column beside the 72 px caption.
        bar->resize(rightColumn - 72 - margin, 22);
        return bar;
    };
    allGauge = gauge(QStringLiteral("学习进度："), "allGauge");
    allCorGauge = gauge(QStringLiteral("正确率："), "allCorGauge");
}

void TindexFrame::createButtons()
{
    // The table's order is the tiles' left-to-right order in layOut.
    const struct { TBitmapButton **button; const char *name; Module module; } modules[] = {
        {&stczBtn, "stczBtn", Search},      {&tjfxBtn, "tjfxBtn", Statistics}, {&wdscBtn, "wdscBtn", Favourites},
        {&wgzxBtn, "wgzxBtn", ExamHistory}, {&yhbjBtn, "yhbjBtn", Notes},      {&rjszBtn, "rjszBtn", Settings},
    };
    for (const auto &entry : modules) {
        *entry.button = pictureButton(this, entry.name, QSize(tileWidth, tileHeight));
        // The module is copied so that each lambda captures its own value rather than the loop
        // entry.
        const Module module = entry.module;
        connect(*entry.button, &TBitmapButton::clicked, this, [this, module] { emit moduleRequested(module); });
        moduleButtons_.append(*entry.button);
    }
    rjsjBtn = pictureButton(this, "rjsjBtn", QSize(100, 28));
    zxgmBtn = pictureButton(this, "zxgmBtn", QSize(100, 28));
    gfwzBtn = pictureButton(this, "gfwzBtn", QSize(100, 28));
    connect(rjsjBtn, &TBitmapButton::clicked, this, &TindexFrame::rjsjBtnClick);
    connect(zxgmBtn, &TBitmapButton::clicked, this, &TindexFrame::zxgmBtnClick);
    connect(gfwzBtn, &TBitmapButton::clicked, this, &TindexFrame::gfwzBtnClick);
}

// The main window fills the digits and keeps them at the right edge.
void TindexFrame::createCountdown()
{
    auto *caption = new QLabel(QStringLiteral("距离考试还有"), this);
    caption->setObjectName(QStringLiteral("countdownCaption"));
    // Named so that layOut can move the caption; the digit labels and setBtn keep these fixed
    // positions here.
    caption->setGeometry(750, 36, 96, 22);
    day1Img = new QLabel(this);
    day2Img = new QLabel(this);
    day3Img = new QLabel(this);
    day1Img->setGeometry(850, 20, 40, 54);
    day2Img->setGeometry(894, 20, 40, 54);
    day3Img->setGeometry(938, 20, 40, 54);
    setBtn = new TBitmapButton(this);
    setBtn->setGeometry(878, 84, 100, 26);
    Tview::assignPicToBitmapBtn(setBtn, QStringLiteral("Image\\Index\\setBtn.bmp"));
}

void TindexFrame::resizeEvent(QResizeEvent *event)
{
    // Every resize re-places all widgets.
    QWidget::resizeEvent(event);
    layOut();
}

void TindexFrame::layOut()
{
    // The tile row sits 14 px above the bottom; a height of 494 gives 494 - 56 - 14 = 424.
    const int tilesTop = height() - tileHeight - 14;
    // A width of 1002 gives 1002 - 272 - 30 = 700.
    const int gridWidth = width() - rightColumn - 3 * margin;
    // The grid ends 16 px above the tiles; 424 - 36 - 16 = 372 px high.
    DBGridEh1->setGeometry(margin, gridTop, gridWidth, tilesTop - gridTop - 16);
    Tview::chageIndexFrameFace(DBGridEh1, pnlNoData);
    // The column widths 40 + 160 + (gridWidth - 360) + 160 add up to gridWidth; at 700 the chapter
    // column gets 340.
    headings_->place(DBGridEh1, {40, 160, gridWidth - 360, 160}, 24);
    pnlNoData->setGeometry(DBGridEh1->geometry());

    // At width 1002 the right column starts at 1002 - 272 - 10 = 720.
    const int left = width() - rightColumn - margin;
    // Expects each named label made in createGauges or createCountdown to exist.
    const auto place = [this](const char *name, int x, int y) { findChild<QLabel *>(QLatin1String(name))->move(x, y); };
    place("countdownCaption", left, 36);
    place("allGaugeCaption", left, 136);
    allGauge->move(left + 72, 136);
    place("allCorGaugeCaption", left, 172);
    allCorGauge->move(left + 72, 172);
    rjsjBtn->move(left, 220);
    zxgmBtn->move(left, 262);
    gfwzBtn->move(left + 110, 262);

    // Spreads the six tiles evenly; width 1002 gives (1002 - 20 - 900) / 5 = 16 px gaps.
    const int gap = (width() - 2 * margin - 6 * tileWidth) / 5;
    int x = margin;
    for (TBitmapButton *button : std::as_const(moduleButtons_)) {
        button->move(x, tilesTop);
        x += tileWidth + gap;
    }
}

void TindexFrame::initInterFace()
{
    ++initCalls;
    loadRecentStudy();
    loadProgress();
}

void TindexFrame::loadRecentStudy()
{
    // The row limit is LimitNum in the [index] section of Tesvora.ini, read as text with 15 as its
    // default.
    const int limit = settinginteger::fromText(
        TKevro::readINIValue(QStringLiteral("Tesvora.ini"), QStringLiteral("index"), QStringLiteral("LimitNum"),
                             QStringLiteral("15")),
        15, 0);
    DBGridEh1->hide();
    // The model is set again because an empty result below detaches it.
    DBGridEh1->setModel(dsDsrc);
    ctl->execSQL(*indexZQuery, QString::fromUtf8(recentStudySql), {limit});
    dsDsrc->load(*indexZQuery);
    Tview::chageIndexFrameFace(DBGridEh1, pnlNoData);
    if (dsDsrc->rowCount() > 0) {
        DBGridEh1->setEnabled(true);
        DBGridEh1->show();
        pnlNoData->hide();
    } else {
        // With no model, DBGridEh1DblClick ignores double-clicks.
        DBGridEh1->setModel(nullptr);
        DBGridEh1->setEnabled(false);
        // The panel covers exactly the grid's area.
        pnlNoData->setGeometry(DBGridEh1->geometry());
        pnlNoData->show();
        pnlNoData->raise();
    }
}

void TindexFrame::loadProgress()
{
    // The progress is read on DbCtrlForm's connection through a local query, leaving indexZQuery
    // to the grid.
    TUniQuery query(&DbCtrlForm->UniCtn);
    ctl->execSQL(query, progressSql(), countable::values(progressConditions));
    const auto number = [&query](const char *column) { return query.fieldAsString(QLatin1String(column)).toLongLong(); };
    // Progress is answered over all countable questions, and accuracy is right over answered.
    allGauge->setValue(countable::gaugePercent(number("IsAnswer"), number("QuestionNumber")));
    allCorGauge->setValue(countable::gaugePercent(number("YesAnswer"), number("IsAnswer")));
}

void TindexFrame::DBGridEh1DblClick()
{
    if (!DBGridEh1->model() || dsDsrc->rowCount() == 0)
        return;
    // Runs the chapter through practiseKeepingRow and gives it initInterFace as the callback that
    // reloads the page.
    DBGridEh1->practiseKeepingRow([this] { return practiseRecentChapter(); }, [this] { initInterFace(); });
    setFocus();
    // The grid takes focus after the page itself.
    DBGridEh1->setFocus();
}

int TindexFrame::practiseRecentChapter()
{
    // The chapter comes from the grid's current row.
    const int row = DBGridEh1->currentRow();
    const QString CID = dsDsrc->text(row, QStringLiteral("CID"));
    PracticeRun run;
    run.title = dsDsrc->text(row, QStringLiteral("章节")) + QStringLiteral("[最近学习章节]");
    // Mode 1 is the grouping chapterpractice gives for all questions.
    run.groupMode = 1;
    run.practiceCID = CID;
    run.review = true;
    // Every question of the chapter, sub-questions included, read on a
    // connection of its own.
    const std::unique_ptr<TUniConnection> connection = TdbCtl::getNewUniConnection();
    TUniQuery query(connection.get());
    // Only QCID is read, although the statement also selects BID and AnsROrW.
    ctl->execSQL(query, QStringLiteral("select QCID,BID,AnsROrW from Exam_QuesContent where CID=?"), {CID});
    for (query.first(); query.active() && !query.eof(); query.next())
        run.ids.append(query.fieldAsString(QStringLiteral("QCID")));
    return practicelauncher::run(run);
}

void TindexFrame::lbl1Click()
{
    emit questionBankRequested();
}

void TindexFrame::rjsjBtnClick()
{
    // The update runs only when ctl is set.
    if (ctl)
        ctl->updateNow();
}

void TindexFrame::zxgmBtnClick()
{
    // The order link; an empty address is passed on unchanged when config.ini lacks it.
    TKevro::openExe(webAddress("orderAddress"));
}

void TindexFrame::gfwzBtnClick()
{
    TKevro::openExe(webAddress("address"));
}
