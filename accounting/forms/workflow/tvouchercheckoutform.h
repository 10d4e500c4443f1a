#pragma once
#include "wizardchrome.h"

#include <QDialog>

class QLabel;
class QStackedWidget;
class QTreeWidget;
class QTreeWidgetItem;
class WizardPages;

// The closing wizard "结账向导": three pages of hints and the period list. It
// decides nothing itself: 完成 returns 1 and the main window closes the period.
// It keeps its page between showings.
class TVoucherCheckoutForm : public QDialog, public WizardChrome
{
    Q_OBJECT
public:
    explicit TVoucherCheckoutForm(QWidget *parent = nullptr);

    void FormShow();
    void ListView1Change(QTreeWidgetItem *item);
    void reject() override;

    QStackedWidget *RzPageControl1 = nullptr;
    QTreeWidget *ListView1 = nullptr;
    QLabel *RzStatusPane1 = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *buildPeriodPage();
    QWidget *buildMemoPage(const QString &text, bool withCount);

    WizardPages *pages_ = nullptr;
};
