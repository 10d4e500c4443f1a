#pragma once
#include "wizardchrome.h"

#include <QByteArray>
#include <QDialog>

class ClientDataSet;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTableView;
class TDM;
class TEditWageTypeForm;
class WizardPages;

// The wage-sheet wizard "工资表", seven pages: the sheet's name and date, the
// items paid on the sheet (moved from the optional items), the calculation
// formulas and pages of settings that are only shown. Items moved and formula
// rows reach the datasets at once; 取消 puts back the items as they were when
// the wizard opened and drops the formula rows not saved with 保存公式. The
// name and date wait for 完成 and are stored by the caller (storeSheet).
// A formula is text joined from item names and operators; nothing reads it
// as arithmetic.
class TEditWageSheetForm : public QDialog, public WizardChrome
{
    Q_OBJECT

public:
    enum Page { NamePage, HistoryPage, ItemPage, ClearedPage, StaffPage, FormulaPage, ServicePage, PageCount };

    TEditWageSheetForm(TDM *DM, QWidget *parent);

    // The one wizard of the run, shared by the sheet directory and the wage
    // input's formula button; made on first use.
    static TEditWageSheetForm *instance(TDM *DM, QWidget *owner);

    // Where the wizard opens: the whole wizard from the name page, or the
    // formula page alone with only 完成 and 取消 (取消 where 下一步 stood).
    void openAtNamePage();
    void openFormulaPageOnly();
    // After 完成: the name and date edits into the current sheet row (an empty
    // date clears the field). A date that is no date is refused and the row
    // is left as it was. Returns whether the row was stored.
    bool storeSheet();
    void done(int result) override;

    // Item page.
    void RzBitBtn4Click(); // 新增 optional item
    void RzBitBtn7Click(); // 修改 optional item
    void RzBitBtn8Click(); // the arrow: current optional item into the sheet
    // Formula page.
    void ListBox1DblClick();
    void RzButton1Click(const QString &caption); // + - * /
    void RzButton15Click();                      // 新增公式
    void RzButton17Click();                      // 保存公式

    QStackedWidget *RzPageControl1 = nullptr;

    QLineEdit *edtWageSheetName = nullptr;
    QLineEdit *edtWageSheetDate = nullptr;

    QTableView *optionalGrid = nullptr;
    QTableView *sheetItemGrid = nullptr;
    QPushButton *RzBitBtn4 = nullptr;
    QPushButton *RzBitBtn7 = nullptr;
    QPushButton *RzBitBtn8 = nullptr;

    QPushButton *btnClearSelection = nullptr; // 取消选择

    QTableView *formulaGrid = nullptr;
    QListWidget *ListBox1 = nullptr;
    QList<QPushButton *> operatorButtons; // + - * /
    QList<QPushButton *> inertFormulaButtons;
    QPushButton *RzButton15 = nullptr;
    QPushButton *RzButton17 = nullptr;

    QRadioButton *serviceByYear = nullptr;
    QPlainTextEdit *serviceFormula = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool takeSheetDate();
    QWidget *namePage();
    QWidget *historyPage();
    QWidget *itemPage();
    QWidget *clearedPage();
    QWidget *staffPage();
    QWidget *formulaPage();
    QWidget *formulaButtons();
    QWidget *servicePage();
    QTableView *wageTypeGrid(ClientDataSet *dataSet);
    void showNavigation(bool shown);
    void FormShow();
    void appendToFormula(const QString &text);
    static bool isEmptyFormula(ClientDataSet &formulas);
    void dropEmptyFormulaRows();
    int showItemDialog();
    void keepRowsForCancel();
    void putBackRowsOnCancel();

    TDM *DM_;
    WizardPages *navigation_ = nullptr;
    TEditWageTypeForm *itemDialog_ = nullptr;
    // The sheet's items, the optional items and the formulas as they were
    // when the wizard opened (the formulas as of the last 保存公式).
    QByteArray itemsBefore_;
    QByteArray optionalBefore_;
    QByteArray formulasBefore_;
};
