/*
 * Lists the learner's finished exams for a chosen period and opens a listed exam for review in the
 * practice window. A period button calls showPeriod, which records the period in cuType and runs
 * listExams. listExams rebuilds two temporary tables from Exam_ReQuestion on wgzxZQuery, copies
 * the final rows into dsDsrc, and lets showExams choose between the grid and the no-data panel. A
 * double click or the review button leads to reviewExam, which gathers the exam's stored answers
 * and question ids, sets the review values and runs the practice window modally. When that window
 * returns, the page relists cuType.
 */
#include "wgzxframe.h"

#include "actionbutton.h"
#include "bitmapbutton.h"
#include "centreddelegate.h"
#include "ctl.h"
#include "dbctrl.h"
#include "dberror.h"
#include "dbctl.h"
#include "dialogs.h"
#include "kevro.h"
#include "localdates.h"
#include "modulegrid.h"
#include "nodatapanel.h"
#include "querytablemodel.h"
#include "trainmainform.h"
#include "trainrun.h"
#include "view.h"
#include "viewbuttons.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>

namespace {

// Layout constants. gridTop leaves room for the buttons at buttonTop, which are 30 high, and
// barHeight is the strip below the grid that holds wxBtn. At the designed size of 996 by 498, the
// grid is 498-104-52 = 342 high.
const int margin = 10;
const int buttonTop = 40;
const int gridTop = 104;
const int barHeight = 52;
// The list's hidden column: the exam's Exam_ReQuestion.ID.
const int ridColumn = 7;
const QString noAnswersText = QStringLiteral("这次考试没有保存答题记录，不能温习。");

// ID is AUTOINCREMENT in a freshly created table, so the insertion order numbers the rows 1, 2, 3
// and so on; that number is the 编号 column.
const QString tableColumns = QStringLiteral(
    "(  [ID] INTEGER PRIMARY KEY AUTOINCREMENT,  [RID] INT, [GID] INT, [ExamName] text, [EndDate] DateTime, "
    "[Total] INT, [AnswerTH] INT, [ErrorCount] INT, [RightPerCent] text);");

// The period's condition on EndDate with its two bound limits: a half-open
// range of the learner's local times, in the shape the practice window
// stores them. "All" has none.
QString periodCondition(int period, QVariantList &limits)
{
    // For the three periods, limits receives two values: from (included) and to (excluded). For
    // All, limits is left untouched and the condition is empty, so the insert has no where clause.
    const QDate today = localdates::today();
    localdates::Range range;
    switch (period) {
    case TwgzxFrame::Today:
        range = localdates::lastDays(today, 1);
        break;
    case TwgzxFrame::ThisWeek:
        range = localdates::weekOf(today);
        break;
    case TwgzxFrame::ThisMonth:
        range = localdates::monthOf(today);
        break;
    default:
        return QString();
    }
    limits = {range.from, range.to};
    // The condition ends the statement, so the caller appends it last.
    return QStringLiteral(" where [EndDate]>=? and [EndDate]<?;");
}

// The stored answers of an exam as the practice window's answer text, written
// by a JSON writer so that any character of an answer survives; the stored
// quote placeholders are turned back into quotes value by value.
QString answerJson(TUniQuery &answers)
{
    // The loop starts with first(), so it reads every row whatever position the query was left at
    // by an earlier loop.
    QJsonArray list;
    for (answers.first(); answers.active() && !answers.eof(); answers.next())
        list.append(QJsonObject{
            {QStringLiteral("QCID"), TKevro::UnReplaceYinhao(answers.fieldAsString(QStringLiteral("qcid")))},
            {QStringLiteral("Answer"), TKevro::UnReplaceYinhao(answers.fieldAsString(QStringLiteral("answer")))},
            {QStringLiteral("IsOK"), TKevro::UnReplaceYinhao(answers.fieldAsString(QStringLiteral("isok")))},
        });
    return QString::fromUtf8(QJsonDocument(list).toJson(QJsonDocument::Compact));
}

// The exam's title up to its first "]", then the review's start time.
QString reviewTitle(const QString &ExamName, const QString &start)
{
    // Keeps the name through its first "]" inclusive. For example, "模拟[A]卷" with start "10:00"
    // gives "模拟[A][10:00]"; a name without "]" gives just "[10:00]".
    const int end = ExamName.indexOf(QLatin1Char(']'));
    return (end >= 0 ? ExamName.left(end + 1) : QString()) + QLatin1Char('[') + start + QLatin1Char(']');
}

} // namespace

TwgzxFrame::TwgzxFrame(QWidget *parent)
    : QWidget(parent)
    , Label1(new QLabel(QStringLiteral("你可以根据不同的时段进行温习。"), this))
    , periodButtons(new TViewButtons(this))
    , DBGridEh1(new TModuleGrid(this))
    , dsDsrc(new TQueryTableModel(this))
    , pnlNoData(new TNoDataPanel(QStringLiteral("暂无模拟考试记录，马上去学习吧"), this))
    , headings_(this, {QStringLiteral("序号"), QStringLiteral("标题"), QStringLiteral("学习时间"),
                       QStringLiteral("总题数"), QStringLiteral("错题数"), QStringLiteral("正确率"),
                       QStringLiteral("作答次数")})
{
    setAutoFillBackground(true);
    setPalette(QPalette(Qt::white));
    setFocusPolicy(Qt::StrongFocus);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setStyleSheet(QStringLiteral("color: #555555;"));
    // Each button's id is its period code, so clicked passes the code straight to showPeriod.
    wxdtBtn = periodButtons->add("wxdtBtn", QStringLiteral("今天"), Today);
    wxbzBtn = periodButtons->add("wxbzBtn", QStringLiteral("本周"), ThisWeek);
    wxbyBtn = periodButtons->add("wxbyBtn", QStringLiteral("本月"), ThisMonth);
    wxqbBtn = periodButtons->add("wxqbBtn", QStringLiteral("全部"), All);
    // Matches cuType's initial value, Today.
    periodButtons->setDown(Today);
    connect(periodButtons, &TViewButtons::clicked, this, &TwgzxFrame::showPeriod);

    DBGridEh1->setObjectName(QStringLiteral("DBGridEh1"));
    DBGridEh1->setModel(dsDsrc);
    // Centres 编号, 总题数, 错题数, 正确率 and 答题次数; the title and the time stay left-aligned.
    for (const int column : {0, 3, 4, 5, 6})
        DBGridEh1->setItemDelegateForColumn(column, new CentredDelegate(DBGridEh1));
    connect(DBGridEh1, &QTableView::doubleClicked, this, &TwgzxFrame::DBGridEh1DblClick);

    wxBtn = newActionButton(this, "wxBtn", QStringLiteral("Image\\wgzx\\wxBtn.bmp"));
    connect(wxBtn, &TBitmapButton::clicked, this, &TwgzxFrame::wxBtnClick);
    resize(996, 498);
}

TwgzxFrame::~TwgzxFrame() = default;

void TwgzxFrame::initInterFace()
{
    DBGridEh1->setModel(dsDsrc);
    wxdtBtnClick();
}

void TwgzxFrame::wxdtBtnClick()
{
    showPeriod(Today);
}

void TwgzxFrame::showPeriod(int period)
{
    // The button and cuType are set before listing, so a failed list still leaves the chosen
    // period as the one reviewExam relists.
    periodButtons->setDown(period);
    cuType = period;
    try {
        listExams(period);
    } catch (const DbError &error) {
        // A failed table statement is told; the page keeps what it showed.
        TdbCtl::reportAndGoOn(error);
    }
}

void TwgzxFrame::listExams(int period)
{
    QVariantList limits;
    const QString condition = periodCondition(period, limits);
    // Both tables are dropped and recreated on each listing, so the IDs restart at 1.
    ctl->execSQL2(*wgzxZQuery, QStringLiteral("DROP TABLE IF EXISTS wgzx_sub;"));
    ctl->execSQL2(*wgzxZQuery, QStringLiteral("CREATE TEMPORARY TABLE [wgzx_sub]") + tableColumns);
    // A title gets "（无答题记录）" when no exam_reinfo row has this exam's ID as rid. RightPerCent is
    // rounded to two places and "%" is appended, so 87.456 becomes "87.46%". The limits fill the
    // two placeholders only when a condition is present.
    ctl->execSQL2(*wgzxZQuery,
                  QStringLiteral("insert into wgzx_sub(RID,GID,ExamName,EndDate,Total,AnswerTH,ErrorCount,RightPerCent) "
                                 "select ID as RID,GID,ExamName||(case when exists(select 1 from exam_reinfo "
                                 "where rid=Exam_ReQuestion.ID) then '' else '（无答题记录）' end),EndDate,Total,AnswerTH,"
                                 "ErrorCount,(round(RightPerCent,2)||\"%\") from Exam_ReQuestion")
                      + condition,
                  limits);
    // A second table, because its AUTOINCREMENT IDs follow the sorted insert. Attempts 1 and 2 of
    // GID 5 followed by attempt 1 of GID 3 get IDs 1, 2 and 3.
    ctl->execSQL2(*wgzxZQuery, QStringLiteral("DROP TABLE IF EXISTS wgzx_sub1;"));
    ctl->execSQL2(*wgzxZQuery, QStringLiteral("CREATE TEMPORARY TABLE [wgzx_sub1]") + tableColumns);
    // The numbering puts the newest exam group first, its attempts in order.
    ctl->execSQL2(*wgzxZQuery,
                  QStringLiteral("insert into wgzx_sub1(RID,GID,ExamName,EndDate,Total,AnswerTH,ErrorCount,RightPerCent) "
                                 "select RID,GID,ExamName,EndDate,Total,AnswerTH,ErrorCount,RightPerCent from wgzx_sub "
                                 "order by GID DESC,AnswerTH;"));
    // RID comes last, at ridColumn, where showExams hides it; reviewExam reads it by name.
    ctl->execSQL(*wgzxZQuery,
                 QStringLiteral("select [ID] as \"编号\",[ExamName] as \"标题\",[EndDate] as \"学习时间\","
                                "[Total] as \"总题数\",[ErrorCount] as \"错题数\",[RightPerCent] as \"正确率\","
                                "[AnswerTH] as \"答题次数\",[RID]   from wgzx_sub1  order by ID;"));
    // The grid shows dsDsrc's copy, not the query itself.
    dsDsrc->load(*wgzxZQuery);
    showExams(dsDsrc->rowCount() > 0);
}

void TwgzxFrame::showExams(bool any)
{
    // An empty list disables the grid, shows the panel over it and hides the review button.
    DBGridEh1->setEnabled(any);
    pnlNoData->setVisible(!any);
    pnlNoData->raise();
    wxBtn->setVisible(any);
    if (any) {
        DBGridEh1->setColumnHidden(ridColumn, true);
        // Makes the first row current, so the review button acts on a row.
        DBGridEh1->setCurrentRow(0);
    }
    layOut();
}

void TwgzxFrame::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layOut();
}

void TwgzxFrame::layOut()
{
    Label1->setGeometry(margin, margin, width() - 2 * margin, 22);
    int left = margin;
    // The buttons are 80 wide with an 8-pixel gap, so their left edges are 10, 98, 186 and 274.
    for (QPushButton *button : {wxdtBtn, wxbzBtn, wxbyBtn, wxqbBtn}) {
        button->setGeometry(left, buttonTop, 80, 30);
        left += 88;
    }
    DBGridEh1->setGeometry(margin, gridTop, width() - 2 * margin, height() - gridTop - barHeight);
    // The panel takes the grid's exact rectangle so that it covers the grid.
    pnlNoData->setGeometry(DBGridEh1->geometry());
    Tview::chagewgzxFrameFace(DBGridEh1, pnlNoData);
    headings_.place(DBGridEh1, Tview::wgzxColumnWidths(DBGridEh1));
    // Right-aligned with the grid and centred in the bottom strip. With a height of 498 and a
    // button 30 high, y = 446 + 11 = 457.
    wxBtn->move(DBGridEh1->geometry().right() - wxBtn->width(),
                height() - barHeight + (barHeight - wxBtn->height()) / 2);
}

void TwgzxFrame::wxBtnClick()
{
    // Reviews only when the current row carries a RID.
    if (!dsDsrc->text(DBGridEh1->currentRow(), QStringLiteral("RID")).isEmpty())
        reviewExam();
}

void TwgzxFrame::DBGridEh1DblClick()
{
    if (dsDsrc->rowCount() > 0)
        reviewExam();
}

void TwgzxFrame::reviewExam()
{
    // A RID that is not a number gives 0, which matches no exam, so the method returns at the next
    // check.
    const QString RID = dsDsrc->text(DBGridEh1->currentRow(), QStringLiteral("RID"));
    const qint64 rid = RID.toLongLong();
    TUniQuery query(&DbCtrlForm->UniCtn);
    ctl->execSQL(query, QStringLiteral("select * from Exam_ReQuestion where ID=?"), {rid});
    // Returns silently when the exam row is gone or no practice window exists.
    if (!query.active() || query.eof() || !trainMainForm)
        return;
    const QString GID = query.fieldAsString(QStringLiteral("GID"));
    const QString ExamName = query.fieldAsString(QStringLiteral("ExamName"));
    // The exam's fields are copied here because the same query is reused next.
    const qint64 FID = query.fieldValue(QStringLiteral("FID")).toLongLong();

    ctl->execSQL(query, QStringLiteral("select * from exam_reinfo where RID=?"), {rid});
    QStringList ids;
    // Each qcid is quoted for the SQL list built below.
    for (query.first(); query.active() && !query.eof(); query.next())
        ids.append(QLatin1Char('"') + query.fieldAsString(QStringLiteral("qcid")) + QLatin1Char('"'));
    // An exam without stored answers cannot be reviewed: the learner is told.
    if (ids.isEmpty()) {
        dialogs::showMessage(noAnswersText);
        return;
    }
    // answerJson rewinds this same query, so the loop above having reached eof does not matter.
    const QString answers = answerJson(query);
    // The composite questions of answered sub-questions come along.
    TUniQuery parents(&DbCtrlForm->UniCtn);
    // One row per parent of an answered question; rows with an empty ParentID are skipped below.
    ctl->execSQL(parents, QStringLiteral("select ParentID from Exam_QuesContent where QCID in "
                                         "(select qcid from exam_reinfo where rid=?) group by ParentID"),
                 {rid});
    for (parents.first(); parents.active() && !parents.eof(); parents.next()) {
        const QString parent = parents.fieldAsString(QStringLiteral("ParentID"));
        if (!parent.isEmpty())
            ids.append(QLatin1Char('"') + parent + QLatin1Char('"'));
    }

    // Review settings the practice window reads. A nonzero FID gives groupMode 2 with practiceCID
    // set to the FID; otherwise these are 0 and "0".
    isWX = QStringLiteral("1");
    reviewRedone = QStringLiteral("0");
    testID = 1;
    groupMode = FID != 0 ? 2 : 0;
    practiceCID = FID != 0 ? QString::number(FID) : QStringLiteral("0");
    examGID = GID;
    examAnswerJson = answers;
    // For ids "a" and "b", this gives ("a","b"), the form of an SQL in-list.
    quesIdList = QLatin1Char('(') + ids.join(QLatin1Char(',')) + QLatin1Char(')');
    examStartTime = trainrun::examTimeText();
    examName = ExamName;
    trainMainForm->titleLabel->setText(reviewTitle(ExamName, examStartTime));
    // Runs the practice window modally; the second function relists the same period once it
    // returns.
    DBGridEh1->practiseKeepingRow([] { return trainMainForm->ShowModal(); }, [this] { showPeriod(cuType); });
}
