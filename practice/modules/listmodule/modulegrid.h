#pragma once
#include <QTableView>
#include <functional>

// The grid of a module page: read-only, one whole row selected, no title row
// and no row headers (the page draws its headings as labels above it), rows
// two text lines high in alternating colours, the current row in the module
// colour. Its model is usually a TQueryTableModel.
class TModuleGrid : public QTableView
{
    Q_OBJECT
public:
    explicit TModuleGrid(QWidget *parent = nullptr);

    // The current row; 0 when there is none.
    int currentRow() const;
    // Makes the row current (its title column) when the model has it.
    void setCurrentRow(int row);

    // Runs a practice started from the current row. When `practise` returns 8
    // (the practice window's "list again"), `relist` lists the page again and
    // the grid returns to that row if it still exists. Returns the result.
    int practiseKeepingRow(const std::function<int()> &practise, const std::function<void()> &relist);

protected:
    // The grid never scrolls sideways: its headings are labels fixed above it.
    void updateGeometries() override;
};
