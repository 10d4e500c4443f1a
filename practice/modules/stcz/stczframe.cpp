/*
 * Runs the keyword search page. The constructor builds every widget once and wires the handlers.
 * initInterFace resets the page each time it opens and builds the subject check boxes on the first
 * call only. A search takes the keyword and the checked subjects' ids, gets the hit count from
 * stczsearch, derives pageCount and lists curPage into dsDsrc through searchPage. The grid's
 * current row gives the QCID that previewQuestion sends to the browser as JSON, and that the
 * favourite and practise buttons act on. json_ is replayed when a browser page finishes loading,
 * and previewedQCID_ stops the same hit from being previewed twice.
 */
#include "stczframe.h"

#include "actionbutton.h"
#include "bitmapbutton.h"
#include "centreddelegate.h"
#include "ctl.h"
#include "dbctrl.h"
#include "dberror.h"
#include "dbctl.h"
#include "dialogs.h"
#include "modulegrid.h"
#include "nodatapanel.h"
#include "practicelauncher.h"
#include "querytablemodel.h"
#include "stczpreview.h"
#include "stczsearch.h"
#include "uniquery.h"
#include "webbrowser.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QScrollArea>

namespace {

const int margin = 10;
const int gridTop = 80;
const int barHeight = 44;
// This is the width of the browser preview on the right; the grid takes the rest of the width less
// three margins.
const int previewWidth = 360;
// The subject panel is hidden by moving it far to the right.
const int panelShown = 3;
// placeSubjectPanel switches the panel's x between these two values; the y stays at gridTop.
const int panelHidden = 3000;

// A subject caption longer than 15 characters is shown cut short; the box
// keeps the subject's id, so the search never depends on the caption.
QString boxCaption(const QString &QName)
{
    // For example, a 20-character name becomes its first 14 characters plus "...", 17 in all,
    // while a name of exactly 15 characters is kept whole.
    return QName.size() > 15 ? QName.left(14) + QStringLiteral("...") : QName;
}

// Every text button gets its object name and a hand cursor. selChoBtn is created without a parent
// and is placed on the subject panel by createSubjectBoxes.
QPushButton *button(const QString &text, QWidget *parent, const char *name)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

} // namespace

// Members are built in declaration order, so Panel4 and Panel6 already exist when the labels,
// combo box and buttons placed on them are created.
TstczFrame::TstczFrame(QWidget *parent)
    : QWidget(parent)
    , Edit1(new QLineEdit(this))
    , ljczBtn(button(QStringLiteral("立即查找"), this, "ljczBtn"))
    , lblTips(new QLabel(this))
    , czfwBtn(button(QStringLiteral("查找范围"), this, "czfwBtn"))
    , sqbtn(button(QStringLiteral("收起"), this, "sqbtn"))
    , ScrollBox1(new QScrollArea(this))
    , selChoBtn(button(QStringLiteral("全选/全不选"), nullptr, "selChoBtn"))
    , Panel4(new QWidget(this))
    , infoLabel(new QLabel(Panel4))
    , DBGridEh1(new TModuleGrid(this))
    , dsDsrc(new TQueryTableModel(this))
    , pnlNoData(new TNoDataPanel(QStringLiteral("找不到与你输入的关键字匹配的题目。"), this))
    , WebBrowser1(new WebBrowser(this))
    , Panel6(new QWidget(this))
    , pageLabel(new QLabel(QStringLiteral("1/1"), Panel6))
    , pageNumComboBox(new QComboBox(Panel6))
    , syyBtn(button(QStringLiteral("上一页"), Panel6, "syyBtn"))
    , xyyBtn(button(QStringLiteral("下一页"), Panel6, "xyyBtn"))
    , lxbyBtn(newActionButton(Panel6, "lxbyBtn", QStringLiteral("Image\\kstk\\praBtn.bmp")))
    , scbtBtn(button(QStringLiteral("收藏本题"), Panel6, "scbtBtn"))
    , qxscBtn(button(QStringLiteral("取消收藏"), Panel6, "qxscBtn"))
    , headings_(this, {QStringLiteral("序号"), QStringLiteral("标题"), QStringLiteral("题型"), QStringLiteral("科目")})
{
    setAutoFillBackground(true);
    setPalette(QPalette(Qt::white));
    Edit1->setObjectName(QStringLiteral("Edit1"));
    lblTips->setObjectName(QStringLiteral("lblTips"));
    lblTips->setStyleSheet(QStringLiteral("color: #cc0000;"));
    infoLabel->setObjectName(QStringLiteral("infoLabel"));
    infoLabel->setTextFormat(Qt::PlainText); // it repeats the keyword as typed
    pageLabel->setObjectName(QStringLiteral("pageLabel"));
    pageNumComboBox->setObjectName(QStringLiteral("pageNumComboBox"));
    // One page exists before any search, matching pageLabel's "1/1".
    pageNumComboBox->addItem(QStringLiteral("1"));
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    // #subjects is the object name of the panel that createSubjectBoxes puts in the scroll area.
    ScrollBox1->setStyleSheet(QStringLiteral("QScrollArea, #subjects { background: #C0DCC0; }"));
    DBGridEh1->setObjectName(QStringLiteral("DBGridEh1"));
    DBGridEh1->setModel(dsDsrc);
    DBGridEh1->setTextElideMode(Qt::ElideRight);
    DBGridEh1->setItemDelegateForColumn(0, new CentredDelegate(DBGridEh1));
    WebBrowser1->setObjectName(QStringLiteral("WebBrowser1"));

    connect(ljczBtn, &QPushButton::clicked, this, &TstczFrame::ljczBtnClick);
    connect(Edit1, &QLineEdit::returnPressed, this, &TstczFrame::ljczBtnClick);
    connect(czfwBtn, &QPushButton::clicked, this, &TstczFrame::czfwBtnClick);
    connect(sqbtn, &QPushButton::clicked, this, &TstczFrame::sqbtnClick);
    connect(selChoBtn, &QPushButton::clicked, this, &TstczFrame::selChoBtnClick);
    connect(syyBtn, &QPushButton::clicked, this, &TstczFrame::syyBtn1Click);
    connect(xyyBtn, &QPushButton::clicked, this, &TstczFrame::xyyBtn1Click);
    connect(pageNumComboBox, &QComboBox::activated, this, &TstczFrame::pageNumComboBoxSelect);
    connect(DBGridEh1, &QTableView::clicked, this, &TstczFrame::DBGridEh1CellClick);
    // currentRowChanged follows the arrow keys. The clicked signal also covers a click on the row
    // that is already current, which changes no row.
    connect(DBGridEh1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TstczFrame::DBGridEh1RowChanged);
    // Both favourite buttons share scbtBtnClick; the flag says whether to mark or unmark.
    connect(scbtBtn, &QPushButton::clicked, this, [this] { scbtBtnClick(true); });
    connect(qxscBtn, &QPushButton::clicked, this, [this] { scbtBtnClick(false); });
    connect(lxbyBtn, &TBitmapButton::clicked, this, &TstczFrame::lxbyBtnClick);
    // navigate loads a page without waiting. A preview requested meanwhile is only stored in
    // json_, and it is loaded here once the document is complete.
    connect(WebBrowser1, &WebBrowser::documentComplete, this, [this] {
        if (!json_.isEmpty())
            WebBrowser1->execScript(stczpreview::loadScript(json_));
    });
    resize(996, 498);
}

TstczFrame::~TstczFrame() = default;

void TstczFrame::initInterFace()
{
    // Every opening starts clean: the subject panel is hidden, the page is set to 1, the bars and
    // favourite buttons are hidden, and no preview is stored. The grid and keyword are emptied and
    // the blank search page is loaded.
    placeSubjectPanel(false);
    ++initCount;
    infoLabel->clear();
    curPage = 1;
    Panel4->hide();
    Panel6->hide();
    scbtBtn->hide();
    qxscBtn->hide();
    lblTips->hide();
    json_.clear();
    previewedQCID_.clear();
    WebBrowser1->navigate(QStringLiteral("css\\zlcz.htm"));
    dsDsrc->clear();
    Edit1->clear();
    // initCount is raised before this check, so the boxes are built on the first opening only and
    // keep their ticks afterwards.
    if (initCount == 1)
        createSubjectBoxes();
    layOut();
    // The learner opens the page to type a keyword.
    Edit1->setFocus();
}

void TstczFrame::createSubjectBoxes()
{
    auto *panel = new QWidget;
    panel->setObjectName(QStringLiteral("subjects"));
    selChoBtn->setParent(panel);
    selChoBtn->move(8, 4);
    TUniQuery query(DbCtrlForm ? &DbCtrlForm->UniCtn : nullptr);
    // Only subjects with Qkm=0 are listed, one per name because of the group by, in QPriority
    // order.
    ctl->execSQL(query, QStringLiteral(
        "select QID,QName from Exam_QuestionClass where Qkm=0 group by QName order by QPriority"));
    int i = 0;
    for (query.first(); query.active() && !query.eof(); query.next(), ++i) {
        const QString QID = query.fieldAsString(QStringLiteral("QID"));
        const QString QName = query.fieldAsString(QStringLiteral("QName"));
        auto *box = new QCheckBox(boxCaption(QName), panel);
        box->setObjectName(QStringLiteral("cbox_") + QID);
        box->setProperty("QID", QID);
        box->setToolTip(QName);
        box->setChecked(true);
        // The boxes sit in two columns 400 px apart, 23 px per row, below the select-all button.
        // For example, the fifth box (i=4) sits at x 8, y 30+2*23=76.
        box->setGeometry(8 + (i % 2) * 400, 30 + (i / 2) * 23, 300, 18);
        subjectBoxes.append(box);
    }
    // The loop leaves i equal to the box count, so there are (i+1)/2 rows. For example, 5 boxes
    // give 3 rows and a height of 30+69+8=107.
    panel->resize(820, 30 + ((i + 1) / 2) * 23 + 8);
    ScrollBox1->setWidget(panel);
}

// The ids come in the order the boxes were made, that is, QPriority order. The list is empty when
// no box is ticked, and ljczBtnClick refuses to search then.
QStringList TstczFrame::checkedSubjectIds() const
{
    QStringList ids;
    for (const QCheckBox *box : subjectBoxes)
        if (box->isChecked())
            ids.append(box->property("QID").toString());
    return ids;
}

void TstczFrame::czfwBtnClick()
{
    placeSubjectPanel(true);
}

void TstczFrame::sqbtnClick()
{
    placeSubjectPanel(false);
}

// layOut gives sqbtn the same geometry as czfwBtn, so exactly one of them shows. raise keeps the
// panel above the grid it overlaps.
void TstczFrame::placeSubjectPanel(bool shown)
{
    ScrollBox1->move(shown ? panelShown : panelHidden, gridTop);
    ScrollBox1->raise();
    czfwBtn->setVisible(!shown);
    sqbtn->setVisible(shown);
}

void TstczFrame::selChoBtnClick()
{
    // Tag starts unset and reads as 0, so the first click ticks every box and the next one clears
    // them all. The flip ignores how the boxes are currently ticked.
    const bool check = selChoBtn->property("Tag").toInt() == 0;
    selChoBtn->setProperty("Tag", check ? 1 : 0);
    for (QCheckBox *box : subjectBoxes)
        box->setChecked(check);
}

void TstczFrame::showTip(const QString &text)
{
    lblTips->setText(text);
    lblTips->adjustSize();
    lblTips->show();
}

void TstczFrame::ljczBtnClick()
{
    const QString keyword = Edit1->text();
    // The keyword is passed on as typed; only empty text is refused.
    if (keyword.isEmpty()) {
        showTip(QStringLiteral("请输入要查找的内容。"));
        Edit1->setFocus();
        return;
    }
    const QStringList subjects = checkedSubjectIds();
    if (subjects.isEmpty()) {
        showTip(QStringLiteral("请选择你要查找的科目范围。"));
        return;
    }
    placeSubjectPanel(false);
    // If the count fails, the error is reported and the page keeps its last listing and hit count.
    int hits = 0;
    try {
        hits = stczsearch::search(keyword, subjects);
    } catch (const DbError &error) {
        TdbCtl::reportAndGoOn(error);
        return;
    }
    showHitCount(keyword, hits);
    // For example, 0 hits give pageCount 0 and curPage 0, so searchPage lists nothing and both
    // paging buttons end disabled.
    curPage = pageCount > 0 ? 1 : 0;
    searchPage();
    Panel4->setVisible(pageCount > 0);
    Panel6->setVisible(pageCount > 0);
    setPagingButtons();
    // This is judged by the rows actually listed, not by the hit count, so a page that fails to
    // load also shows the no-data panel.
    const bool any = dsDsrc->rowCount() > 0;
    pnlNoData->setVisible(!any);
    pnlNoData->raise();
    if (!any) {
        scbtBtn->hide();
        qxscBtn->hide();
        Edit1->setFocus();
    }
    layOut();
}

void TstczFrame::showHitCount(const QString &keyword, int hits)
{
    infoLabel->setText(QStringLiteral("关键字: \"") + keyword.trimmed() + QStringLiteral("\" 共为您搜索到:") +
                       QString::number(hits) + QStringLiteral("题"));
    infoLabel->adjustSize();
    // This is ceiling division; for example, 101 hits with pageSize 50 give (101+49)/50 = 3 pages.
    pageCount = (hits + pageSize - 1) / pageSize;
    // With no hits the page combo box keeps its previous items.
    if (pageCount > 0)
        ctl->autoFillComboBox(pageNumComboBox, pageCount);
}

void TstczFrame::searchPage()
{
    TUniQuery page(DbCtrlForm ? &DbCtrlForm->UniCtn : nullptr);
    try {
        // curPage 0 runs no query, so an empty query is loaded and the grid is cleared.
        if (curPage > 0)
            stczsearch::showPage(page, curPage, pageSize);
    } catch (const DbError &error) {
        // A failed page is closed, so the grid loads nothing from it.
        page.close();
        TdbCtl::reportAndGoOn(error);
    }
    // A new page previews its first hit afresh, also when it is the hit shown before.
    previewedQCID_.clear();
    dsDsrc->load(page);
    pageLabel->setText(QString::number(curPage) + QLatin1Char('/') + QString::number(pageCount));
    if (curPage > 0)
        pageNumComboBox->setCurrentIndex(curPage - 1);
    if (dsDsrc->rowCount() == 0) {
        json_.clear();
        WebBrowser1->navigate(QStringLiteral("css\\zlcz.htm"));
        return;
    }
    // Only columns 0 to 3 get headings and widths in layOut; column 4 is hidden after each load.
    DBGridEh1->setColumnHidden(4, true);
    DBGridEh1->setCurrentRow(0);
    DBGridEh1->setFocus();
    // previewedQCID_ was cleared above, so the first hit is previewed here. If setCurrentRow
    // already previewed it through DBGridEh1RowChanged, the preview is not repeated.
    if (previewedQCID_ != currentQCID())
        previewQuestion(currentQCID());
    lblTips->hide();
    layOut();
}

void TstczFrame::setPagingButtons()
{
    // For example, on page 1 of 3 only the next button is enabled; with curPage and pageCount both
    // 0, both buttons are disabled.
    syyBtn->setEnabled(curPage > 1);
    xyyBtn->setEnabled(curPage < pageCount);
}

void TstczFrame::syyBtn1Click()
{
    if (curPage < 2)
        return;
    --curPage;
    searchPage();
    setPagingButtons();
}

void TstczFrame::xyyBtn1Click()
{
    if (curPage >= pageCount)
        return;
    ++curPage;
    searchPage();
    setPagingButtons();
}

void TstczFrame::pageNumComboBoxSelect()
{
    // The chosen text is read as a number, and anything outside 1 to pageCount is ignored.
    const int p = pageNumComboBox->currentText().toInt();
    if (p <= 0 || p > pageCount)
        return;
    curPage = p;
    searchPage();
    setPagingButtons();
}

QString TstczFrame::currentQCID() const
{
    // The click, row-change, favourite and practise handlers each do nothing when this is empty.
    return dsDsrc->text(DBGridEh1->currentRow(), QStringLiteral("QCID")).trimmed();
}

void TstczFrame::DBGridEh1CellClick()
{
    // A click previews the hit again even when it is already shown, which re-reads its favourite
    // mark.
    const QString QCID = currentQCID();
    if (!QCID.isEmpty())
        previewQuestion(QCID);
}

// The favourite buttons and the practise button act on the current hit, so
// the preview follows it when the arrow keys move it, as it does on a click.
void TstczFrame::DBGridEh1RowChanged()
{
    const QString QCID = currentQCID();
    if (!QCID.isEmpty() && QCID != previewedQCID_)
        previewQuestion(QCID);
}

void TstczFrame::previewQuestion(const QString &QCID)
{
    // The id is recorded before loading, so a failed load is not retried by a row change to the
    // same hit.
    previewedQCID_ = QCID;
    try {
        json_ = stczpreview::questionJson(QCID);
        TUniQuery query(DbCtrlForm ? &DbCtrlForm->UniCtn : nullptr);
        ctl->execSQL(query, QStringLiteral("select CollRecord from Exam_QuesContent where QCID=?"), {QCID});
        // A CollRecord of 0, or one that is not a number, shows the mark button; any other value
        // shows the unmark button.
        showFavourite(query.fieldAsString(QStringLiteral("CollRecord")).toInt() != 0);
    } catch (const DbError &error) {
        // On failure the browser is sent null as the question, and the favourite buttons keep
        // their last state.
        json_ = QStringLiteral("null");
        TdbCtl::reportAndGoOn(error);
    }
    // A page still loading gets the question when it is complete; a loaded
    // page that fails to show it is told.
    if (!WebBrowser1->isBusy() && !WebBrowser1->execScript(stczpreview::loadScript(json_)))
        dialogs::showMessage(WebBrowser1->lastScriptError());
}

void TstczFrame::showFavourite(bool marked)
{
    qxscBtn->setVisible(marked);
    scbtBtn->setVisible(!marked);
}

void TstczFrame::scbtBtnClick(bool on)
{
    const QString QCID = currentQCID();
    if (QCID.isEmpty())
        return;
    TUniQuery query(DbCtrlForm ? &DbCtrlForm->UniCtn : nullptr);
    try {
        // The mark goes on the hit and on every question whose ParentID is the hit, with the local
        // time as CollDate; 1 marks and 0 unmarks.
        ctl->execSQL(query, QStringLiteral("update Exam_QuesContent set CollRecord=?,CollDate=datetime('now', 'localtime')"
                                           " where QCID=? or ParentID=?;"),
                     {on ? 1 : 0, QCID, QCID});
    } catch (const DbError &) {
        // If the update fails, the buttons are left as they were.
        return;
    }
    showFavourite(on);
}

void TstczFrame::lxbyBtnClick()
{
    const QString QCID = currentQCID();
    if (QCID.isEmpty())
        return;
    PracticeRun run;
    run.title = QStringLiteral("[试题搜索]");
    try {
        run.ids = stczsearch::familyIds(QCID);
    } catch (const DbError &) {
        return;
    }
    // Two callbacks are passed: the first runs the practice over run.ids, and the second lists the
    // page again through searchPage.
    const int result =
        DBGridEh1->practiseKeepingRow([&run] { return practicelauncher::run(run); }, [this] { searchPage(); });
    // Listing again previewed the first hit; the grid is back on the hit the
    // run came from, and the preview and the favourite buttons follow it.
    if (result == 8 && !currentQCID().isEmpty() && currentQCID() != previewedQCID_)
        previewQuestion(currentQCID());
    Edit1->setFocus();
    DBGridEh1->setFocus();
}

void TstczFrame::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layOut();
}

void TstczFrame::layOut()
{
    Edit1->setGeometry(margin, margin, 400, 26);
    ljczBtn->setGeometry(Edit1->geometry().right() + 8, margin, 90, 26);
    czfwBtn->setGeometry(ljczBtn->geometry().right() + 8, margin, 90, 26);
    sqbtn->setGeometry(czfwBtn->geometry());
    lblTips->move(czfwBtn->geometry().right() + 12, margin + 5);
    Panel4->setGeometry(margin, 44, width() - 2 * margin, 24);
    infoLabel->move(0, 4);
    // For example, a 996-wide frame gives a grid 996-30-360 = 606 wide, and the browser starts one
    // margin to the right of it.
    const int gridWidth = width() - 3 * margin - previewWidth;
    DBGridEh1->setGeometry(margin, gridTop + 22, gridWidth, height() - gridTop - 22 - barHeight);
    pnlNoData->setGeometry(DBGridEh1->geometry());
    // The subject panel covers the width less 3 px on each side, and the height between gridTop
    // and the bottom bar.
    ScrollBox1->resize(width() - 2 * panelShown, height() - gridTop - barHeight);
    WebBrowser1->setGeometry(DBGridEh1->geometry().right() + margin, gridTop, previewWidth, height() - gridTop - barHeight);
    // The columns fit inside the frame and beside a vertical scroll bar; the
    // title takes what the others leave.
    const int inner = gridWidth - 2 * DBGridEh1->frameWidth() - DBGridEh1->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // The number, type and subject columns are fixed at 50, 100 and 150. For example, an inner
    // width of 580 leaves 280 for the title, and the title never goes below 0.
    const QList<int> widths{50, std::max(inner - 300, 0), 100, 150};
    // Sizing stops at the model's column count.
    for (int c = 0; c < widths.size() && c < dsDsrc->columnCount(); ++c)
        DBGridEh1->setColumnWidth(c, widths.at(c));
    // The headings get the same widths, so they stay over their columns.
    headings_.place(DBGridEh1, widths);
    Panel6->setGeometry(margin, height() - barHeight, width() - 2 * margin, barHeight);
    pageNumComboBox->setGeometry(120, 10, 60, 24);
    pageLabel->adjustSize();
    pageLabel->move(pageNumComboBox->x() - pageLabel->width() - 5, 14);
    syyBtn->setGeometry(190, 10, 70, 24);
    xyyBtn->setGeometry(266, 10, 70, 24);
    // The practise button is right-aligned just left of the area under the preview.
    lxbyBtn->move(Panel6->width() - previewWidth - margin - lxbyBtn->width(), 4);
    // The two favourite buttons share one spot, and showFavourite shows only one of them.
    scbtBtn->setGeometry(Panel6->width() - 100, 10, 90, 24);
    qxscBtn->setGeometry(scbtBtn->geometry());
}
