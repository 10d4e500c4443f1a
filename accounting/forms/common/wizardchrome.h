#pragma once

class QDialog;
class QHBoxLayout;
class QPushButton;
class QStackedWidget;
class QTableView;
class QString;
class QWidget;
class WizardPages;

// The frame the page wizards share: the bottom row of 上一步 下一步 完成 取消
// under the pages, and the page with a bold title over its content. A wizard
// derives from it next to QDialog, so its buttons keep the names its handlers
// and callers use.
class WizardChrome
{
public:
    QPushButton *btnFinish = nullptr;
    QPushButton *btnCancel = nullptr;
    QPushButton *rzbtbtnPre = nullptr;
    QPushButton *rzbtbtnNext = nullptr;

protected:
    // Makes the four buttons and lays the wizard out (layOutChrome). 完成
    // closes the wizard with 1 and 取消 with 2. None of them is an auto-default
    // button, so Enter in a page's box neither finishes nor leaves the wizard.
    WizardPages *buildChrome(QDialog *wizard, QStackedWidget *pages);
    // The pages over the button row, the buttons on its right; returns the
    // navigation over the pages. For a wizard that made its buttons itself.
    WizardPages *layOutChrome(QDialog *wizard, QStackedWidget *pages);

    // A page: its title in bold, the hint under it (a null hint leaves the line
    // out), the content taking the rest.
    static QWidget *titledPage(QWidget *wizard, const QString &title, const QString &hint, QWidget *content);
    // The same without a hint.
    static QWidget *titledPage(QWidget *wizard, const QString &title, QWidget *content);

    // A grid the learner chooses rows in: its cells take no typing (a tick
    // column still takes a click or Space), and Tab leaves it for the next
    // control instead of walking its cells.
    static void makeSelectionGrid(QTableView *grid);

    // Tab walks the buttons in the order the row shows them, left to right.
    // A wizard that rearranges the row calls it again.
    void orderButtonTabs();

    // The row of the four buttons, for a wizard that rearranges it.
    QHBoxLayout *buttonRow = nullptr;
};
