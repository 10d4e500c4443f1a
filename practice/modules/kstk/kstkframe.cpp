/*
 * Builds the question-bank page: a subject tree filled once from Exam_QuestionClass, a grid of the
 * selected subject's chapters with counts and percentages computed in SQL, two summary gauges, and
 * a bottom bar of labels and a button that start chapter practices. Selecting a tree node runs
 * TreeView1Change, which calls autoExpand and then loadSubject. loadSubject runs the chapter query
 * into kstkZQuery, loads it into dsDsrc, hides the count columns, and fills the title and gauges
 * from kstkSumZQuery. Moving the grid's current row refreshes the bar through showChapterInfo.
 * Every practice start goes through practiseKeepingRow, which has the grid run
 * startChapterPractice and then reload the subject with ReInitInterFace.
 */
#include "kstkframe.h"

#include "bitmapbutton.h"
#include "chapterpractice.h"
#include "ctl.h"
#include "dbctl.h"
#include "dbctrl.h"
#include "leftclick.h"
#include "modulegrid.h"
#include "practicelauncher.h"
#include "querytablemodel.h"
#include "subjectnode.h"
#include "view.h"

#include <QEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QProgressBar>
#include <QStyle>
#include <QTableView>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <exception>

namespace {

// Images of the subject tree (il2): closed folder, open folder, leaf.
enum TreeImage { ClosedFolder = 0, OpenFolder = 1, Leaf = 2 };

const int treeWidth = 220;
const int margin = 10;
// The grid and summary start right of the tree with a margin on each side: 220 + 2 * 10 = 240.
const int gridLeft = treeWidth + 2 * margin;
const int gridTop = 96;
// The bottom strip holding the chapter labels and the practice button; resizeEvent puts its top at
// height() - 56.
const int barHeight = 56;
// Columns of the chapter list that the grid does not show.
const char *const hiddenColumns[] = {"答对的题目", "答错的题目", "收藏的题目", "记录的题目", "CID"};
// Longer chapter titles are cut to 30 characters plus "..." and get the full title as tooltip.
const int maxTitleLength = 30;

// image indexes a three-entry array, so it must be a TreeImage value from 0 to 2.
QIcon treeIcon(const QWidget *widget, int image)
{
    const QStyle::StandardPixmap pixmaps[] = {QStyle::SP_DirClosedIcon, QStyle::SP_DirOpenIcon,
                                              QStyle::SP_FileIcon};
    return widget->style()->standardIcon(pixmaps[image]);
}

// Empty, NULL-derived or non-numeric text gives 0, and surrounding blanks are dropped, so " 12 "
// gives 12.
int toIntDef(const QString &text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : 0;
}

// The first node in the tree's flat order whose subject is QID.
QTreeWidgetItem *findTreeNode(QTreeWidget *tree, int QID)
{
    // QTreeWidgetItemIterator walks depth first, so a node is found only once it has been
    // inserted; the cast holds because fillSubjectTree adds only TSubjectNode items.
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if (static_cast<TSubjectNode *>(*it)->data.FQID == QID)
            return *it;
    return nullptr;
}

// Reads the query's current row; FQtype is not read and keeps its default 0.
TLocalParam paramOf(const TUniQuery &query)
{
    TLocalParam param;
    param.FQID = toIntDef(query.fieldAsString(QStringLiteral("QID")));
    param.FQName = query.fieldAsString(QStringLiteral("QName"));
    param.FQdescription = query.fieldAsString(QStringLiteral("Qdescription"));
    param.FQparentID = toIntDef(query.fieldAsString(QStringLiteral("QparentID")));
    param.FQPriority = toIntDef(query.fieldAsString(QStringLiteral("QPriority")));
    param.FQkm = toIntDef(query.fieldAsString(QStringLiteral("Qkm")));
    return param;
}

// The per-chapter counts of the chapter list: right, wrong, favourite and
// noted questions.
QString chapterCount(const char *alias, const char *condition, bool topLevelOnly)
{
    // A correlated subquery over the outer chapter a.CID, with its own alias so several can share
    // one statement; topLevelOnly adds ParentID="" to count only top-level questions, e.g. ("qc",
    // "qc.[AnsROrW]=1", true) gives "(SELECT Count(*) from Exam_QuesContent as qc where
    // qc.CID=a.CID and qc.[AnsROrW]=1 and qc.ParentID="")".
    return QStringLiteral("(SELECT Count(*) from Exam_QuesContent as %1 where %1.CID=a.CID and %2%3)")
        .arg(QLatin1String(alias), QString::fromUtf8(condition),
             topLevelOnly ? QStringLiteral(" and %1.ParentID=\"\"").arg(QLatin1String(alias)) : QString());
}

// Percentages are the shares rounded to two decimals times 100, rounded once
// more: the product alone is not exact (0.29 * 100 is 28.999...), and the
// cast would cut 29, 57 and 58 down by one.
QString chapterListSql()
{
    const QString R = chapterCount("qc", "qc.[AnsROrW]=1", true);
    const QString W = chapterCount("qc1", "qc1.[AnsROrW]=2", true);
    const QString F = chapterCount("qc2", "qc2.[CollRecord]=1", true);
    // N is the only count without topLevelOnly, so it also counts questions that have a ParentID.
    const QString N = chapterCount("qc3", "qc3.[record]<>\"\"", false);
    // Progress is (R+W)/total and accuracy is R/(R+W); with 7 questions, 1 right and 1 wrong,
    // progress is 2/7 = 0.2857, rounded to 0.29, times 100, rounded to 29, giving "29%". The
    // single ? is the subject's QID, the inner join plus b.ParentID="" keeps only chapters with
    // top-level questions, and there is one row per CID in CPriority order.
    return QStringLiteral("select 0,a.[CName] as \"标题\",Count(b.QCID) as \"总题数\",")
           + QStringLiteral("cast(Round(Round(cast((") + R + QStringLiteral(" +") + W
           + QStringLiteral(") as float)/Count(b.QCID),2)*100) as integer)||\"%\" as \"进度\",")
           + QStringLiteral("cast(Round(Round((cast((") + R + QStringLiteral(") as float)/(") + R + QLatin1Char('+') + W
           + QStringLiteral(")),2)*100) as integer)||\"%\" as \"正确率\",")
           + R + QStringLiteral(" as \"答对的题目\",") + W + QStringLiteral(" as \"答错的题目\",") + F
           + QStringLiteral(" as \"收藏的题目\",") + N + QStringLiteral(" as \"记录的题目\",a.[CID] as CID ")
           + QStringLiteral("from Exam_QuestionChapter a inner join Exam_QuesContent b on a.[CID]=b.[CID] "
                            "where a.[QID]=? and b.ParentID=\"\" group by a.[CID] order by a.[CPriority];");
}

// Every "?" of the text is the subject's QID.
QString subjectSummarySql()
{
    // R and W each hold one "?", and R is used four times, W three times and the final where
    // clause once, so the whole text has eight placeholders.
    const QString R = QStringLiteral("(SELECT Count(*) from Exam_QuesContent where QID=? and AnsROrW=1 and ParentID=\"\")");
    const QString W = QStringLiteral("(SELECT Count(*) from Exam_QuesContent where QID=? and AnsROrW=2 and ParentID=\"\")");
    return QStringLiteral("select count(*) as \"科目的题目数量\",count(distinct CID) as \"科目的章节总数\",") + R
           + QStringLiteral(" as \"科目的正确题目\",") + W + QStringLiteral(" as \"科目的错误题目\",")
           + QStringLiteral("cast(Round(Round((cast((") + R + QLatin1Char('+') + W
           + QStringLiteral(") as float)/count(*) ),2)*100) as smallint) as \"科目的进度\",")
           + QStringLiteral("cast(Round(Round((cast((") + R + QStringLiteral(") as float)/(") + R + QLatin1Char('+') + W
           + QStringLiteral(")),2)*100) as smallint) as \"科目的正确率\" ")
           + QStringLiteral("from Exam_QuesContent where  QID=? and ParentID=\"\";");
}

} // namespace

// headings_ gets the five texts shown above the grid's visible columns; the create calls must run
// before any resize, because resizeEvent uses every widget they make.
TkstkFrame::TkstkFrame(QWidget *parent)
    : QWidget(parent)
    , dsDsrc(new TQueryTableModel(this))
    , headings_(this, {QStringLiteral("序号"), QStringLiteral("标题"), QStringLiteral("题数"), QStringLiteral("学习进度"),
                       QStringLiteral("正确率")})
{
    setAutoFillBackground(true);
    setPalette(QPalette(Qt::white));
    setFocusPolicy(Qt::StrongFocus);
    createTree();
    createSummary();
    createGrid();
    createChapterBar();
}

TkstkFrame::~TkstkFrame() = default;

void TkstkFrame::createTree()
{
    TreeView1 = new QTreeWidget(this);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    TreeView1->setHeaderHidden(true);
    TreeView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TreeView1->setExpandsOnDoubleClick(true);
    // This height holds only until the first resizeEvent, which sets the tree to the page's full
    // height.
    TreeView1->setGeometry(margin, margin, treeWidth, 478);
    // currentItemChanged is the only path from tree selection to loading a subject.
    connect(TreeView1, &QTreeWidget::currentItemChanged, this, &TkstkFrame::TreeView1Change);
    connect(TreeView1, &QTreeWidget::itemExpanded, this, &TkstkFrame::TreeView1Expanded);
    connect(TreeView1, &QTreeWidget::itemCollapsed, this, &TkstkFrame::TreeView1Collapsed);
}

void TkstkFrame::createSummary()
{
    subTitleLabel = new QLabel(this);
    subTitleLabel->setObjectName(QStringLiteral("subTitleLabel"));
    QFont font = subTitleLabel->font();
    font.setBold(true);
    font.setPointSize(font.pointSize() + 2);
    subTitleLabel->setFont(font);
    subTitleLabel->setGeometry(gridLeft, margin, 600, 26);

    // Each gauge is a 60-wide caption and a 200-wide bar on row 44; the 0 to 100 range matches the
    // SQL percentages.
    const auto gauge = [this](const QString &caption, int left) {
        auto *label = new QLabel(caption, this);
        label->setGeometry(left, 44, 60, 20);
        auto *bar = new QProgressBar(this);
        bar->setRange(0, 100);
        bar->setValue(0);
        bar->setGeometry(left + 60, 44, 200, 20);
        return bar;
    };
    JinDugauge = gauge(QStringLiteral("总进度："), gridLeft);
    // The second gauge starts 290 to the right: 60 + 200 of the first, plus a 30 gap.
    RightGauge = gauge(QStringLiteral("正确率："), gridLeft + 290);
    JinDugauge->setObjectName(QStringLiteral("JinDugauge"));
    RightGauge->setObjectName(QStringLiteral("RightGauge"));
}

void TkstkFrame::createGrid()
{
    DBGridEh1 = new TModuleGrid(this);
    DBGridEh1->setObjectName(QStringLiteral("DBGridEh1"));
    // One line per chapter, without alternating colours.
    DBGridEh1->verticalHeader()->setDefaultSectionSize(30);
    DBGridEh1->setAlternatingRowColors(false);
    // Stays disabled until loadChapterList finds at least one chapter.
    DBGridEh1->setEnabled(false);
    connect(DBGridEh1, &QTableView::doubleClicked, this, &TkstkFrame::DBGridEh1DblClick);
}

void TkstkFrame::createChapterBar()
{
    // All four labels get this page as event filter so their clicks reach eventFilter; only the
    // three counts are styled as links.
    const auto label = [this](const char *name, bool link) {
        auto *result = new QLabel(this);
        result->setObjectName(QLatin1String(name));
        if (link) {
            result->setCursor(Qt::PointingHandCursor);
            result->setStyleSheet(QStringLiteral("color: #1a7f7a; text-decoration: underline;"));
        }
        result->installEventFilter(this);
        return result;
    };
    lblChapterInfo = label("lblChapterInfo", false);
    chapNoLabel = label("chapNoLabel", true);
    chapErrorLabel = label("chapErrorLabel", true);
    chapCollLabel = label("chapCollLabel", true);

    praBtn = new TBitmapButton(this);
    praBtn->setObjectName(QStringLiteral("praBtn"));
    praBtn->resize(120, 36);
    praBtn->setGlyphCount(4);
    praBtn->setAutoSize(true);
    Tview::assignPicToBitmapBtn(praBtn, QStringLiteral("Image\\kstk\\praBtn.bmp"));
    connect(praBtn, &TBitmapButton::clicked, this, &TkstkFrame::praBtnClick);
}

void TkstkFrame::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // With a height of 600, barTop is 544 and the grid spans from 96 to 540, a height of 444.
    const int barTop = height() - barHeight;
    TreeView1->setGeometry(margin, margin, treeWidth, height() - 2 * margin);
    DBGridEh1->setGeometry(gridLeft, gridTop, width() - gridLeft - margin, barTop - gridTop - 4);
    lblChapterInfo->setGeometry(gridLeft, barTop + 2, 500, 22);
    chapNoLabel->setGeometry(gridLeft, barTop + 28, 90, 22);
    chapErrorLabel->setGeometry(gridLeft + 100, barTop + 28, 90, 22);
    chapCollLabel->setGeometry(gridLeft + 200, barTop + 28, 90, 22);
    // Right-aligned in the bar and centred in its 56-pixel height.
    praBtn->move(width() - margin - praBtn->width(), barTop + (barHeight - praBtn->height()) / 2);
    // The window manager maximises after the main window has laid out its
    // grids, so the columns follow the grid's new width here as well.
    Tview::chagekstkFrameFace(DBGridEh1);
    placeHeadings();
}

// The headings stand over the grid's shown columns, whose widths the grid
// layout sets from the grid's width (also when the main window is maximised,
// which lays the grid out only after this page has been resized).
void TkstkFrame::placeHeadings()
{
    const int w = DBGridEh1->width();
    // The fixed widths add up to 50 + 100 + 100 + 130 = 380, so the title column takes the rest; a
    // 700-wide grid gives it 320.
    headings_.place(DBGridEh1, {50, w - 380, 100, 100, 130});
}

void TkstkFrame::initInterFace()
{
    // The model is set before the tree fills, so any subject loaded during focusing has the grid
    // ready.
    DBGridEh1->setModel(dsDsrc);
    fillSubjectTree();
    // Switching to a different node emits currentItemChanged, which loads it; only an unchanged
    // selection needs the explicit reload below.
    QTreeWidgetItem *before = TreeView1->currentItem();
    if (ctl)
        ctl->focusDepthFisrtChild(TreeView1);
    // Brought to the front again on the same subject, the page shows what was
    // answered meanwhile in other modules.
    if (before && TreeView1->currentItem() == before)
        ReInitInterFace();
}

void TkstkFrame::ReInitInterFace()
{
    loadSubject(TreeView1->currentItem());
}

void TkstkFrame::fillSubjectTree()
{
    // The tree is built once per page; later calls keep the learner's selection and expansion.
    if (isFillTree)
        return;
    TUniQuery query(&DbCtrlForm->UniCtn);
    ctl->execSQL(query, QStringLiteral("SELECT * FROM Exam_QuestionClass  order by QparentID,QPriority;"));
    // Blocking signals keeps clear and the inserts from firing TreeView1Change and loading
    // subjects while the tree is half-built.
    const QSignalBlocker blocker(TreeView1);
    TreeView1->setUpdatesEnabled(false);
    TreeView1->clear();
    for (query.first(); query.active() && !query.eof(); query.next()) {
        const TLocalParam param = paramOf(query);
        // A parent ID of 0 marks a top-level subject; a child whose parent node is not in the tree
        // yet is skipped.
        if (param.FQparentID == 0) {
            TreeView1->addTopLevelItem(new TSubjectNode(param));
        } else if (QTreeWidgetItem *parent = findTreeNode(TreeView1, param.FQparentID)) {
            parent->addChild(new TSubjectNode(param));
        }
    }
    // Icons are set after every insert, because only then does childCount tell folders from
    // leaves.
    for (QTreeWidgetItemIterator it(TreeView1); *it; ++it)
        (*it)->setIcon(0, treeIcon(this, (*it)->childCount() > 0 ? ClosedFolder : Leaf));
    TreeView1->setUpdatesEnabled(true);
    isFillTree = true;
}

void TkstkFrame::setFolderImage(QTreeWidgetItem *node, bool open)
{
    // Leaves have no children and keep their leaf icon.
    if (node && node->childCount() > 0)
        node->setIcon(0, treeIcon(this, open ? OpenFolder : ClosedFolder));
}

void TkstkFrame::TreeView1Expanded(QTreeWidgetItem *node)
{
    setFolderImage(node, true);
}

void TkstkFrame::TreeView1Collapsed(QTreeWidgetItem *node)
{
    setFolderImage(node, false);
}

void TkstkFrame::TreeView1Change(QTreeWidgetItem *current, QTreeWidgetItem *previous)
{
    autoExpand(current, previous);
    loadSubject(current);
}

// The tree expands the node the learner selects and folds the one left, unless
// that one holds the new selection.
void TkstkFrame::autoExpand(QTreeWidgetItem *current, QTreeWidgetItem *previous)
{
    // Walks up from the new node; if the previous node is one of its ancestors it stays open, so
    // moving from subject A to a node inside A keeps A expanded.
    if (previous && previous != current) {
        bool holdsCurrent = false;
        for (QTreeWidgetItem *node = current; node && !holdsCurrent; node = node->parent())
            holdsCurrent = node == previous;
        if (!holdsCurrent)
            previous->setExpanded(false);
    }
    if (current)
        current->setExpanded(true);
}

void TkstkFrame::loadSubject(QTreeWidgetItem *node)
{
    const auto *subject = static_cast<TSubjectNode *>(node);
    // A null node or one with a non-zero FQkm leaves the page as it is.
    if (!subject || subject->data.FQkm != 0)
        return;
    try {
        // The title must be set before showSubjectSummary, which appends the chapter and question
        // counts to the label's current text.
        loadChapterList(subject->data.FQID);
        subTitleLabel->setText(subject->data.FQName);
        showSubjectSummary(subject->data.FQID);
    } catch (const std::exception &) {
        // A failed statement has already been reported; the page shows what
        // the chapter query holds now.
        dsDsrc->load(*kstkZQuery);
    }
}

void TkstkFrame::showSubjectSummary(int QID)
{
    const QString sql = subjectSummarySql();
    // QVariantList(8, QID) binds the same QID to all eight placeholders.
    ctl->execSQL(*kstkSumZQuery, sql, QVariantList(sql.count(QLatin1Char('?')), QID));
    const auto field = [](const char *name) { return kstkSumZQuery->fieldAsString(QString::fromUtf8(name)); };
    // The label becomes the subject's name followed by "(共N章M题)", with N chapters and M questions.
    subTitleLabel->setText(subTitleLabel->text() + QStringLiteral("(共")
                           + QString::number(toIntDef(field("科目的章节总数"))) + QStringLiteral("章")
                           + QString::number(toIntDef(field("科目的题目数量"))) + QStringLiteral("题)"));
    // The percentages are whole numbers from 0 to 100; a NULL or unreadable value puts the gauge
    // at 0.
    JinDugauge->setValue(toIntDef(field("科目的进度")));
    RightGauge->setValue(toIntDef(field("科目的正确率")));
}

void TkstkFrame::loadChapterList(int QID)
{
    // An earlier empty chapter list leaves the grid without a model, so it is attached again here.
    if (DBGridEh1->model() != dsDsrc)
        DBGridEh1->setModel(dsDsrc);
    ctl->execSQL(*kstkZQuery, chapterListSql(), {QID});
    dsDsrc->load(*kstkZQuery);
    // The grid's selection model is new whenever the model was set again.
    connect(DBGridEh1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TkstkFrame::kstkZQueryAfterScroll, Qt::UniqueConnection);
    for (const char *name : hiddenColumns) {
        const int column = dsDsrc->columnOf(QString::fromUtf8(name));
        // columnOf returns a negative index for a column the result lacks, which is skipped.
        if (column >= 0)
            DBGridEh1->setColumnHidden(column, true);
    }
    Tview::chagekstkFrameFace(DBGridEh1);
    placeHeadings();
    showChapterInfo();
    if (dsDsrc->rowCount() > 0) {
        DBGridEh1->setEnabled(true);
        setFocus();
        DBGridEh1->setFocus();
        // Column 1 is the title; column 0 holds the constant 0 of the select. Setting the current
        // index emits currentRowChanged, which refreshes the bar for row 0.
        DBGridEh1->setCurrentIndex(dsDsrc->index(0, 1));
    } else {
        // Without rows the grid drops its model, which practiseKeepingRow and showChapterInfo
        // check before reading rows.
        DBGridEh1->setModel(nullptr);
        DBGridEh1->setEnabled(false);
    }
}

void TkstkFrame::kstkZQueryAfterScroll()
{
    showChapterInfo();
}

void TkstkFrame::showChapterInfo()
{
    if (!DBGridEh1->model()) {
        DBGridEh1->setEnabled(false);
        return;
    }
    DBGridEh1->setEnabled(true);
    const int row = DBGridEh1->currentRow();
    const QString title = dsDsrc->text(row, QStringLiteral("标题"));
    // A 35-character title shows its first 30 characters with "..." and the whole title as
    // tooltip.
    if (title.size() <= maxTitleLength) {
        lblChapterInfo->setText(title);
        lblChapterInfo->setToolTip(QString());
    } else {
        lblChapterInfo->setText(title.left(maxTitleLength) + QStringLiteral("..."));
        lblChapterInfo->setToolTip(title);
    }
    const int total = dsDsrc->number(row, QStringLiteral("总题数"));
    const int right = dsDsrc->number(row, QStringLiteral("答对的题目"));
    const int wrong = dsDsrc->number(row, QStringLiteral("答错的题目"));
    // All three counts cover only top-level questions, so with 20 questions, 8 right and 3 wrong,
    // 9 are unanswered.
    chapNoLabel->setText(QStringLiteral("未答(%1)").arg(total - right - wrong));
    chapErrorLabel->setText(QStringLiteral("错题(%1)").arg(wrong));
    chapCollLabel->setText(QStringLiteral("收藏(%1)").arg(dsDsrc->number(row, QStringLiteral("收藏的题目"))));
    // The max guards against a zero row height; a 444-pixel viewport with 30-pixel rows fits 14
    // lines, so the scroll bar appears only from the 15th chapter.
    const int lines = DBGridEh1->viewport()->height() / std::max(DBGridEh1->verticalHeader()->defaultSectionSize(), 1);
    DBGridEh1->setVerticalScrollBarPolicy(lines < dsDsrc->rowCount() ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

bool TkstkFrame::eventFilter(QObject *watched, QEvent *event)
{
    if (isLeftClickRelease(watched, event)) {
        // A click on the chapter title starts the same practice as the unanswered label.
        if (watched == chapNoLabel || watched == lblChapterInfo)
            chapNoLabelClick();
        else if (watched == chapErrorLabel)
            chapErrorLabelClick();
        else if (watched == chapCollLabel)
            chapCollLabelClick();
    }
    // Events are never consumed here; the labels still get them.
    return QWidget::eventFilter(watched, event);
}

void TkstkFrame::DBGridEh1DblClick()
{
    practiseKeepingRow(chapterpractice::All);
}

// The practice button also keeps the row: the learner returns to the chapter
// just practised, as with every other way of starting a run from the list.
void TkstkFrame::praBtnClick()
{
    practiseKeepingRow(chapterpractice::All);
}

void TkstkFrame::chapNoLabelClick()
{
    practiseKeepingRow(chapterpractice::Unanswered);
}

void TkstkFrame::chapErrorLabelClick()
{
    practiseKeepingRow(chapterpractice::Wrong);
}

void TkstkFrame::chapCollLabelClick()
{
    practiseKeepingRow(chapterpractice::Favourites);
}

void TkstkFrame::practiseKeepingRow(int kind)
{
    // Nothing starts without a loaded, non-empty chapter list.
    if (!DBGridEh1->model() || dsDsrc->rowCount() == 0)
        return;
    // The grid runs the first callback to start the practice, then the second to reload the
    // subject, so the counts and gauges include the run just finished.
    DBGridEh1->practiseKeepingRow([this, kind] { return startChapterPractice(kind); },
                                  [this] { ReInitInterFace(); });
    setFocus();
    DBGridEh1->setFocus();
}

int TkstkFrame::startChapterPractice(int kind)
{
    const int row = DBGridEh1->currentRow();
    // The chapter comes from the hidden CID column of the grid's current row.
    const QString CID = dsDsrc->text(row, QStringLiteral("CID"));
    // The question ids are read over a connection of their own, closed when this function returns.
    const std::unique_ptr<TUniConnection> connection = TdbCtl::getNewUniConnection();
    PracticeRun run;
    run.title = dsDsrc->text(row, QStringLiteral("标题")) + chapterpractice::titleSuffix(kind);
    run.ids = chapterpractice::questionIds(*connection, kind, CID);
    run.groupMode = chapterpractice::groupMode(kind);
    run.practiceCID = CID;
    // The launcher's result is passed back to the grid's practiseKeepingRow.
    return practicelauncher::run(run);
}
