#include "tnewfixedassetform.h"

#include "fixedassetcardpages.h"
#include "rowwrite.h"
#include "tdm.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

TNewFixedAssetForm::TNewFixedAssetForm(TDM *DM, QWidget *parent) : QDialog(parent), DM_(DM)
{
    setObjectName(QStringLiteral("TNewFixedAssetForm"));
    setWindowTitle(QStringLiteral(u"固定资产增加"));
    card = placeCardDialog(this, FixedAssetCardPages::Kind::NewCard, btnOK, btnCancel);
}

void TNewFixedAssetForm::storeCard()
{
    ClientDataSet &assets = *DM_->FixedAssetCDS;
    auto set = [&assets](const char *field, const QVariant &value) {
        assets.fieldByName(QString::fromLatin1(field)).setValue(value);
    };
    auto text = [](const QString &value) { return value.isEmpty() ? QVariant() : QVariant(value); };
    rowwrite::appendRow(assets, [&] {
        set("FixedAssetCardNo", card->edtFixedAssetCardNo->text());
        set("FixedAssetNo", card->edtFixedAssetNO->text());
        set("FixedAssetName", card->edtFixedAssetName->text());
        set("FixedAssetKind", card->cbbFixedAssetKind->currentText());
        set("UserMode", card->cbbUserMode->currentText());
        set("Increase", card->cbbIncrease->currentText());
        set("OriginalValue", text(card->nedtOriginalValue->text().trimmed()));
        // The day only: the card's date is stored at midnight.
        set("DateAdded", QDateTime(card->dtpDateAdded->date(), QTime(0, 0)));
        set("UseSector", card->cbbUseSector->currentText());
        set("DEC", card->cbbDEC->currentText());
        set("DM", card->cbbDM->currentText());
        set("WorkTime", card->spinedtWorkTime->value());
    });
}
