#pragma once
#include <QObject>

class QAbstractButton;
class QStackedWidget;

// The navigation of the page wizards: 下一步 and 上一步 move one page, 上一步
// is enabled on every page but the first and 下一步 on every page but the
// last. The wizard's own page handlers connect to pageShown.
class WizardPages : public QObject
{
    Q_OBJECT

public:
    WizardPages(QStackedWidget *pages, QAbstractButton *previous, QAbstractButton *next);

    // Shows the first page (as a wizard does each time it is shown).
    void restart();
    void nextPage();
    void previousPage();
    // Enables the two buttons by the page now shown.
    void updateButtons();

signals:
    void pageShown(int index);

private:
    void showPage(int index);

    QStackedWidget *pages_;
    QAbstractButton *previous_;
    QAbstractButton *next_;
};
