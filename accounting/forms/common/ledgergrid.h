#pragma once
#include <QHash>
#include <QTableWidget>

class ClientDataSet;

// A ledger grid: a title row ("摘要", "科目", "金额" with the place names of
// the digit cells, over "借方" and "贷方" when there are two amount columns),
// the entry lines and a total line. Each amount is drawn in digit cells as a
// paper ledger does. The default layout is the voucher's: two amount columns,
// nine entry lines, 14 digit cells; bills use one amount column (see
// TOneAmountLedgerGrid). Cells are addressed like the system's grids: column first,
// then row. Amount cells always hold the decimal text of their amount, "0"
// when the line has none; the total line holds the column sums and can never
// become the current cell. With no editor open, Ctrl+V puts the clipboard's
// text into the current cell by the rules typing follows (what they refuse
// is refused aloud and the cell keeps its value), and Delete empties it.
class LedgerGrid : public QTableWidget
{
    Q_OBJECT

public:
    static constexpr int SummaryCol = 0;
    static constexpr int AccountCol = 1;
    static constexpr int DebitCol = 2;
    static constexpr int CreditCol = 3;
    static constexpr int DigitalNumber = 14;

    struct Layout {
        int amountColumns = 2; // 1: one amount column "金额"; 2: debit and credit
        int entryLines = 9;
        int digitCells = DigitalNumber;
    };

    explicit LedgerGrid(QWidget *parent = nullptr);
    LedgerGrid(const Layout &layout, QWidget *parent);

    const Layout &layout() const { return layout_; }
    int digitCells() const { return layout_.digitCells; }

    int ColCount() const { return columnCount(); }
    int RowCount() const { return rowCount(); }
    int TotalRow() const { return rowCount() - 1; }
    // The current cell.
    int Col() const { return currentColumn(); }
    int Row() const { return currentRow(); }

    QString cell(int col, int row) const;
    // An empty amount becomes "0"; any other text is kept as given.
    void setCell(int col, int row, const QString &text);
    // The cell's rectangle in the grid's own coordinates.
    QRect CellRect(int col, int row) const;

    bool isAmountCol(int col) const { return col >= DebitCol && col < DebitCol + layout_.amountColumns; }
    // The lines are stored in rows of `lines`, summary in FEXP and account in
    // FACCTSUB: those cells then take no more than the fields' widths.
    void storesLinesIn(const ClientDataSet &lines);
    // The width in system code page bytes a text column's cells take; 0: no limit.
    int textWidth(int col) const { return textWidths_.value(col); }
    bool isEntryRow(int row) const { return row >= 1 && row <= rowCount() - 2; }

    // Whether a cell may become the current cell: only cells of entry lines.
    bool SelectCell(int col, int row) const;

    QSize sizeHint() const override;

    // Moves to the next cell (the previous one when back) as Tab does; past
    // the last entry cell (before the first) the focus leaves the grid.
    void moveToNextCell(bool back);

signals:
    // The current cell was clicked or moved to another cell.
    void Click();

protected:
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void focusInEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    // Typing never searches the cells: it would move the current cell.
    void keyboardSearch(const QString &) override {}

private:
    void buildCells();
    void refreshTotals();
    void onItemChanged(QTableWidgetItem *item);
    QTableWidgetItem *editableCurrentCell() const;
    void pasteIntoCurrentCell();
    QString pasteRefusal(int col, const QString &text) const;

    Layout layout_;
    QHash<int, int> textWidths_;
    bool refreshing_ = false;
};
