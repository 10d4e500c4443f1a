#pragma once
#include <QTableWidget>

// The voucher's ledger grid: a title row ("摘要", "科目", "金额" over "借方"
// and "贷方" with the place names of the digit cells), nine entry lines and a
// total line. Each amount is drawn in DigitalNumber digit cells as a paper
// ledger does. Cells are addressed like the system's grids: column first,
// then row. Amount cells always hold the decimal text of their amount, "0"
// when the line has none; the total line holds the column sums and can never
// become the current cell.
class LedgerGrid : public QTableWidget
{
    Q_OBJECT

public:
    static constexpr int SummaryCol = 0;
    static constexpr int AccountCol = 1;
    static constexpr int DebitCol = 2;
    static constexpr int CreditCol = 3;
    static constexpr int DigitalNumber = 14;

    explicit LedgerGrid(QWidget *parent = nullptr);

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

    static bool isAmountCol(int col) { return col == DebitCol || col == CreditCol; }
    bool isEntryRow(int row) const { return row >= 1 && row <= rowCount() - 2; }

    // Whether a cell may become the current cell: only cells of entry lines.
    bool SelectCell(int col, int row) const;

    QSize sizeHint() const override;

signals:
    // The current cell was clicked or moved to another cell.
    void Click();

protected:
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;

private:
    void buildCells();
    void refreshTotals();
    void onItemChanged(QTableWidgetItem *item);

    bool refreshing_ = false;
};
