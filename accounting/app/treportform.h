#pragma once
#include "cellref.h"
#include "tstylevalue.h"

#include <QDialog>
#include <QPoint>

class QAction;
class QComboBox;
class QFontComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class QStatusBar;
class QTimer;
class QToolBar;
class QToolButton;
class SpreadSheetView;
class TDM;
class TMyPainter;
class TfrmExpressionInput;

// The financial statement form (财务报表): the learner opens the question's
// statement file, fills in and formats the cells of its answer area, and the
// form writes a description of the filled cells into SheetContentCDS, where
// the question's answer script reads it.
class TReportForm : public QDialog
{
    Q_OBJECT
public:
    explicit TReportForm(TDM *DM, QWidget *parent = nullptr);
    ~TReportForm() override;

    void setExpressionInput(TfrmExpressionInput *form) { frmExpressionInput_ = form; }
    QPoint setpoint() const { return setpoint_; }

    // Opens a statement file. A file that cannot be opened leaves the sheet
    // and the answer area as they were, says why, and gives false.
    bool loadsrp(const QString &fileName);
    // Writes the description of the answer area's filled cells into SheetContentCDS.
    void SaveSheet();
    void SetCellsStyle(TStyleValueSet AValuesSet, int AAlign, int AFontSize, const QString &AFontName, int AColor,
                       TFontStyles AStyles);
    void SetStates();
    QString GetCellText(const CellRange &SelectionRect, bool R1C1) const;

    void FormShow();
    void FormClose();
    void tbsOpenClick();
    void tbsSaveClick();
    void tbAlignClick(int align);
    void tbFontStyleClick(TStyleValue value, TFontStyle style, bool pressed);
    void cbxSizeChange();
    void RzFontComboBox1Change();
    void RzImageComboBox1Change();
    void tbMergeClick();
    void tgSplitClick();
    void tbBorderStyleClick();
    void N11Click(int preset);
    void Edit1Change();
    void Edit1Exit();
    void Edit1KeyPress();
    void RzBitBtn1Click();
    void cxSpreadSheet1ActiveCellChanging(int col, int row, bool *allow);
    void cxSpreadSheet1SetSelection();
    // Pasting into the selected cell (Ctrl+V in the sheet does the same).
    void tbsPasteClick();
    // A text that would make the answer area's description longer than the
    // answer field holds is refused, aloud, and the cell keeps what it held.
    void cxSpreadSheet1CellTextChanging(int col, int row, const QString &text, bool *allow);
    // A pasted block that runs past the answer area is refused aloud.
    void cxSpreadSheet1PasteRefused(const CellRange &block);

    // Components, named like the system's.
    QMenuBar *MainMenu1 = nullptr;
    QAction *mnuOpen = nullptr;
    QAction *mnuPaste = nullptr;
    QToolBar *Formatting = nullptr;
    QToolBar *Standard = nullptr;
    QFontComboBox *RzFontComboBox1 = nullptr;
    QComboBox *RzImageComboBox1 = nullptr;
    QComboBox *cbxSize = nullptr;
    QToolButton *tbLeftAlign = nullptr;
    QToolButton *tbCenterAlign = nullptr;
    QToolButton *tbRightAlign = nullptr;
    QToolButton *tbBold = nullptr;
    QToolButton *tbItalic = nullptr;
    QToolButton *tbUnderline = nullptr;
    QToolButton *tbStrikeOut = nullptr;
    QToolButton *tbMerge = nullptr;
    QToolButton *tgSplit = nullptr;
    QToolButton *tbBorderStyle = nullptr;
    QMenu *pmBorders = nullptr;
    QList<QToolButton *> borderItems;
    QToolButton *tbsNew = nullptr;
    QToolButton *tbsOpen = nullptr;
    QToolButton *tbsSave = nullptr;
    QToolButton *tbsCut = nullptr;
    QToolButton *tbsCopy = nullptr;
    QToolButton *tbsPaste = nullptr;
    QLabel *pnCellsRect = nullptr;
    QLineEdit *Edit1 = nullptr;
    QPushButton *RzBitBtn1 = nullptr;
    SpreadSheetView *cxSpreadSheet1 = nullptr;
    QStatusBar *StatusBar1 = nullptr;
    QLabel *KeyStatePane = nullptr;
    QLabel *ClockPane = nullptr;
    QTimer *ClockTimer = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void buildForm();
    void buildMenu();
    void buildFormattingBar();
    void buildStandardBar();
    void buildBorderMenu();
    void buildFormulaRow();
    void buildStatusBar();
    void connectHandlers();
    void applyPainterPoint();
    void commitTyping();
    void recordFileName(const QString &dataSetName, const QString &itemName, const QString &fileName,
                        const QString &packetFile);
    void showSheetError(const QString &message);
    void updatePasteState();
    int contentWidth() const;

    TDM *DM_;
    TfrmExpressionInput *frmExpressionInput_ = nullptr;
    TMyPainter *painter_ = nullptr; // owned by the sheet view
    QPoint setpoint_;
    bool FIsUpdate = false;
    // The answer area's description when the statement was opened (or the
    // form shown): opening another one asks first when it has changed since.
    QString openedDescription_;
    bool typingInFormulaRow_ = false; // Edit1Change: the check speaks when the row is left
};
