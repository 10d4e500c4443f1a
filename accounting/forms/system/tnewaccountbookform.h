#pragma once
#include "wizardchrome.h"

#include <QDialog>

class QCheckBox;
class QDateEdit;
class QLineEdit;
class QListWidget;
class QSpinBox;
class QStackedWidget;
class QTreeWidget;
class TDM;
class WizardPages;

// The five-step wizard "新建帐套": name, accounting standard, the chart of
// accounts to preset, the home currency and the accounting periods. 完成
// with a new name returns 1; the main window then stores the set
// (SaveAccountBook) and opens it. The wizard keeps its page and inputs
// between showings. The button row is the one the page wizards share.
class TNewAccountBookForm : public QDialog, public WizardChrome
{
    Q_OBJECT
public:
    explicit TNewAccountBookForm(TDM *DM, QWidget *parent = nullptr);

    void FormShow();
    void seAccountingYearChange(int year);
    void btnFinishClick();
    void reject() override;
    // Appends the set to SOBCDS, writes SOBCDS.cds into the program folder
    // (a failure is shown and the set stays in memory) and lists its name in
    // AccountingCDS.
    void SaveAccountBook();

    QStackedWidget *RzPageControl1 = nullptr;
    QLineEdit *edtSOBName = nullptr;
    QListWidget *lstAccountingStandard = nullptr;
    QCheckBox *chkPreset = nullptr;
    QTreeWidget *RzTreeView1 = nullptr;
    QLineEdit *edtStandardCoinCode = nullptr;
    QLineEdit *edtStandardCoin = nullptr;
    QSpinBox *seAccountingYear = nullptr;
    QLineEdit *edtBegingDate = nullptr;
    QLineEdit *edtEndDate = nullptr;
    QDateEdit *dtpStartDate = nullptr;
    QTreeWidget *ListView1 = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *page(const QString &title, const QString &hint, QLayout *content);
    QWidget *buildNamePage();
    QWidget *buildStandardPage();
    QWidget *buildChartPage();
    QWidget *buildCurrencyPage();
    QWidget *buildPeriodPage();
    void buildChartTree();
    void fillPeriods(int year);
    // False, with the reason shown, when the name is already a set's name.
    bool nameIsNew();
    void pageShown(int index);

    TDM *DM_;
    WizardPages *pages_ = nullptr;
};
