/*
 * Builds a list page from a caption, view buttons, a module grid over a query model, a no-data
 * panel and a practice button. A view click goes through showView to the subclass's listView,
 * which shows its query with showList. showList copies the rows into the model, then chooses
 * between the grid and the no-data panel and lays the page out again. layOut runs on every resize
 * and every listing, and sets geometry from the top down, so applyFace, the headings and
 * placeActions see the grid's final size. The static helpers run statements through ctl and report
 * database errors instead of throwing them.
 */
#include "listmoduleframe.h"

#include "actionbutton.h"
#include "bitmapbutton.h"
#include "centreddelegate.h"
#include "ctl.h"
#include "dberror.h"
#include "dbctl.h"
#include "dialogs.h"
#include "modulegrid.h"
#include "nodatapanel.h"
#include "practicelauncher.h"
#include "querytablemodel.h"
#include "viewbuttons.h"

#include <QLabel>

namespace {

// The shown columns: the row number and the count are centred, the key (column
// 3) is hidden.
void formatColumns(TModuleGrid *grid, int columns)
{
    // The qobject_cast check installs the centred delegate only once per column, so listing again
    // does not stack new delegates.
    for (const int column : {0, 2})
        if (column < columns && !qobject_cast<CentredDelegate *>(grid->itemDelegateForColumn(column)))
            grid->setItemDelegateForColumn(column, new CentredDelegate(grid));
    // Every column from 3 on is hidden, so any extra columns a query returns stay out of sight.
    for (int column = 3; column < columns; ++column)
        grid->setColumnHidden(column, true);
}

} // namespace

TListModuleFrame::TListModuleFrame(const Texts &texts, QWidget *parent)
    : QWidget(parent)
    , Label1(new QLabel(texts.caption, this))
    , viewButtons(new TViewButtons(this))
    , DBGridEh1(new TModuleGrid(this))
    , dsDsrc(new TQueryTableModel(this))
    , pnlNoData(new TNoDataPanel(texts.noData, this))
    , praBtn(nullptr)
    , headings_(this, texts.headings)
{
    setAutoFillBackground(true);
    setPalette(QPalette(Qt::white));
    setFocusPolicy(Qt::StrongFocus);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setStyleSheet(QStringLiteral("color: #555555;"));
    DBGridEh1->setObjectName(QStringLiteral("DBGridEh1"));
    DBGridEh1->setModel(dsDsrc);
    connect(viewButtons, &TViewButtons::clicked, this, &TListModuleFrame::showView);
    praBtn = newActionButton(this, "praBtn", QStringLiteral("Image\\kstk\\praBtn.bmp"));
    resize(996, 498);
}

TListModuleFrame::~TListModuleFrame() = default;

void TListModuleFrame::showView(int view)
{
    // Setting the button down here keeps the buttons in step with cuType even when the view is
    // chosen from code and not by a click.
    viewButtons->setDown(view);
    cuType = view;
    listView(view);
}

void TListModuleFrame::showList(TUniQuery &query, bool hasData)
{
    dsDsrc->load(query);
    // The list counts as shown only when the caller reports data and the model really got rows. An
    // open query with zero rows still shows the no-data panel.
    listShown_ = hasData && dsDsrc->rowCount() > 0;
    DBGridEh1->setEnabled(listShown_);
    pnlNoData->setVisible(!listShown_);
    // The panel has the grid's exact geometry, so it must stack above the grid to cover it.
    pnlNoData->raise();
    showActions(listShown_);
    if (listShown_) {
        // Formatting runs after load because the column count is known only then.
        formatColumns(DBGridEh1, dsDsrc->columnCount());
        DBGridEh1->setCurrentRow(0);
        DBGridEh1->setFocus();
    }
    // Layout runs again so the column widths and headings apply to the newly loaded columns.
    layOut();
}

bool TListModuleFrame::execReported(TUniQuery &query, const QString &sql, const QVariantList &values)
{
    try {
        ctl->execSQL2(query, sql, values);
        return true;
    } catch (const DbError &error) {
        TdbCtl::reportAndGoOn(error);
        return false;
    }
}

bool TListModuleFrame::openThroughTable(TUniQuery &query, const QString &table, const QString &columns,
                                        const SqlStatementList &fills, const QString &select)
{
    // The || short-circuits, so a failed DROP skips the CREATE. Example: table "T" and columns
    // "[A] TEXT" give CREATE TEMPORARY TABLE [T]([ID] INTEGER PRIMARY KEY AUTOINCREMENT, [A]
    // TEXT);
    if (!execReported(query, QStringLiteral("DROP TABLE IF EXISTS ") + table + QLatin1Char(';'))
        || !execReported(query, QStringLiteral("CREATE TEMPORARY TABLE [") + table
                                    + QStringLiteral("]([ID] INTEGER PRIMARY KEY AUTOINCREMENT, ") + columns
                                    + QStringLiteral(");")))
        return false;
    // Fill statements run in order, and the first failure stops the rest.
    for (const SqlStatement &fill : fills)
        if (!execReported(query, fill.sql, fill.params))
            return false;
    // The select goes through execSQL without the catch, so its errors reach the caller; once it
    // returns, the result is true.
    ctl->execSQL(query, select);
    return true;
}

bool TListModuleFrame::confirm(const QString &question)
{
    // Cancel, or closing the box, gives false; only IDOK gives true.
    return dialogs::messageBox(this, question, QStringLiteral("提示"), dialogs::MB_OKCANCEL | dialogs::MB_ICONINFORMATION)
           == dialogs::IDOK;
}

QString TListModuleFrame::currentText(const QString &column) const
{
    // With no current index, currentRow gives 0, so this reads the first row. An empty model gives
    // "".
    return dsDsrc->text(DBGridEh1->currentRow(), column);
}

int TListModuleFrame::practiseKeepingRow(const PracticeRun &run)
{
    // relist lists cuType again, so the model is rebuilt before the grid tries to restore the row.
    return DBGridEh1->practiseKeepingRow([&run] { return practicelauncher::run(run); },
                                         [this] { listView(cuType); });
}

void TListModuleFrame::placeActions()
{
    // Right-aligned with the grid and centred in the bottom bar. Example: height 498 and a
    // 36-pixel button give y = 446 + (52 - 36) / 2 = 454.
    praBtn->move(DBGridEh1->geometry().right() - praBtn->width(), height() - barHeight + (barHeight - praBtn->height()) / 2);
}

void TListModuleFrame::showActions(bool shown)
{
    praBtn->setVisible(shown);
}

void TListModuleFrame::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layOut();
}

void TListModuleFrame::layOut()
{
    Label1->setGeometry(margin, margin, width() - 2 * margin, 22);
    // The grid runs from y = 104 to the top of the bar. At height 498 it is 498 - 104 - 52 = 342
    // high.
    DBGridEh1->setGeometry(margin, gridTop, width() - 2 * margin, height() - gridTop - barHeight);
    pnlNoData->setGeometry(DBGridEh1->geometry());
    applyFace();
    const int w = DBGridEh1->width();
    // The three widths always add up to the grid width. For w = 976 they are 50, 826 and 100.
    headings_.place(DBGridEh1, {50, w - 150, 100});
    placeActions();
}
