#include "ledgergrid.h"

#include "amounttext.h"
#include "clientdataset.h"
#include "editorcommit.h"
#include "gbkwidthvalidator.h"
#include "ledgergriddelegate.h"
#include "money.h"
#include "trimmedtext.h"

#include <QClipboard>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QHeaderView>

namespace {

constexpr int kTitleHeight = 66;
constexpr int kLineHeight = 28;
constexpr int kSummaryWidth = 210;
constexpr int kAccountWidth = 230;
constexpr int kDigitWidth = 16;

} // namespace

void LedgerGrid::storesLinesIn(const ClientDataSet &lines)
{
    const auto widthOf = [&lines](const char *name) {
        const int field = lines.findField(QLatin1String(name));
        return field < 0 ? 0 : lines.fields().at(field).size;
    };
    textWidths_[SummaryCol] = widthOf("FEXP");
    textWidths_[AccountCol] = widthOf("FACCTSUB");
}

LedgerGrid::LedgerGrid(QWidget *parent) : LedgerGrid(Layout(), parent) {}

LedgerGrid::LedgerGrid(const Layout &layout, QWidget *parent)
    : QTableWidget(layout.entryLines + 2, DebitCol + layout.amountColumns, parent), layout_(layout)
{
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    setShowGrid(false); // the delegate draws the ledger's own rules
    setItemDelegate(new LedgerGridDelegate(this));
    buildCells();
    connect(this, &QTableWidget::itemChanged, this, &LedgerGrid::onItemChanged);
    // A click on the title row or the total line is no click on a cell.
    connect(this, &QTableWidget::cellClicked, this, [this](int row, int col) {
        if (SelectCell(col, row))
            emit Click();
    });
}

void LedgerGrid::buildCells()
{
    setColumnWidth(SummaryCol, kSummaryWidth);
    setColumnWidth(AccountCol, kAccountWidth);
    for (int col = DebitCol; col < columnCount(); ++col)
        setColumnWidth(col, kDigitWidth * layout_.digitCells);
    setRowHeight(0, kTitleHeight);
    for (int row = 1; row < rowCount(); ++row)
        setRowHeight(row, kLineHeight);
    if (layout_.amountColumns > 1)
        setSpan(0, DebitCol, 1, layout_.amountColumns);

    const QStringList titles = {tr("摘要"), tr("科目"), tr("金额"), QString()};
    for (int row = 0; row < rowCount(); ++row) {
        for (int col = 0; col < columnCount(); ++col) {
            auto *item = new QTableWidgetItem(row == 0 ? titles[col] : isAmountCol(col) ? QStringLiteral("0") : QString());
            Qt::ItemFlags flags = Qt::NoItemFlags;
            if (isEntryRow(row)) {
                flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
                if (col != AccountCol) // accounts are chosen from the account list
                    flags |= Qt::ItemIsEditable;
            }
            item->setFlags(flags);
            setItem(row, col, item);
        }
    }
    item(TotalRow(), SummaryCol)->setText(tr("合计"));
}

QString LedgerGrid::cell(int col, int row) const
{
    const QTableWidgetItem *cellItem = item(row, col);
    return cellItem ? cellItem->text() : QString();
}

void LedgerGrid::setCell(int col, int row, const QString &text)
{
    QTableWidgetItem *cellItem = item(row, col);
    if (!cellItem)
        return;
    cellItem->setText(isAmountCol(col) && text.isEmpty() ? QStringLiteral("0") : text);
}

QRect LedgerGrid::CellRect(int col, int row) const
{
    const QRect inViewport = visualRect(model()->index(row, col));
    return inViewport.translated(viewport()->pos());
}

bool LedgerGrid::SelectCell(int col, int row) const
{
    return isEntryRow(row) && col >= 0 && col < columnCount();
}

QSize LedgerGrid::sizeHint() const
{
    int width = 2 * frameWidth();
    for (int col = 0; col < columnCount(); ++col)
        width += columnWidth(col);
    int height = 2 * frameWidth();
    for (int row = 0; row < rowCount(); ++row)
        height += rowHeight(row);
    return {width, height};
}

// The title row and the total line are never current: a move there, by
// mouse, keyboard or program, goes back to the cell that was current.
void LedgerGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    if (current.isValid() && !SelectCell(current.column(), current.row())) {
        const QModelIndex back = previous.isValid() && SelectCell(previous.column(), previous.row())
                                     ? previous
                                     : model()->index(1, current.column());
        selectionModel()->setCurrentIndex(back, QItemSelectionModel::ClearAndSelect);
        return;
    }
    QTableWidget::currentChanged(current, previous);
    if (current.isValid() && current != previous)
        emit Click();
}

void LedgerGrid::moveToNextCell(bool back)
{
    focusNextPrevChild(!back);
}

// Tab goes from cell to cell through the entry lines and then on to the next
// control of the form, never round again to the first line.
QModelIndex LedgerGrid::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex current = currentIndex();
    const int lastRow = rowCount() - 2;
    const int lastCol = columnCount() - 1;
    if (cursorAction == MoveNext && current.row() == lastRow && current.column() == lastCol)
        return {};
    if (cursorAction == MovePrevious && current.row() == 1 && current.column() == 0)
        return {};
    return QTableWidget::moveCursor(cursorAction, modifiers);
}

// Tabbed into, the grid starts at its first entry cell (its last when tabbed
// into backwards), so that what the learner types goes into a cell.
void LedgerGrid::focusInEvent(QFocusEvent *event)
{
    const QModelIndex current = currentIndex();
    const bool tabbed = event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
    if (tabbed && (!current.isValid() || !SelectCell(current.column(), current.row()))) {
        const bool back = event->reason() == Qt::BacktabFocusReason;
        setCurrentCell(back ? rowCount() - 2 : 1, back ? columnCount() - 1 : 0);
    }
    QTableWidget::focusInEvent(event);
}

void LedgerGrid::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Paste)) {
        pasteIntoCurrentCell();
        return;
    }
    if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier) {
        if (QTableWidgetItem *cellItem = editableCurrentCell())
            setCell(cellItem->column(), cellItem->row(), QString());
        return;
    }
    QTableWidget::keyPressEvent(event);
}

// The current cell when the learner may change it; accounts are chosen from
// the account list only.
QTableWidgetItem *LedgerGrid::editableCurrentCell() const
{
    QTableWidgetItem *cellItem = currentItem();
    return cellItem && (cellItem->flags() & Qt::ItemIsEditable) ? cellItem : nullptr;
}

void LedgerGrid::pasteIntoCurrentCell()
{
    QTableWidgetItem *cellItem = editableCurrentCell();
    QString text = QGuiApplication::clipboard()->text();
    // A cell copied from a spreadsheet comes with a line break after it.
    while (text.endsWith(QLatin1Char('\n')) || text.endsWith(QLatin1Char('\r')))
        text.chop(1);
    if (!cellItem || text.trimmed().isEmpty())
        return;
    if (!isAmountCol(cellItem->column()))
        text = trimmedtext::committed(text);
    const QString refusal = pasteRefusal(cellItem->column(), text);
    if (!refusal.isEmpty()) {
        editorcommit::showRefusal(this, refusal);
        return;
    }
    if (isAmountCol(cellItem->column()))
        text = amounttext::format(amounttext::read(text, amounttext::Rule::ledger(digitCells())).value);
    setCell(cellItem->column(), cellItem->row(), text);
}

QString LedgerGrid::pasteRefusal(int col, const QString &text) const
{
    if (text.contains(QLatin1Char('\t')) || text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r')))
        return tr("剪贴板中是多个单元格或多行的内容，一次只能粘贴一个单元格。");
    if (isAmountCol(col))
        return amounttext::read(text, amounttext::Rule::ledger(digitCells())).refusal;
    QString checked = text;
    int pos = 0;
    if (textWidth(col) > 0 && GbkWidthValidator(textWidth(col), nullptr).validate(checked, pos) == QValidator::Invalid)
        return tr("“%1”太长：%2一栏最多保存%3个字节（一个汉字占两个字节）。")
            .arg(text, cell(col, 0), QString::number(textWidth(col)));
    return {};
}

void LedgerGrid::onItemChanged(QTableWidgetItem *changed)
{
    if (!refreshing_ && isEntryRow(changed->row()) && isAmountCol(changed->column()))
        refreshTotals();
}

// Cells that do not hold a number count as nothing in the sums; the sums are
// kept in cents so that many lines add up exactly.
void LedgerGrid::refreshTotals()
{
    refreshing_ = true;
    for (int col = DebitCol; col < columnCount(); ++col) {
        money::Sum sum;
        for (int row = 1; row < TotalRow(); ++row) {
            bool ok = false;
            const double amount = amounttext::parse(cell(col, row), &ok);
            if (ok)
                sum.add(amount);
        }
        item(TotalRow(), col)->setText(amounttext::format(sum.amount()));
    }
    refreshing_ = false;
}
