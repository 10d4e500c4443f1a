// The new-asset card and the reduction card in Dobrelo's main window: the
// amount mirror and preview, the stored card, a value that does not convert,
// and a reduction that needs a chosen asset.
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

// Adds nothing to SystemQuestion; it only groups the card tests under one name.
class FixedAssetForms : public SystemQuestion
{
};

TEST_F(FixedAssetForms, MirrorAndPreviewFollowAmountMethodAndLife)
{
    start(QStringLiteral("asset01"));
    answerWith<TNewFixedAssetForm>([](TNewFixedAssetForm &form) {
        FixedAssetCardPages &card = *form.card;
        // The original value is mirrored into the foreign amount, net value and net amount boxes
        // as soon as it is typed.
        card.nedtOriginalValue->setText(QStringLiteral("12000"));
        card.spinedtWorkTime->setValue(10);
        EXPECT_EQ(card.edtForeignAmount->text(), QStringLiteral("12000"));
        EXPECT_EQ(card.edtNetValue->text(), QStringLiteral("12000"));
        EXPECT_EQ(card.edtNetAmount->text(), QStringLiteral("12000"));
        // 不计提折: nothing yet.
        EXPECT_EQ(card.RzNumericEdit9->text(), QStringLiteral("0.00"));
        EXPECT_EQ(card.RzEdit10->text(), QStringLiteral("0%"));
        card.cbbDM->setCurrentText(u8("平均年限"));
        // Straight line with 12000 over 10 years: 1200.00 a year, 100.00 a month, 10.00% a year
        // and 10/12 = 0.83% a month.
        EXPECT_EQ(card.RzNumericEdit9->text(), QStringLiteral("1200.00"));
        EXPECT_EQ(card.RzNumericEdit10->text(), QStringLiteral("100.00"));
        EXPECT_EQ(card.RzEdit9->text(), QStringLiteral("10.00%"));
        EXPECT_EQ(card.RzEdit10->text(), QStringLiteral("0.83%"));
        // A life of 3 gives 12000/3/12 = 333.33 a month; the yearly 4000.00 and 33.33% are checked
        // after the next two changes.
        card.spinedtWorkTime->setValue(3);
        EXPECT_EQ(card.RzNumericEdit10->text(), QStringLiteral("333.33"));
        // Back to no depreciation, or a life of 0: the last figures stay.
        card.cbbDM->setCurrentText(u8("不计提折"));
        card.spinedtWorkTime->setValue(0);
        // Neither the other method nor a life of 0 yields figures, so the preview keeps those of
        // the 3-year case instead of clearing them.
        EXPECT_EQ(card.RzNumericEdit9->text(), QStringLiteral("4000.00"));
        EXPECT_EQ(card.RzEdit9->text(), QStringLiteral("33.33%"));
        QTest::mouseClick(form.btnCancel, Qt::LeftButton);
    });
    // The count is taken before the card is shown so that the cancelled card can be shown to have
    // added no record.
    const int before = dm->FixedAssetCDS->recordCount();
    trigger("actNewFixedAsset");
    EXPECT_EQ(dm->FixedAssetCDS->recordCount(), before); // 放弃 stores nothing
}

TEST_F(FixedAssetForms, AValueThatIsNoNumberIsRefusedAndAGoodCardIsStoredAtMidnight)
{
    start(QStringLiteral("asset01"));
    ClientDataSet &assets = *dm->FixedAssetCDS;
    const int before = assets.recordCount();
    bool keptOpen = false;
    answerWith<TNewFixedAssetForm>([&keptOpen](TNewFixedAssetForm &form) {
        form.card->edtFixedAssetNO->setText(QStringLiteral("100009"));
        // "12.000,5" uses a comma for the decimal point and does not convert; the queued IDOK
        // answers the message box that refusal brings up.
        form.card->nedtOriginalValue->setText(QStringLiteral("12.000,5"));
        dialogs::testing::queueAnswer(dialogs::IDOK);
        QTest::mouseClick(form.btnOK, Qt::LeftButton);
        // Read inside the handler, right after the click: the refused card must still be visible.
        keptOpen = form.isVisible();
    });
    trigger("actNewFixedAsset");
    EXPECT_TRUE(keptOpen) << "a refused amount threw the card away";
    ASSERT_EQ(dialogs::testing::messages().size(), 1);
    // Exactly one message, and it names the refused text in quotes.
    EXPECT_TRUE(dialogs::testing::messages().first().startsWith(QString::fromUtf8("本币金额“12.000,5”")));
    EXPECT_EQ(assets.recordCount(), before);
    // Browse state: the refused insert leaves no pending record in the dataset.
    EXPECT_EQ(assets.state(), ClientDataSet::State::Browse);

    // The card kept its contents; a good value stores it.
    answerWith<TNewFixedAssetForm>([](TNewFixedAssetForm &form) {
        // The second showing still holds the number typed in the first, so the refused card was
        // not reset.
        EXPECT_EQ(form.card->edtFixedAssetNO->text(), QStringLiteral("100009"));
        form.card->nedtOriginalValue->setText(QStringLiteral("12000.5"));
        form.card->dtpDateAdded->setDate(QDate(2014, 3, 5));
        QTest::mouseClick(form.btnOK, Qt::LeftButton);
    });
    trigger("actNewFixedAsset");
    ASSERT_EQ(assets.recordCount(), before + 1);
    assets.last();
    EXPECT_EQ(assets.fieldByName(QStringLiteral("FixedAssetNo")).asString(), QStringLiteral("100009"));
    EXPECT_EQ(assets.fieldByName(QStringLiteral("OriginalValue")).asFloat(), 12000.5);
    // The date picked is stored with a time of 00:00.
    EXPECT_EQ(assets.fieldByName(QStringLiteral("DateAdded")).asDateTime(), QDateTime(QDate(2014, 3, 5), QTime(0, 0)));
    // Untouched fields are stored with the card's defaults: no depreciation method and a life of
    // 0.
    EXPECT_EQ(assets.fieldByName(QStringLiteral("DM")).asString(), u8("不计提折"));
    EXPECT_EQ(assets.fieldByName(QStringLiteral("WorkTime")).asInteger(), 0);
}

TEST_F(FixedAssetForms, ReductionShowsTheChosenAssetAndSaysWhyItStoresNothingWithoutOne)
{
    start(QStringLiteral("asset04"));
    // The reduction card works on FixedAssetCDS1, not on the FixedAssetCDS used by the new-asset
    // card.
    ClientDataSet &assets = *dm->FixedAssetCDS1;
    const int rows = assets.recordCount();
    // Three showings in a row must each find the same 2 entries and nothing chosen, so the list is
    // not filled again on top of itself and the choice is reset each time.
    for (int i = 0; i < 3; ++i) {
        answerWith<TReduceFixedAssetForm>([](TReduceFixedAssetForm &form) {
            EXPECT_EQ(form.card->RzComboBox1->count(), 2);
            EXPECT_EQ(form.card->RzComboBox1->currentIndex(), -1);
            QTest::mouseClick(form.btnCancel, Qt::LeftButton);
        });
        trigger("actReduceFixedAsset");
    }
    // 确认 without a chosen asset says why and leaves the card open.
    bool openAfterConfirm = false;
    answerWith<TReduceFixedAssetForm>([&openAfterConfirm](TReduceFixedAssetForm &form) {
        form.card->cbbReduceWay->setCurrentText(u8("报废"));
        // The queued IDOK answers the message box that the missing asset brings up.
        dialogs::testing::queueAnswer(dialogs::IDOK);
        QTest::mouseClick(form.btnOK, Qt::LeftButton);
        openAfterConfirm = form.isVisible();
        QTest::mouseClick(form.btnCancel, Qt::LeftButton);
    });
    trigger("actReduceFixedAsset");
    EXPECT_TRUE(openAfterConfirm);
    // The only message is the one asking for an asset, and no row of the dataset got a reduce way.
    EXPECT_EQ(dialogs::testing::messages(), QStringList{u8("请选择要减少的固定资产。")});
    EXPECT_EQ(assets.recordCount(), rows);
    for (assets.first(); !assets.eof(); assets.next())
        EXPECT_TRUE(assets.fieldByName(QStringLiteral("ReduceWay")).isNull());

    answerWith<TReduceFixedAssetForm>([](TReduceFixedAssetForm &form) {
        // Choosing 200001 fills the card from that asset: 4500 over 5 years gives 900.00 a year
        // and 20.00%.
        form.card->RzComboBox1->setCurrentText(QStringLiteral("200001"));
        FixedAssetCardPages &card = *form.card;
        EXPECT_EQ(card.edtFixedAssetName->text(), u8("华辰电脑"));
        EXPECT_EQ(card.edtFixedAssetCardNo->text(), QStringLiteral("300001"));
        EXPECT_EQ(card.nedtOriginalValue->text(), QStringLiteral("4500"));
        EXPECT_EQ(card.dtpDateAddedText->text(), QStringLiteral("2014-09-20"));
        EXPECT_EQ(card.spinedtWorkTime->value(), 5);
        EXPECT_EQ(card.RzNumericEdit9->text(), QStringLiteral("900.00"));
        EXPECT_EQ(card.RzEdit9->text(), QStringLiteral("20.00%"));
        card.cbbReduceWay->setCurrentText(u8("盘亏"));
        card.dtpDateReduce->setDate(QDate(2014, 12, 1));
        QTest::mouseClick(form.btnOK, Qt::LeftButton);
    });
    trigger("actReduceFixedAsset");
    // Only the chosen asset is marked reduced; 100001 keeps a null reduce way.
    ASSERT_TRUE(assets.locate(QStringLiteral("FixedAssetNo"), {QStringLiteral("200001")}));
    EXPECT_EQ(assets.fieldByName(QStringLiteral("ReduceWay")).asString(), u8("盘亏"));
    EXPECT_EQ(assets.fieldByName(QStringLiteral("DateReduce")).asDate(), QDate(2014, 12, 1));
    ASSERT_TRUE(assets.locate(QStringLiteral("FixedAssetNo"), {QStringLiteral("100001")}));
    EXPECT_TRUE(assets.fieldByName(QStringLiteral("ReduceWay")).isNull());
    // The single message is still the earlier one, so the good reduction brings up none.
    EXPECT_EQ(dialogs::testing::messages().size(), 1);
}

// A number that begins another asset's number picks its own row, not the
// first row it is a prefix of.
TEST_F(FixedAssetForms, TheChosenNumberMatchesWholeNotAsPrefix)
{
    start(QStringLiteral("asset04"));
    ClientDataSet &assets = *dm->FixedAssetCDS1;
    // The appended 10000 is a prefix of 100001, which stands before it in the dataset, so a prefix
    // match would land on the wrong row.
    assets.append();
    assets.fieldByName(QStringLiteral("FixedAssetNo")).setValue(QStringLiteral("10000"));
    assets.fieldByName(QStringLiteral("FixedAssetName")).setValue(u8("扫描仪"));
    assets.post();
    answerWith<TReduceFixedAssetForm>([](TReduceFixedAssetForm &form) {
        form.card->RzComboBox1->setCurrentText(QStringLiteral("10000"));
        EXPECT_EQ(form.card->edtFixedAssetName->text(), u8("扫描仪"));
        form.card->cbbReduceWay->setCurrentText(u8("报废"));
        QTest::mouseClick(form.btnOK, Qt::LeftButton);
    });
    trigger("actReduceFixedAsset");
    ASSERT_TRUE(assets.locate(QStringLiteral("FixedAssetNo"), {QStringLiteral("10000")}));
    EXPECT_EQ(assets.fieldByName(QStringLiteral("ReduceWay")).asString(), u8("报废"));
    // The row that 10000 is a prefix of stays unreduced.
    ASSERT_TRUE(assets.locate(QStringLiteral("FixedAssetNo"), {QStringLiteral("100001")}));
    EXPECT_TRUE(assets.fieldByName(QStringLiteral("ReduceWay")).isNull());
}

} // namespace
