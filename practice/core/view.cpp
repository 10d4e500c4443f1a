/*
 * Lays out the practice program's windows and module grids. Switching window state finds the form
 * and its button through mainlinks::faceWindow, toggles between maximised and normal, swaps the
 * button's picture, and then relays out the main window's grids. Each grid method sets column
 * widths through setColumns, with one column taking whatever width the others leave, and keeps an
 * optional no-data panel at the grid's width or size. Every grid method returns early without a
 * model, and column widths change only when the model has rows.
 */
#include "view.h"

#include "bitmapbutton.h"
#include "centreddelegate.h"
#include "kevro.h"
#include "mainlinks.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QTableView>
#include <initializer_list>

namespace {

// One column's layout: its model index, its width in pixels, and whether a CentredDelegate draws
// its cells.
struct Column
{
    int index;
    int width;
    bool centred = false;
};

bool hasRows(const QTableView *grid)
{
    return grid->model()->rowCount() > 0;
}

void setColumns(QTableView *grid, std::initializer_list<Column> columns)
{
    for (const Column &column : columns) {
        // Columns beyond the model's count are skipped, so a layout also fits a model with fewer
        // columns.
        if (column.index >= grid->model()->columnCount())
            continue;
        // Widths derived from the grid width, such as w - 360, go negative on a narrow grid and
        // are clamped to zero.
        grid->setColumnWidth(column.index, std::max(column.width, 0));
        // The delegate check keeps repeated layout calls from installing a second delegate on the
        // same column.
        if (column.centred && !qobject_cast<CentredDelegate *>(grid->itemDelegateForColumn(column.index)))
            grid->setItemDelegateForColumn(column.index, new CentredDelegate(grid));
    }
}

// The vertical scroll bar shows exactly when there are more rows than row lines fit.
void showScrollBarWhenNeeded(QTableView *grid)
{
    // The max keeps a zero default section size from causing a division by zero.
    const int lineHeight = std::max(grid->verticalHeader()->defaultSectionSize(), 1);
    // Example: a 200-pixel viewport with 30-pixel rows fits 6 lines, so 7 rows turn the bar on and
    // 6 turn it off.
    const int lines = grid->viewport()->height() / lineHeight;
    grid->setVerticalScrollBarPolicy(grid->model()->rowCount() > lines ? Qt::ScrollBarAlwaysOn
                                                                       : Qt::ScrollBarAlwaysOff);
}

void matchWidth(QWidget *panel, const QTableView *grid)
{
    if (panel)
        panel->resize(grid->width(), panel->height());
}

void matchSize(QWidget *panel, const QTableView *grid)
{
    if (panel)
        panel->resize(grid->width(), grid->height());
}

void toMaximised(QWidget *form, TBitmapButton *norBtn)
{
    const QRect area = TKevro::GetSystemTaskBarHeight();
    // The returned rectangle's size becomes the form's maximum size before the form is maximised.
    form->setMaximumSize(area.size());
    Tview::assignPicToBitmapBtn(norBtn, QStringLiteral("Image\\Main\\norBtn.bmp"));
    // Clearing the minimised flag together with setting the maximised flag leaves the form
    // maximised even if it was minimised.
    form->setWindowState((form->windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
}

void toNormal(QWidget *form, TBitmapButton *norBtn)
{
    Tview::assignPicToBitmapBtn(norBtn, QStringLiteral("Image\\Main\\最大化.bmp"));
    form->setWindowState(form->windowState() & ~Qt::WindowMaximized);
}

} // namespace

void Tview::initAllFace(QWidget *mainForm)
{
    // Fixed start size, then centred on the primary screen; for example, on a 1920x1080 screen at
    // 0,0 the form goes to 457,212.
    mainForm->resize(1006, 656);
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect desk = screen->geometry();
        mainForm->move(desk.x() + (desk.width() - mainForm->width()) / 2,
                       desk.y() + (desk.height() - mainForm->height()) / 2);
    }
}

void Tview::chageMainFaceOfDiffWinstate(int model)
{
    const mainlinks::FaceWindow window = mainlinks::faceWindow(model);
    if (!window.form)
        return;
    // The state drives the opposite move: 1 (normal) maximises, 2 (maximised) restores, and 0
    // (minimised) changes nothing, and the grids are not relaid out.
    const int state = isMaxStateTure(window.form);
    if (state == 1)
        toMaximised(window.form, window.norBtn);
    else if (state == 2)
        toNormal(window.form, window.norBtn);
    else
        return;
    // Only the main window relays out its grids after the switch, and only when it supplies the
    // callback.
    if (model == mainlinks::MainWindow && window.relayoutGrids)
        window.relayoutGrids();
}

int Tview::isMaxStateTure(const QWidget *win)
{
    // The minimised flag is tested first, so a window carrying both flags counts as minimised.
    if (win->windowState() & Qt::WindowMinimized)
        return 0;
    if (win->windowState() & Qt::WindowMaximized)
        return 2;
    return 1;
}

void Tview::assignPicToBitmapBtn(TBitmapButton *bitBtn, const QString &source)
{
    if (bitBtn)
        bitBtn->loadPicture(TKevro::getFileSource(source));
}

void Tview::chageIndexFrameFace(QTableView *grid, QWidget *pnlNoData)
{
    if (!grid || !grid->model())
        return;
    if (hasRows(grid)) {
        const int w = grid->width();
        // The widths add up to the grid width: 40 + 160 + (w - 360) + 160 = w. Column 4 is hidden.
        setColumns(grid, {{0, 40, true}, {1, 160}, {2, w - 360}, {3, 160}});
        grid->setColumnHidden(4, true);
    }
    // The no-data panel follows the grid's width even when the grid has no rows.
    matchWidth(pnlNoData, grid);
}

void Tview::chagekstkFrameFace(QTableView *grid)
{
    if (!grid || !grid->model() || !hasRows(grid))
        return;
    const int w = grid->width();
    // 50 + (w - 380) + 100 + 100 + 130 = w; a 1000-pixel grid gives column 1 a width of 620.
    setColumns(grid, {{0, 50, true}, {1, w - 380}, {2, 100, true}, {3, 100, true}, {4, 130, true}});
    // Long chapter titles stay on one line.
    grid->setWordWrap(false);
}

void Tview::chagemnkcFrameFace(QTableView *grid)
{
    if (!grid || !grid->model() || !hasRows(grid))
        return;
    const int w = grid->width();
    // 50 + (w - 370) + 320 = w.
    setColumns(grid, {{0, 50, true}, {1, w - 370}, {2, 320, true}});
}

void Tview::chagectczFrameFace(QTableView *grid, QWidget *pnlNoData)
{
    if (!grid || !grid->model() || !hasRows(grid))
        return;
    const int w = grid->width();
    // Column 1 takes what columns 0 and 2 leave: w - 150.
    setColumns(grid, {{0, 50}, {2, 100}, {1, w - 150}});
    matchWidth(pnlNoData, grid);
}

void Tview::chagewdscFrameFace(QTableView *grid, QWidget *pnlNoData, QWidget *scBtn)
{
    if (!grid || !grid->model())
        return;
    const int w = grid->width();
    if (hasRows(grid)) {
        setColumns(grid, {{0, 50}, {2, 100}, {1, w - 150}});
        matchWidth(pnlNoData, grid);
        // The button sits 160 pixels left of the grid's right edge and keeps its vertical
        // position.
        if (scBtn)
            scBtn->move(w - 160, scBtn->y());
    }
    // Whether or not there are rows, the panel then takes the grid's full size, which overrides
    // the width set above.
    matchSize(pnlNoData, grid);
    showScrollBarWhenNeeded(grid);
}

void Tview::chagewgzxFrameFace(QTableView *grid, QWidget *pnlNoData)
{
    if (!grid || !grid->model())
        return;
    if (hasRows(grid)) {
        const QList<int> widths = wgzxColumnWidths(grid);
        // Each column gets the width at its own index in the list from wgzxColumnWidths.
        setColumns(grid, {{0, widths[0]}, {2, widths[2]}, {3, widths[3]}, {4, widths[4]}, {5, widths[5]},
                          {6, widths[6]}, {1, widths[1]}});
        matchWidth(pnlNoData, grid);
    }
    showScrollBarWhenNeeded(grid);
}

// The time ("yyyy-mm-dd hh:mm:ss") stays on one line in the grid's font: at
// least the usual 130 pixels, wider where the font needs it.
QList<int> Tview::wgzxColumnWidths(const QTableView *grid)
{
    const int cellMargins = 16;
    // Example: if the font measures the sample at 120 pixels, 120 + 16 = 136 exceeds 130, and on a
    // 1000-pixel grid the title then gets 1000 - 400 - 136 = 464.
    const int time = std::max(130, grid->fontMetrics().horizontalAdvance(QStringLiteral("0000-00-00 00:00:00"))
                                       + cellMargins);
    // The fixed widths 50, 80, 50, 100 and 120 add up to the 400 subtracted for the title, so all
    // seven columns fill the grid width.
    return {50, grid->width() - 400 - time, time, 80, 50, 100, 120};
}

void Tview::chageyhbjFrameFace(QTableView *grid, QWidget *pnlNoData)
{
    if (!grid || !grid->model())
        return;
    if (hasRows(grid)) {
        const int w = grid->width();
        setColumns(grid, {{0, 50}, {2, 100}, {1, w - 150}});
        matchWidth(pnlNoData, grid);
    }
    // As in chagewdscFrameFace, the panel ends at the grid's full size whether or not there are
    // rows.
    matchSize(pnlNoData, grid);
    showScrollBarWhenNeeded(grid);
}
