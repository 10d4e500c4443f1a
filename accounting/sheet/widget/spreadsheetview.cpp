/*
 * A scrolling sheet widget that maps pixels to cells and back, and keeps an active cell, an anchor
 * and an extent from which the rectangular selection is built; painting is handed to a replaceable
 * painter object. Every move of the active cell, whether by mouse, arrow, Enter, Tab or paste,
 * goes through allowed(), where a listener of activeCellChanging can refuse it, and text from
 * editing or pasting passes cellTextChanging before reaching the model. One line editor laid over
 * the active cell does the typing and is committed before the selection moves, so a typed value
 * lands in the cell it was started in.
 */
#include "spreadsheetview.h"

#include "sheetpainter.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

SpreadSheetView::SpreadSheetView(QWidget *parent)
    : QAbstractScrollArea(parent), sheet_(std::make_unique<SheetModel>()), painter_(std::make_unique<SheetPainter>())
{
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setMouseTracking(false);
    // A scroll value is the index of the first visible column or row, not a pixel offset, so the
    // ranges run over indices.
    horizontalScrollBar()->setRange(0, sheetColumnCount - 1);
    verticalScrollBar()->setRange(0, sheetRowCount - 1);
    // A child of the viewport, so cellRect gives its geometry directly; the event filter routes
    // its keys and its focus loss through eventFilter.
    editor_ = new QLineEdit(viewport());
    editor_->setObjectName(QStringLiteral("cellEditor"));
    editor_->setFrame(false);
    editor_->hide();
    editor_->installEventFilter(this);
    // Chinese typed through an input method starts the cell editor as a key does.
    setAttribute(Qt::WA_InputMethodEnabled);
}

SpreadSheetView::~SpreadSheetView() = default;

void SpreadSheetView::setSheet(std::unique_ptr<SheetModel> sheet)
{
    // Without this an open editor would later be committed into the new sheet at the old active
    // cell.
    cancelEdit();
    sheet_ = std::move(sheet);
    viewport()->update();
}

void SpreadSheetView::setPainter(std::unique_ptr<SheetPainter> painter)
{
    painter_ = std::move(painter);
    viewport()->update();
}

int SpreadSheetView::firstVisibleCol() const
{
    return horizontalScrollBar()->value();
}

int SpreadSheetView::firstVisibleRow() const
{
    return verticalScrollBar()->value();
}

QRect SpreadSheetView::cellRect(int col, int row) const
{
    // Pixel offset of the column from the first visible one, past the header. Example: columns 64
    // wide, first visible 2, col 4: x = rowHeaderWidth + 256 - 128. Columns left of the first
    // visible get an x left of the headers.
    const int x = rowHeaderWidth + sheet_->columnLeft(col) - sheet_->columnLeft(firstVisibleCol());
    const int y = columnHeaderHeight + sheet_->rowTop(row) - sheet_->rowTop(firstVisibleRow());
    return QRect(x, y, sheet_->columnWidth(col), sheet_->rowHeight(row));
}

QRect SpreadSheetView::rangeRect(const CellRange &range) const
{
    return cellRect(range.left, range.top).united(cellRect(range.right, range.bottom));
}

bool SpreadSheetView::cellAt(QPoint position, int *col, int *row) const
{
    // Points on the headers hit no cell, and col and row are left untouched.
    if (position.x() < rowHeaderWidth || position.y() < columnHeaderHeight)
        return false;
    *col = sheet_->columnAtOffset(sheet_->columnLeft(firstVisibleCol()) + position.x() - rowHeaderWidth);
    *row = sheet_->rowAtOffset(sheet_->rowTop(firstVisibleRow()) + position.y() - columnHeaderHeight);
    return true;
}

CellRange SpreadSheetView::visibleCells() const
{
    int col = 0;
    int row = 0;
    // The viewport's bottom-right pixel, kept inside the cell area, names the last visible cell;
    // the max below keeps the range from ending before it starts.
    cellAt(QPoint(std::max(rowHeaderWidth, viewport()->width() - 1), std::max(columnHeaderHeight, viewport()->height() - 1)),
           &col, &row);
    return {firstVisibleCol(), firstVisibleRow(), std::max(col, firstVisibleCol()), std::max(row, firstVisibleRow())};
}

bool SpreadSheetView::allowed(int col, int row)
{
    // Cells off the sheet are refused before any listener is asked; with no listener connected,
    // allow stays true.
    if (col < 0 || col >= sheetColumnCount || row < 0 || row >= sheetRowCount)
        return false;
    bool allow = true;
    emit activeCellChanging(col, row, &allow);
    return allow;
}

bool SpreadSheetView::setActiveCell(int col, int row)
{
    if (!allowed(col, row))
        return false;
    // Commit first, while activeCol_ and activeRow_ still name the cell being edited.
    commitEdit();
    // A cell under a merged area selects the whole area, led by its first cell.
    const CellRange *merged = sheet_->mergedAreaAt(col, row);
    selection_ = merged ? *merged : CellRange::single(col, row);
    activeCol_ = anchorCol_ = selection_.left;
    activeRow_ = anchorRow_ = selection_.top;
    extentCol_ = selection_.right;
    extentRow_ = selection_.bottom;
    // Scrolls to the clicked cell, not to the merged area's first cell.
    scrollTo(col, row);
    viewport()->update();
    emit selectionChanged();
    return true;
}

void SpreadSheetView::setSelection(const CellRange &range)
{
    commitEdit();
    selection_ = range;
    activeCol_ = anchorCol_ = range.left;
    activeRow_ = anchorRow_ = range.top;
    extentCol_ = range.right;
    extentRow_ = range.bottom;
    viewport()->update();
    emit selectionChanged();
}

// A drag or a shifted move stretches the selection from its anchor, but only
// over cells the active cell could go to.
void SpreadSheetView::extendSelectionTo(int col, int row)
{
    // The same extent again, as on each mouse move inside one cell, costs no repaint or signal.
    if (!allowed(col, row) || (col == extentCol_ && row == extentRow_))
        return;
    extentCol_ = col;
    extentRow_ = row;
    // Example: anchor (2,3), extent moved to (0,5) gives left 0, top 3, right 2, bottom 5.
    selection_ = {std::min(anchorCol_, col), std::min(anchorRow_, row), std::max(anchorCol_, col),
                  std::max(anchorRow_, row)};
    scrollTo(col, row);
    viewport()->update();
    emit selectionChanged();
}

void SpreadSheetView::moveBy(int dCol, int dRow, bool extend)
{
    // Hidden columns and rows are stepped over: the learner never lands in a cell not shown.
    const auto shownColumn = [this, dCol](int col) {
        // Steps on in the move's direction until a shown column or the sheet's edge; an index past
        // the edge is then refused by allowed(), so no move happens.
        while (dCol != 0 && col >= 0 && col < sheetColumnCount && sheet_->columnHidden(col))
            col += dCol;
        return col;
    };
    const auto shownRow = [this, dRow](int row) {
        while (dRow != 0 && row >= 0 && row < sheetRowCount && sheet_->rowHidden(row))
            row += dRow;
        return row;
    };
    if (extend) {
        extendSelectionTo(shownColumn(extentCol_ + dCol), shownRow(extentRow_ + dRow));
        return;
    }
    // Moving steps off the whole selection (a merged area is one cell).
    const int col = dCol > 0 ? selection_.right + 1 : dCol < 0 ? selection_.left - 1 : activeCol_;
    const int row = dRow > 0 ? selection_.bottom + 1 : dRow < 0 ? selection_.top - 1 : activeRow_;
    setActiveCell(shownColumn(col), shownRow(row));
}

// Scrolls as little as needed to show the cell: the first visible column or
// row is found by walking back from the cell over the viewport's width or height.
void SpreadSheetView::scrollTo(int col, int row)
{
    if (col < firstVisibleCol()) {
        horizontalScrollBar()->setValue(col);
    } else {
        int first = col;
        // Adds the widths of the columns left of the target until the sum passes the viewport.
        // Example: header 40, widths 100, viewport 400, target 7, first visible 0: 140, 240, 340,
        // then 440 stops at first = 5, showing 5 to 7. A target already in view walks down to the
        // first visible column, so nothing scrolls.
        for (int x = rowHeaderWidth + sheet_->columnWidth(col); first > firstVisibleCol(); --first) {
            x += sheet_->columnWidth(first - 1);
            if (x > viewport()->width())
                break;
        }
        horizontalScrollBar()->setValue(std::max(first, firstVisibleCol()));
    }
    if (row < firstVisibleRow()) {
        verticalScrollBar()->setValue(row);
    } else {
        int first = row;
        for (int y = columnHeaderHeight + sheet_->rowHeight(row); first > firstVisibleRow(); --first) {
            y += sheet_->rowHeight(first - 1);
            if (y > viewport()->height())
                break;
        }
        verticalScrollBar()->setValue(std::max(first, firstVisibleRow()));
    }
}

bool SpreadSheetView::setCellText(int col, int row, const QString &text, bool recognize)
{
    bool allow = true;
    emit cellTextChanging(col, row, text, &allow);
    if (!allow)
        return false;
    sheet_->setCellText(col, row, text, recognize);
    viewport()->update();
    return true;
}

void SpreadSheetView::pasteText(const QString &text)
{
    // While editing, a paste goes into the editor's text, not into cells.
    if (isEditing()) {
        editor_->insert(text);
        return;
    }
    // Carriage returns are dropped so CRLF and LF text split alike; tabs separate the values of a
    // row.
    QStringList lines = QString(text).remove(QLatin1Char('\r')).split(QLatin1Char('\n'));
    // Example: "a\tb\n" splits into "a\tb" and "", and the empty one is dropped.
    if (lines.size() > 1 && lines.back().isEmpty())
        lines.removeLast(); // the line end after the last row copied
    QList<QStringList> rows;
    qsizetype width = 1;
    for (const QString &line : std::as_const(lines)) {
        rows << line.split(QLatin1Char('\t'));
        width = std::max(width, rows.back().size());
    }
    // Every cell the block covers must be one the active cell may go to:
    // dropping what lies beyond would lose part of the block without a word.
    const CellRange block{activeCol_, activeRow_, int(std::min<qsizetype>(activeCol_ + width - 1, sheetColumnCount - 1)),
                          int(std::min<qsizetype>(activeRow_ + rows.size() - 1, sheetRowCount - 1))};
    for (qsizetype r = 0; r < rows.size(); ++r)
        for (qsizetype c = 0; c < rows[r].size(); ++c) {
            const int col = activeCol_ + int(c);
            const int row = activeRow_ + int(r);
            // The active cell is not asked again; cells past the sheet's edge fail the range check
            // in allowed(), so a block running off the sheet is refused whole.
            if ((col != activeCol_ || row != activeRow_) && !allowed(col, row)) {
                emit pasteRefused(block);
                return;
            }
        }
    // A refused value stops the paste: the rest is not pasted either.
    const auto pasteLine = [this](int row, const QStringList &values) {
        for (qsizetype c = 0; c < values.size(); ++c)
            if (!setCellText(activeCol_ + int(c), row, values[c], true))
                return false;
        return true;
    };
    for (qsizetype r = 0; r < rows.size(); ++r)
        if (!pasteLine(activeRow_ + int(r), rows[r]))
            break;
    // One signal for the active cell stands for the whole paste, even one stopped early.
    emit cellEdited(activeCol_, activeRow_);
}

void SpreadSheetView::setEndCell(int col, int row)
{
    // A negative col or row makes moveToEnd search the sheet instead.
    endCol_ = col;
    endRow_ = row;
}

void SpreadSheetView::moveToEnd()
{
    int col = endCol_;
    int row = endRow_;
    if (col < 0 || row < 0) {
        col = 0;
        row = 0;
        // The largest column and the largest row holding text are taken apart, so the result can
        // be an empty cell. Example: text at (5,1) and (2,9) gives (5,9).
        sheet_->visitCells([&](int c, int r, const SheetCell &cell) {
            if (!cell.text.isEmpty()) {
                col = std::max(col, c);
                row = std::max(row, r);
            }
        });
    }
    setActiveCell(col, row);
}

void SpreadSheetView::editActiveCell(const QString &text)
{
    // The one-pixel inset leaves the cell's left and top grid lines showing.
    editor_->setGeometry(cellRect(activeCol_, activeRow_).adjusted(1, 1, 0, 0));
    editor_->setText(text);
    editor_->show();
    editor_->setFocus();
}

bool SpreadSheetView::isEditing() const
{
    // Editing is the editor's visibility; there is no separate flag.
    return editor_->isVisible();
}

// A text the sheet refuses (cellTextChanging) is dropped; the cell keeps
// what it held, and whoever refused it says why.
void SpreadSheetView::commitEdit()
{
    if (!isEditing())
        return;
    // Hidden before the text is stored, so the FocusOut this hiding can cause finds isEditing()
    // false and does not commit a second time.
    editor_->hide();
    if (setCellText(activeCol_, activeRow_, editor_->text(), true))
        emit cellEdited(activeCol_, activeRow_);
    // Focus returns to the view so keys reach keyPressEvent again.
    setFocus();
}

void SpreadSheetView::cancelEdit()
{
    if (editor_ && isEditing()) {
        editor_->hide();
        setFocus();
    }
}

void SpreadSheetView::paintEvent(QPaintEvent *)
{
    QPainter painter(viewport());
    // The view passes itself so the painter reads its geometry, sheet and selection.
    painter_->paint(painter, *this);
}

void SpreadSheetView::mousePressEvent(QMouseEvent *event)
{
    int col = 0;
    int row = 0;
    // Presses with other buttons or on the headers are ignored.
    if (event->button() != Qt::LeftButton || !cellAt(event->position().toPoint(), &col, &row))
        return;
    setFocus();
    if (event->modifiers() & Qt::ShiftModifier)
        extendSelectionTo(col, row);
    else
        setActiveCell(col, row);
}

void SpreadSheetView::mouseMoveEvent(QMouseEvent *event)
{
    int col = 0;
    int row = 0;
    if ((event->buttons() & Qt::LeftButton) && cellAt(event->position().toPoint(), &col, &row))
        extendSelectionTo(col, row);
}

void SpreadSheetView::mouseDoubleClickEvent(QMouseEvent *event)
{
    int col = 0;
    int row = 0;
    // Only the active cell opens, which the double click's first press has just made it.
    if (cellAt(event->position().toPoint(), &col, &row) && col == activeCol_ && row == activeRow_)
        editActiveCell(sheet_->text(col, row));
}

void SpreadSheetView::keyPressEvent(QKeyEvent *event)
{
    const bool extend = event->modifiers() & Qt::ShiftModifier;
    switch (event->key()) {
    case Qt::Key_Left:
        return moveBy(-1, 0, extend);
    case Qt::Key_Right:
        return moveBy(1, 0, extend);
    case Qt::Key_Up:
        return moveBy(0, -1, extend);
    case Qt::Key_Down:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Return and Enter move down but never extend; only Shift+Down does.
        return moveBy(0, 1, extend && event->key() == Qt::Key_Down);
    case Qt::Key_F2:
        return editActiveCell(sheet_->text(activeCol_, activeRow_));
    case Qt::Key_End:
        if (event->modifiers() & Qt::ControlModifier)
            return moveToEnd();
        break;
    case Qt::Key_Delete:
        // Already empty cells are skipped; the text goes straight to the model, so
        // cellTextChanging is not emitted here.
        for (int col = selection_.left; col <= selection_.right; ++col)
            for (int row = selection_.top; row <= selection_.bottom; ++row)
                if (!sheet_->text(col, row).isEmpty())
                    sheet_->setCellText(col, row, QString(), false);
        viewport()->update();
        emit cellEdited(activeCol_, activeRow_);
        return;
    }
    // Checked after the switch, so the keys handled above never reach it.
    if (event->matches(QKeySequence::Paste))
        return pasteText(QGuiApplication::clipboard()->text());
    const QString typed = event->text();
    // A printable key without Ctrl becomes the editor's first text.
    if (!typed.isEmpty() && typed[0].isPrint() && !(event->modifiers() & Qt::ControlModifier)) {
        editActiveCell(typed);
        return;
    }
    QAbstractScrollArea::keyPressEvent(event);
}

// Tab and Shift+Tab move the active cell right and left, as in any
// spreadsheet. Where it can go no further the focus moves on to the next
// control, so Tab never traps the learner in the sheet.
bool SpreadSheetView::event(QEvent *event)
{
    // Tab is taken here because QWidget::event turns Tab into focus movement before keyPressEvent
    // sees it; when tabMove is refused, the base moves the focus on.
    if (const int forward = tabDirection(event); forward != 0 && tabMove(forward > 0))
        return true;
    return QAbstractScrollArea::event(event);
}

// 1 for Tab, -1 for Shift+Tab, 0 for any other event.
int SpreadSheetView::tabDirection(QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return 0;
    const auto *key = static_cast<QKeyEvent *>(event);
    // Ctrl and Alt with Tab are left to the base, as it too ignores them for focus movement.
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return 0;
    return key->key() == Qt::Key_Tab ? 1 : key->key() == Qt::Key_Backtab ? -1 : 0;
}

bool SpreadSheetView::tabMove(bool forward)
{
    const int step = forward ? 1 : -1;
    // Like moveBy, steps off the whole selection; the row stays that of the active cell.
    int col = forward ? selection_.right + 1 : selection_.left - 1;
    while (col >= 0 && col < sheetColumnCount && sheet_->columnHidden(col))
        col += step;
    // Before column 0 or past the last column, allowed() refuses and false is returned.
    return setActiveCell(col, activeRow_);
}

// In the cell editor Enter and Tab put the text in and move down or across,
// Escape drops it, and leaving the editor puts the text in.
bool SpreadSheetView::eventFilter(QObject *watched, QEvent *event)
{
    // Handled keys return true so the line edit never sees them.
    if (watched == editor_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            commitEdit();
            moveBy(0, 1, false);
            return true;
        }
        if (const int forward = tabDirection(event)) {
            commitEdit();
            // At the sheet's edge the text is still committed and the active cell stays.
            tabMove(forward > 0);
            return true;
        }
        if (key == Qt::Key_Escape) {
            cancelEdit();
            return true;
        }
    }
    // Commit and cancel hide the editor first, so their own focus loss finds isEditing() false
    // here.
    if (watched == editor_ && event->type() == QEvent::FocusOut && isEditing())
        commitEdit();
    return QAbstractScrollArea::eventFilter(watched, event);
}

void SpreadSheetView::inputMethodEvent(QInputMethodEvent *event)
{
    // Only committed input-method text starts the editor; while editing, the editor takes input
    // itself.
    if (!event->commitString().isEmpty() && !isEditing())
        editActiveCell(event->commitString());
    event->accept();
}

void SpreadSheetView::scrollContentsBy(int, int)
{
    // The editor follows its cell as the sheet scrolls, since cellRect reads the new scroll
    // values.
    if (isEditing())
        editor_->setGeometry(cellRect(activeCol_, activeRow_).adjusted(1, 1, 0, 0));
    viewport()->update();
}
