/*
 * Drives the reduction card from FixedAssetCDS1. FormShow refills the number box and leaves it
 * unchosen; choosing a number locates that row and copies it onto the card. The chosen number is
 * kept in chosenAssetNo_, so done can refuse 确认 without a choice and storeReduction can find the
 * row again. storeReduction writes only the reduction date and the reduction way.
 */
#include "treducefixedassetform.h"

#include "dialogs.h"
#include "fixedassetcardpages.h"
#include "handlerguard.h"
#include "rowwrite.h"
#include "tdm.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// Moves to the first row whose number is exactly assetNo (whole, not as a prefix).
bool locateAsset(ClientDataSet &assets, const QString &assetNo)
{
    return assets.locate(QStringLiteral("FixedAssetNo"), {assetNo});
}

} // namespace

TReduceFixedAssetForm::TReduceFixedAssetForm(TDM *DM, QWidget *parent) : QDialog(parent), DM_(DM)
{
    setObjectName(QStringLiteral("TReduceFixedAssetForm"));
    setWindowTitle(QStringLiteral(u"固定资产减少"));
    card = placeCardDialog(this, FixedAssetCardPages::Kind::Reduction, btnOK, btnCancel);
    // Fires on every index change; FormShow blocks it while it refills the box.
    connect(card->RzComboBox1, &QComboBox::currentIndexChanged, this, &TReduceFixedAssetForm::RzComboBox1Change);
}

void TReduceFixedAssetForm::FormShow()
{
    ClientDataSet &assets = *DM_->FixedAssetCDS1;
    QStringList numbers;
    // Walks every row. Afterwards the cursor is put on the first row, not back where it was.
    for (assets.first(); !assets.eof(); assets.next())
        numbers << assets.fieldByName(QStringLiteral("FixedAssetNo")).asString();
    assets.first();
    // Without the blocker, adding items to the emptied box would select the first number and run
    // RzComboBox1Change, choosing an asset unasked.
    const QSignalBlocker quiet(card->RzComboBox1);
    card->RzComboBox1->clear();
    card->RzComboBox1->addItems(numbers);
    card->RzComboBox1->setCurrentIndex(-1);
    // Cleared here too, so an asset chosen in an earlier showing cannot be reduced by 确认.
    chosenAssetNo_.clear();
    showAsset(nullptr);
}

void TReduceFixedAssetForm::RzComboBox1Change()
{
    guardHandler(this, [this] {
        ClientDataSet &assets = *DM_->FixedAssetCDS1;
        const QString assetNo = card->RzComboBox1->currentText();
        // An empty text, or a number that locate does not find, leaves the previous choice and the
        // card unchanged.
        if (assetNo.isEmpty() || !locateAsset(assets, assetNo))
            return;
        chosenAssetNo_ = assetNo;
        showAsset(&assets);
    });
}

void TReduceFixedAssetForm::showAsset(ClientDataSet *assets)
{
    auto text = [assets](const char *field) {
        return assets ? assets->fieldByName(QString::fromLatin1(field)).asString() : QString();
    };
    card->edtFixedAssetCardNo->setText(text("FixedAssetCardNo"));
    card->edtFixedAssetName->setText(text("FixedAssetName"));
    card->edtFixedAssetNO->setText(text("FixedAssetNo"));
    card->cbbFixedAssetKind->setEditText(text("FixedAssetKind"));
    card->cbbUserMode->setEditText(text("UserMode"));
    card->cbbIncrease->setEditText(text("Increase"));
    // The amount and the date are shown as their stored text, without reformatting.
    card->nedtOriginalValue->setText(text("OriginalValue"));
    card->dtpDateAddedText->setText(text("DateAdded"));
    card->cbbUseSector->setEditText(text("UseSector"));
    card->cbbDEC->setEditText(text("DEC"));
    // Only a chosen asset sets the method box and the work time. With none, they go back to the
    // first item and zero, and the depreciation figures are cleared.
    if (assets) {
        card->cbbDM->setCurrentText(text("DM"));
        card->spinedtWorkTime->setValue(assets->fieldByName(QStringLiteral("WorkTime")).asInteger());
        return;
    }
    card->cbbDM->setCurrentIndex(0);
    card->spinedtWorkTime->setValue(0);
    card->clearDepreciationFigures();
}

// 确认 with no asset chosen would store nothing: the learner is told and the
// card stays open for the choice.
void TReduceFixedAssetForm::done(int result)
{
    // Only 确认 (result 1) is checked; 放弃 and other results close without a choice.
    if (result == 1 && chosenAssetNo_.isEmpty()) {
        dialogs::messageBox(this, QStringLiteral(u"请选择要减少的固定资产。"), windowTitle(),
                            dialogs::MB_OK | dialogs::MB_ICONWARNING);
        return;
    }
    QDialog::done(result);
}

void TReduceFixedAssetForm::storeReduction()
{
    ClientDataSet &assets = *DM_->FixedAssetCDS1;
    // The row is located again rather than trusting the cursor's position. A number that is no
    // longer found writes nothing.
    if (chosenAssetNo_.isEmpty() || !locateAsset(assets, chosenAssetNo_))
        return;
    rowwrite::editRow(assets, [&] {
        assets.fieldByName(QStringLiteral("DateReduce")).setValue(card->dtpDateReduce->date());
        assets.fieldByName(QStringLiteral("ReduceWay")).setValue(card->cbbReduceWay->currentText());
    });
}
