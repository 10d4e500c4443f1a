#pragma once
// Working the new-account-set wizard through its widgets.
#include "../support/questionfixture.h"
#include "tnewaccountbookform.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTest>

struct NewAccountBook {
    const char *name;
    int standard; // row of the standard list
    const char *coinCode;
    const char *coin;
    int year;
    QDate start;
};

// Types text as one committed input, as an input method does for Chinese.
inline void typeInto(QLineEdit *edit, const QString &text)
{
    edit->setFocus();
    edit->selectAll();
    QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, text, Qt::NoModifier);
}

// Walks the five steps from the first with 下一步, filling each.
inline void fillWizard(TNewAccountBookForm &wizard, const NewAccountBook &book)
{
    typeInto(wizard.edtSOBName, QString::fromUtf8(book.name));
    QTest::mouseClick(wizard.rzbtbtnNext, Qt::LeftButton);
    QListWidget *standards = wizard.lstAccountingStandard;
    QTest::mouseClick(standards->viewport(), Qt::LeftButton, {},
                      standards->visualItemRect(standards->item(book.standard)).center());
    QTest::mouseClick(wizard.rzbtbtnNext, Qt::LeftButton);
    QTest::mouseClick(wizard.rzbtbtnNext, Qt::LeftButton);
    typeInto(wizard.edtStandardCoinCode, QString::fromUtf8(book.coinCode));
    typeInto(wizard.edtStandardCoin, QString::fromUtf8(book.coin));
    QTest::mouseClick(wizard.rzbtbtnNext, Qt::LeftButton);
    QLineEdit *year = wizard.seAccountingYear->findChild<QLineEdit *>();
    year->setFocus();
    year->selectAll();
    QTest::keyClicks(year, QString::number(book.year));
    wizard.dtpStartDate->setFocus();
    wizard.dtpStartDate->setDate(book.start);
}
