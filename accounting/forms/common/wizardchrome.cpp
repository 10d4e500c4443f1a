/*
 * Builds the wizard frame: four buttons, a WizardPages object that turns the stacked pages with
 * 上一步 and 下一步, and a bottom row under the pages. buildChrome makes the buttons and then calls
 * layOutChrome. A wizard that makes its own buttons assigns the four fields before calling
 * layOutChrome, which reads them.
 */
#include "wizardchrome.h"

#include "wizardpages.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>

WizardPages *WizardChrome::buildChrome(QDialog *wizard, QStackedWidget *pages)
{
    rzbtbtnPre = new QPushButton(QStringLiteral("上一步"), wizard);
    rzbtbtnNext = new QPushButton(QStringLiteral("下一步"), wizard);
    btnFinish = new QPushButton(QStringLiteral("完成"), wizard);
    btnCancel = new QPushButton(QStringLiteral("取消"), wizard);
    for (QPushButton *button : {btnFinish, btnCancel, rzbtbtnPre, rzbtbtnNext})
        button->setAutoDefault(false);
    // 完成 yields 1, equal to QDialog::Accepted; 取消 yields 2, which differs from the 0 that Escape's
    // reject gives.
    QObject::connect(btnFinish, &QPushButton::clicked, wizard, [wizard] { wizard->done(1); });
    QObject::connect(btnCancel, &QPushButton::clicked, wizard, [wizard] { wizard->done(2); });
    return layOutChrome(wizard, pages);
}

WizardPages *WizardChrome::layOutChrome(QDialog *wizard, QStackedWidget *pages)
{
    // WizardPages is handed the previous and next buttons, so both must exist before this call.
    auto *navigation = new WizardPages(pages, rzbtbtnPre, rzbtbtnNext);
    buttonRow = new QHBoxLayout;
    buttonRow->addStretch();
    for (QPushButton *button : {rzbtbtnPre, rzbtbtnNext, btnFinish, btnCancel})
        buttonRow->addWidget(button);
    auto *layout = new QVBoxLayout(wizard);
    layout->addWidget(pages, 1);
    layout->addLayout(buttonRow);
    orderButtonTabs();
    return navigation;
}

void WizardChrome::orderButtonTabs()
{
    QWidget *previous = nullptr;
    // Walks the layout's items, so the stretch, which has no widget, is skipped; each button is
    // chained after the one to its left.
    for (int i = 0; i < buttonRow->count(); ++i) {
        QWidget *button = buttonRow->itemAt(i)->widget();
        if (!button)
            continue;
        if (previous)
            QWidget::setTabOrder(previous, button);
        previous = button;
    }
}

void WizardChrome::makeSelectionGrid(QTableView *grid)
{
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
}

QWidget *WizardChrome::titledPage(QWidget *wizard, const QString &title, const QString &hint, QWidget *content)
{
    auto *page = new QWidget(wizard);
    auto *layout = new QVBoxLayout(page);
    auto *caption = new QLabel(title, page);
    QFont font = caption->font();
    font.setBold(true);
    caption->setFont(font);
    layout->addWidget(caption);
    // Only a null hint leaves the label out; an empty but non-null hint still adds an empty line.
    if (!hint.isNull())
        layout->addWidget(new QLabel(hint, page));
    layout->addWidget(content, 1);
    return page;
}

QWidget *WizardChrome::titledPage(QWidget *wizard, const QString &title, QWidget *content)
{
    return titledPage(wizard, title, QString(), content);
}
