#include "mnkcframe.h"

#include "bitmapbutton.h"
#include "ctl.h"
#include "dbctrl.h"
#include "querytablemodel.h"
#include "randompaper.h"
#include "trainmainform.h"
#include "trainrun.h"
#include "view.h"

#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QTreeWidget>

namespace {

const int treeWidth = 220;
const int margin = 10;
const int gridLeft = treeWidth + 2 * margin;
const int gridTop = 72;
const int barHeight = 56;
// The paper list's hidden column: the paper's id.
const int fidColumn = 3;

QLabel *heading(QWidget *parent, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignCenter);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

} // namespace

TmnkcFrame::TmnkcFrame(QWidget *parent)
    : QWidget(parent)
    , dsDsrc(new TQueryTableModel(this))
{
    setAutoFillBackground(true);
    setPalette(QPalette(Qt::white));
    setFocusPolicy(Qt::StrongFocus);
    TreeView1 = new QTreeWidget(this);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    TreeView1->setHeaderHidden(true);
    TreeView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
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
    connect(praBtn, &TBitmapButton::clicked, this, &TmnkcFrame::praBtnClick);
}

TmnkcFrame::~TmnkcFrame() = default;

void TmnkcFrame::createGrid()
{
    DBGridEh1 = new QTableView(this);
    DBGridEh1->setObjectName(QStringLiteral("DBGridEh1"));
    DBGridEh1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGridEh1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGridEh1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGridEh1->horizontalHeader()->hide();
    DBGridEh1->verticalHeader()->hide();
    DBGridEh1->verticalHeader()->setDefaultSectionSize(30);
    DBGridEh1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    DBGridEh1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The current row is painted in the module colour, as in the question bank.
    QPalette palette = DBGridEh1->palette();
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Highlight, QColor(32, 178, 170));
        palette.setColor(group, QPalette::HighlightedText, Qt::white);
    }
    DBGridEh1->setPalette(palette);
    DBGridEh1->setModel(dsDsrc);
    connect(DBGridEh1, &QTableView::doubleClicked, this, &TmnkcFrame::praBtnClick);
    for (const char *text : {"序号", "标题", "题数"})
        headings_.append(heading(this, QString::fromUtf8(text)));
}

void TmnkcFrame::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int barTop = height() - barHeight;
    TreeView1->setGeometry(margin, margin, treeWidth, height() - 2 * margin);
    subTitleLabel->setGeometry(gridLeft, margin, width() - gridLeft - margin, 26);
    DBGridEh1->setGeometry(gridLeft, gridTop, width() - gridLeft - margin, barTop - gridTop - 4);
    praBtn->move(width() - margin - praBtn->width(), barTop + (barHeight - praBtn->height()) / 2);
    Tview::chagemnkcFrameFace(DBGridEh1);
    placeHeadings();
}

// The headings stand over the shown columns, whose widths follow the grid's.
void TmnkcFrame::placeHeadings()
{
    const int w = DBGridEh1->width();
    const int widths[] = {50, w - 370, 320};
    int left = DBGridEh1->x() + DBGridEh1->frameWidth();
    for (int i = 0; i < headings_.size(); ++i) {
        const int width = std::max(widths[i], 0);
        headings_.at(i)->setGeometry(left, gridTop - 24, width, 22);
        left += width;
    }
}

void TmnkcFrame::initInterface()
{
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
    ctl->execSQL(query, QStringLiteral("SELECT QID,QName FROM Exam_QuestionClass WHERE QparentID=0  and QID in "
                                       "(SELECT CID FROM  Exam_FixedExamination   GROUP BY CID  )  ORDER BY CSPriority"));
    const QSignalBlocker blocker(TreeView1);
    TreeView1->clear();
    for (query.first(); query.active() && !query.eof(); query.next()) {
        auto *node = new TRandomNotNode({query.fieldAsString(QStringLiteral("QID")),
                                         query.fieldAsString(QStringLiteral("QName"))});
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
    const auto *node = static_cast<TRandomNotNode *>(TreeView1->currentItem());
    if (!node)
        return;
    subTitleLabel->setText(node->data.QName);
    listPapers(node->data.QID);
}

void TmnkcFrame::listPapers(const QString &QID)
{
    ctl->execSQL(*mnkcZQuery, QStringLiteral("SELECT 0,Name,QuesCount,FID FROM Exam_FixedExamination where CID=?"),
                 {QID.toLongLong()});
    dsDsrc->load(*mnkcZQuery);
    DBGridEh1->setColumnHidden(fidColumn, true);
    Tview::chagemnkcFrameFace(DBGridEh1);
    placeHeadings();
    if (dsDsrc->rowCount() > 0)
        DBGridEh1->setCurrentIndex(dsDsrc->index(0, 1));
}

void TmnkcFrame::praBtnClick()
{
    const QModelIndex current = DBGridEh1->currentIndex();
    if (!current.isValid())
        return;
    const QString FID = dsDsrc->text(current.row(), QStringLiteral("FID"));
    if (FID.isEmpty())
        return;
    startFixedPaper(FID);
}

void TmnkcFrame::startFixedPaper(const QString &FID)
{
    TUniQuery query(&DbCtrlForm->UniCtn);
    ctl->execSQL(query, QStringLiteral("SELECT * from Exam_FixedExamination where FID=?"), {FID.toLongLong()});
    if (!query.active() || query.eof() || !trainMainForm)
        return;
    isWX = QStringLiteral("0");
    reviewRedone = QStringLiteral("0");
    testID = 1;
    examAnswerJson.clear();
    groupMode = 2;
    practiceCID = query.fieldAsString(QStringLiteral("FID"));
    examGID.clear();
    examName.clear();
    // The practice window takes a fixed paper's questions from the paper itself.
    quesIdList = QStringLiteral("()");
    examStartTime = trainrun::examTimeText();
    trainMainForm->titleLabel->setText(QStringLiteral("[模拟考试][") + examStartTime + QLatin1Char(']'));
    const int row = DBGridEh1->currentIndex().row();
    if (trainMainForm->ShowModal() != 8)
        return;
    initInterface();
    TreeView1->setFocus();
    DBGridEh1->setFocus();
    // Back on the paper just taken.
    if (row >= 0 && row < dsDsrc->rowCount())
        DBGridEh1->setCurrentIndex(dsDsrc->index(row, 1));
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
        paper.idString = randompaper::buildRandomPaper(paper.QID.toLongLong());
        papers.append(paper);
    }
    randomPaperList = papers;
}
