#pragma once
#include "cellref.h"
#include "sheetmodel.h"

#include <QAbstractScrollArea>
#include <memory>

class QLineEdit;
class SheetPainter;

// A worksheet on screen: headings, cells with their fonts, colours, edges and
// merged areas, a selection, and typing into the active cell. The form decides
// where the active cell may go (activeCellChanging) and how cells are painted
// (the painter).
class SpreadSheetView : public QAbstractScrollArea
{
    Q_OBJECT
public:
    static constexpr int rowHeaderWidth = 40;
    static constexpr int columnHeaderHeight = 20;

    explicit SpreadSheetView(QWidget *parent = nullptr);
    ~SpreadSheetView() override;

    SheetModel &sheet() { return *sheet_; }
    const SheetModel &sheet() const { return *sheet_; }
    void setSheet(std::unique_ptr<SheetModel> sheet);
    void setPainter(std::unique_ptr<SheetPainter> painter);

    CellRange selection() const { return selection_; }
    int activeCol() const { return activeCol_; }
    int activeRow() const { return activeRow_; }
    // Moves the active cell (asking activeCellChanging first) and selects it alone.
    bool setActiveCell(int col, int row);
    void setSelection(const CellRange &range);

    int firstVisibleCol() const;
    int firstVisibleRow() const;
    // Where a cell is drawn, in viewport coordinates.
    QRect cellRect(int col, int row) const;
    QRect rangeRect(const CellRange &range) const;
    bool isSelected(int col, int row) const { return selection_.contains(col, row); }
    bool cellAt(QPoint position, int *col, int *row) const;
    // The cells that show in the viewport, partly shown ones included.
    CellRange visibleCells() const;

    // Sets a cell's text through the sheet and repaints; recognize as in
    // SheetModel::setCellText. False when cellTextChanging refused the text.
    bool setCellText(int col, int row, const QString &text, bool recognize);
    // Pastes text at the active cell: into the editor while typing, otherwise
    // through normal entry, a text of tab- and line-separated values across
    // the cells from the active one. A block that runs past where the active
    // cell may go is not pasted at all (pasteRefused).
    void pasteText(const QString &text);
    // Where Ctrl+End goes; without one, the last row and column holding text.
    void setEndCell(int col, int row);
    // Starts typing into the active cell, with the given text in the editor.
    void editActiveCell(const QString &text);
    bool isEditing() const;
    // Ends typing into the cell and puts the text in through normal entry.
    void commitEdit();
    QLineEdit *cellEditor() const { return editor_; }

signals:
    // Asked before the active cell moves; setting *allow to false keeps it.
    void activeCellChanging(int col, int row, bool *allow);
    // Asked before a cell's text changes; setting *allow to false keeps the old text.
    void cellTextChanging(int col, int row, const QString &text, bool *allow);
    void selectionChanged();
    void cellEdited(int col, int row);
    // A pasted block (its cells) reached a cell the active cell may not go to;
    // nothing of it was pasted.
    void pasteRefused(const CellRange &block);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool allowed(int col, int row);
    void extendSelectionTo(int col, int row);
    void moveBy(int dCol, int dRow, bool extend);
    static int tabDirection(QEvent *event);
    bool tabMove(bool forward);
    void cancelEdit();
    void scrollTo(int col, int row);
    void moveToEnd();

    std::unique_ptr<SheetModel> sheet_;
    std::unique_ptr<SheetPainter> painter_;
    QLineEdit *editor_ = nullptr;
    CellRange selection_;
    int activeCol_ = 0;
    int activeRow_ = 0;
    int anchorCol_ = 0;
    int anchorRow_ = 0;
    int extentCol_ = 0;
    int extentRow_ = 0;
    int endCol_ = -1;
    int endRow_ = -1;
};
