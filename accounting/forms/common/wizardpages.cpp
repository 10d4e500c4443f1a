/*
 * Drives a QStackedWidget from a previous and a next button: clicks step one page within bounds,
 * and showPage sets the index, re-enables the buttons and emits pageShown, in that order, so
 * listeners see buttons that already match the page.
 */
#include "wizardpages.h"

#include <QAbstractButton>
#include <QStackedWidget>

WizardPages::WizardPages(QStackedWidget *pages, QAbstractButton *previous, QAbstractButton *next)
    : QObject(pages), pages_(pages), previous_(previous), next_(next)
{
    connect(next, &QAbstractButton::clicked, this, &WizardPages::nextPage);
    connect(previous, &QAbstractButton::clicked, this, &WizardPages::previousPage);
    updateButtons();
}

void WizardPages::restart()
{
    showPage(0);
}

void WizardPages::nextPage()
{
    if (pages_->currentIndex() + 1 < pages_->count())
        showPage(pages_->currentIndex() + 1);
}

void WizardPages::previousPage()
{
    if (pages_->currentIndex() > 0)
        showPage(pages_->currentIndex() - 1);
}

void WizardPages::updateButtons()
{
    const int index = pages_->currentIndex();
    previous_->setEnabled(index > 0);
    // An empty stack has index -1, so both buttons end up disabled.
    next_->setEnabled(index >= 0 && index + 1 < pages_->count());
}

void WizardPages::showPage(int index)
{
    pages_->setCurrentIndex(index);
    updateButtons();
    emit pageShown(index);
}
