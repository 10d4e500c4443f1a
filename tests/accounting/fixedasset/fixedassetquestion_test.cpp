// The shipped fixed-asset questions worked through Dobrelo's real widgets:
// the right work gives q1Da.txt equal to q1a.txt byte for byte, a wrong
// variant a different one.
#include "../support/questionfixture.h"
#include "fixedassetcardpages.h"
#include "tnewfixedassetform.h"
#include "treducefixedassetform.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

namespace {

using FixedAssetQuestion = SystemQuestion;

// asset01: the notebook card, straight line over 10 years.
TEST_F(FixedAssetQuestion, NewCardRightAndWithTheWrongLife)
{
    // Each life runs as its own pass through start, so a 10-year life must give the expected
    // answer and a 5-year life must not.
    for (int life : {10, 5}) {
        SCOPED_TRACE(life);
        start(QStringLiteral("asset01"));
        // The handler is handed to answerWith before trigger fires the action that shows the form;
        // each pass here keeps that order.
        answerWith<TNewFixedAssetForm>([life](TNewFixedAssetForm &form) {
            FixedAssetCardPages &card = *form.card;
            QTest::keyClicks(card.edtFixedAssetCardNo, QStringLiteral("500003"));
            QTest::keyClicks(card.edtFixedAssetNO, QStringLiteral("100003"));
            card.edtFixedAssetName->setText(u8("笔记本电脑"));
            card.cbbFixedAssetKind->setCurrentText(u8("电子产品及通讯设备"));
            card.dtpDateAdded->setDate(QDate(2014, 3, 5));
            card.cbbUseSector->setCurrentText(u8("研发部"));
            card.cbbDEC->setCurrentText(u8("6602-01 折旧费"));
            // Selecting all first makes the typed 12000 replace the box's current text instead of
            // being added to it.
            card.nedtOriginalValue->selectAll();
            QTest::keyClicks(card.nedtOriginalValue, QStringLiteral("12000"));
            card.cbbDM->setCurrentText(u8("平均年限"));
            card.spinedtWorkTime->setValue(life);
            QTest::mouseClick(form.btnOK, Qt::LeftButton);
        });
        trigger("actNewFixedAsset");
        finishAndExpectAnswer(life == 10);
    }
}

// asset04: the printer 100001 scrapped on 2014-12-20.
TEST_F(FixedAssetQuestion, ReductionRightAfterCancelsWrongAssetAndWrongDate)
{
    // One try at the question: the asset chosen, its scrapping date, how many times the reduce
    // form is opened and cancelled first, and whether the answer must match.
    struct Variant
    {
        const char *asset;
        QDate date;
        int cancels;
        bool right;
    };
    // Right as is, right after three cancels, wrong asset 200001, and wrong date 2014-12-02
    // instead of 2014-12-20.
    for (const Variant &v : {Variant{"100001", QDate(2014, 12, 20), 0, true},
                             Variant{"100001", QDate(2014, 12, 20), 3, true},
                             Variant{"200001", QDate(2014, 12, 20), 0, false},
                             Variant{"100001", QDate(2014, 12, 2), 0, false}}) {
        SCOPED_TRACE(testing::Message() << v.asset << " " << v.cancels);
        start(QStringLiteral("asset04"));
        // Each cancel opens the reduce form and closes it with btnCancel; the second variant
        // expects these to leave the answer right.
        for (int i = 0; i < v.cancels; ++i) {
            answerWith<TReduceFixedAssetForm>(
                [](TReduceFixedAssetForm &form) { QTest::mouseClick(form.btnCancel, Qt::LeftButton); });
            trigger("actReduceFixedAsset");
        }
        answerWith<TReduceFixedAssetForm>([&v](TReduceFixedAssetForm &form) {
            // Latin-1 is enough because the asset numbers here are ASCII digits.
            form.card->RzComboBox1->setCurrentText(QString::fromLatin1(v.asset));
            form.card->cbbReduceWay->setCurrentText(u8("报废"));
            form.card->dtpDateReduce->setDate(v.date);
            QTest::mouseClick(form.btnOK, Qt::LeftButton);
        });
        trigger("actReduceFixedAsset");
        finishAndExpectAnswer(v.right);
    }
}

} // namespace
