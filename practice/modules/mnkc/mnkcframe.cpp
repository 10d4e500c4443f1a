/*
 * A mock-exam page for fixed papers, with a subject tree on the left, a paper grid with label
 * headings on the right and a practice button below. initInterface fills the tree only on its
 * first call. A change of current tree item lists that subject's papers through the shared
 * mnkcZQuery into dsDsrc. A double-click on a row, or the button, starts the selected paper. It
 * sets the run globals for a fixed-paper exam and shows trainMainForm modally through the grid,
 * which restores the row when the result asks for a relist. CreateRandomArray builds one random
 * paper for every top-level subject into randomPaperList.
 */
#include "mnkcframe.h"

#include "bitmapbutton.h"
#include "ctl.h"
#include "dbctrl.h"
#include "modulegrid.h"
#include "querytablemodel.h"
#include "randompaper.h"
#include "trainmainform.h"
#include "trainrun.h"
#include "view.h"

#include <QLabel>
#include <QStyle>
#include <QTreeWidget>

namespace {

// Layout in pixels. The grid starts to the right of the tree and both margins, at x = 220 + 20 =
// 240.
const int treeWidth = 220;
const int margin = 10;
const int gridLeft = treeWidth + 2 * margin;
const int gridTop = 72;
const int barHeight = 56;
// The paper list's hidden column: the paper's id.
const int fidColumn = 3;

} // namespace

TmnkcFrame::TmnkcFrame(QWidget *parent)
    : QWidget(parent)
    , dsDsrc(new TQueryTableModel(this))
    , headings_(this, {QStringLiteral("序号"), QStringLiteral("标题"), QStringLiteral("题数")})
{
    setAutoFillBackground(true);
    setPalette(QPalette(Qt::white));
    setFocusPolicy(Qt::StrongFocus);
    TreeView1 = new QTreeWidget(this);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    TreeView1->setHeaderHidden(true);
    TreeView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A change of current item lists papers; expanding and collapsing only switch folder icons.
    connect(TreeView1, &QTreeWidget::currentItemChanged, this, &TmnkcFrame::TreeView1Change);
    connect(TreeView1, &QTreeWidget::itemExpanded, this, &TmnkcFrame::TreeView1Expanded);
    connect(TreeView1, &QTreeWidget::itemCollapsed, this, &TmnkcFrame::TreeView1Collapsed);

    subTitleLabel = new QLabel(this);
    subTitleLabel->setObjectName(QStringLiteral("subTitleLabel"));
    QFont font = subTitleLabel->font();
    font.setBold(true);
    font.setPointSize(font.pointSize() + 2);
    subTitleLabel->setFont(font);
    createGrid();

    praBtn = new TBitmapButton(this);
    praBtn->setObjectName(QStringLiteral("praBtn"));
    praBtn->resize(120, 36);
    praBtn->setGlyphCount(4);
    praBtn->setAutoSize(true);
    Tview::assignPicToBitmapBtn(praBtn, QStringLiteral("Image\\mnkc\\praBtn.bmp"));
    // The button and a double-click on the grid both end in praBtnClick.
    connect(praBtn, &TBitmapButton::clicked, this, &TmnkcFrame::praBtnClick);
}

TmnkcFrame::~TmnkcFrame() = default;

void TmnkcFrame::createGrid()
{
    DBGridEh1 = new TModuleGrid(this);
    DBGridEh1->setObjectName(QStringLiteral("DBGridEh1"));
    DBGridEh1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    DBGridEh1->setModel(dsDsrc);
    // The double-clicked index is dropped. praBtnClick reads the current index, which the click
    // has already moved to that row.
    connect(DBGridEh1, &QTableView::doubleClicked, this, &TmnkcFrame::praBtnClick);
}

void TmnkcFrame::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Example: height 600 gives a bar top of 544, a grid 544 - 72 - 4 = 468 high, and the button
    // at y = 544 + (56 - 36) / 2 = 554.
    const int barTop = height() - barHeight;
    TreeView1->setGeometry(margin, margin, treeWidth, height() - 2 * margin);
    subTitleLabel->setGeometry(gridLeft, margin, width() - gridLeft - margin, 26);
    DBGridEh1->setGeometry(gridLeft, gridTop, width() - gridLeft - margin, barTop - gridTop - 4);
    praBtn->move(width() - margin - praBtn->width(), barTop + (barHeight - praBtn->height()) / 2);
    // Column widths are set after the grid's new size, and the headings after the widths.
    Tview::chagemnkcFrameFace(DBGridEh1);
    placeHeadings();
}

// The headings stand over the shown columns, whose widths follow the grid's.
void TmnkcFrame::placeHeadings()
{
    const int w = DBGridEh1->width();
    // The widths add up to the grid width. For w = 740 they are 50, 370 and 320.
    headings_.place(DBGridEh1, {50, w - 370, 320});
}

void TmnkcFrame::initInterface()
{
    // The counter only grows. Every call after the first returns at once, including the call from
    // the relist after a practice.
    ++initCalls;
    if (initCalls != 1)
        return;
    fillSubjectTree();
    if (ctl)
        ctl->focusDepthFisrtChild(TreeView1);
}

void TmnkcFrame::fillSubjectTree()
{
    TUniQuery query(&DbCtrlForm->UniCtn);
    // Only top-level classes (QparentID 0) that have at least one fixed paper, in CSPriority
    // order.
    ctl->execSQL(query, QStringLiteral("SELECT QID,QName FROM Exam_QuestionClass WHERE QparentID=0  and QID in "
                                       "(SELECT CID FROM  Exam_FixedExamination   GROUP BY CID  )  ORDER BY CSPriority"));
    // Blocking keeps clear and the inserts from firing currentItemChanged, and so listing papers,
    // while the tree is half filled.
    const QSignalBlocker blocker(TreeView1);
    TreeView1->clear();
    for (query.first(); query.active() && !query.eof(); query.next()) {
        auto *node = new TRandomNotNode({query.fieldAsString(QStringLiteral("QID")),
                                         query.fieldAsString(QStringLiteral("QName"))});
        // Nodes start with the closed icon. setFolderImage changes only nodes that have children,
        // and the nodes added here have none.
        node->setIcon(0, style()->standardIcon(QStyle::SP_DirClosedIcon));
        TreeView1->addTopLevelItem(node);
    }
}

void TmnkcFrame::setFolderImage(QTreeWidgetItem *node, bool open)
{
    if (node && node->childCount() > 0)
        node->setIcon(0, style()->standardIcon(open ? QStyle::SP_DirOpenIcon : QStyle::SP_DirClosedIcon));
}

void TmnkcFrame::TreeView1Expanded(QTreeWidgetItem *node)
{
    setFolderImage(node, true);
}

void TmnkcFrame::TreeView1Collapsed(QTreeWidgetItem *node)
{
    setFolderImage(node, false);
}

void TmnkcFrame::TreeView1Change()
{
    // static_cast assumes every item is a TRandomNotNode, which holds for the items
    // fillSubjectTree adds.
    const auto *node = static_cast<TRandomNotNode *>(TreeView1->currentItem());
    // Null when the tree is cleared or empty.
    if (!node)
        return;
    subTitleLabel->setText(node->data.QName);
    listPapers(node->data.QID);
}

void TmnkcFrame::listPapers(const QString &QID)
{
    // The constant 0 is column 0, which the model shows as the row number. FID is column 3 and is
    // hidden. A QID that is not a number binds as 0.
    ctl->execSQL(*mnkcZQuery, QStringLiteral("SELECT 0,Name,QuesCount,FID FROM Exam_FixedExamination where CID=?"),
                 {QID.toLongLong()});
    dsDsrc->load(*mnkcZQuery);
    DBGridEh1->setColumnHidden(fidColumn, true);
    Tview::chagemnkcFrameFace(DBGridEh1);
    placeHeadings();
    // Selects the first paper; with no papers no row becomes current.
    DBGridEh1->setCurrentRow(0);
}

void TmnkcFrame::praBtnClick()
{
    const QModelIndex current = DBGridEh1->currentIndex();
    // Without a current row nothing starts.
    if (!current.isValid())
        return;
    const QString FID = dsDsrc->text(current.row(), QStringLiteral("FID"));
    // A row without an FID column, or with an empty one, starts nothing.
    if (FID.isEmpty())
        return;
    startFixedPaper(FID);
}

void TmnkcFrame::startFixedPaper(const QString &FID)
{
    TUniQuery query(&DbCtrlForm->UniCtn);
    ctl->execSQL(query, QStringLiteral("SELECT * from Exam_FixedExamination where FID=?"), {FID.toLongLong()});
    // If the paper is not found, or there is no practice window, no global is changed.
    if (!query.active() || query.eof() || !trainMainForm)
        return;
    isWX = QStringLiteral("0");
    reviewRedone = QStringLiteral("0");
    // Unlike practicelauncher::run, testID is 1 and groupMode is 2. practiceCID carries the
    // paper's FID.
    testID = 1;
    // The exam globals are cleared so nothing carries over from an earlier exam.
    examAnswerJson.clear();
    groupMode = 2;
    practiceCID = query.fieldAsString(QStringLiteral("FID"));
    examGID.clear();
    examName.clear();
    // The practice window takes a fixed paper's questions from the paper itself.
    quesIdList = QStringLiteral("()");
    // The same time text also forms the title: "[模拟考试][" + time + "]".
    examStartTime = trainrun::examTimeText();
    trainMainForm->titleLabel->setText(QStringLiteral("[模拟考试][") + examStartTime + QLatin1Char(']'));
    // Back on the paper just taken.
    DBGridEh1->practiseKeepingRow([] { return trainMainForm->ShowModal(); },
                                  [this] {
                                      // After the first call initInterface does nothing here, so
                                      // the paper list is not reloaded; the grid restores the row
                                      // on the list it still has.
                                      initInterface();
                                      TreeView1->setFocus();
                                  });
}

void TmnkcFrame::CreateRandomArray()
{
    TUniQuery query(&DbCtrlForm->UniCtn);
    ctl->execSQL(query, QStringLiteral("SELECT QID,QName FROM Exam_QuestionClass WHERE QparentID=0 ORDER BY CSPriority"));
    QVector<TRandomRecord> papers;
    for (query.first(); query.active() && !query.eof(); query.next()) {
        TRandomRecord paper;
        paper.QID = query.fieldAsString(QStringLiteral("QID"));
        paper.QName = query.fieldAsString(QStringLiteral("QName"));
        // One random paper per top-level subject, including subjects with no fixed paper. A QID
        // that is not a number passes 0.
        paper.idString = randompaper::buildRandomPaper(paper.QID.toLongLong());
        papers.append(paper);
    }
    // The list is replaced whole at the end; a query with no rows leaves it empty.
    randomPaperList = papers;
}
