/*
 * Builds the new-asset card on the shared card pages and replaces their 确认 handling with its own.
 * The amount text is read first, and a refused amount sends the learner back to that field. An
 * accepted amount is written with the rest of the card as one new FixedAssetCDS row, and the
 * dialog closes with 1 only after that write succeeds.
 */
#include "tnewfixedassetform.h"

#include "amounttext.h"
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
#include <QSpinBox>
#include <QVBoxLayout>

TNewFixedAssetForm::TNewFixedAssetForm(TDM *DM, QWidget *parent) : QDialog(parent), DM_(DM)
{
    setObjectName(QStringLiteral("TNewFixedAssetForm"));
    setWindowTitle(QStringLiteral(u"固定资产增加"));
    card = placeCardDialog(this, FixedAssetCardPages::Kind::NewCard, btnOK, btnCancel);
    // Drops every connection from btnOK to this dialog that placeCardDialog made, so that only
    // btnOKClick decides whether the dialog closes.
    btnOK->disconnect(this);
    connect(btnOK, &QPushButton::clicked, this, &TNewFixedAssetForm::btnOKClick);
}

// The card is stored while it is still open, so a refusal leaves the learner
// with the card as it was filled in.
void TNewFixedAssetForm::btnOKClick()
{
    const amounttext::Reading value = amounttext::read(card->nedtOriginalValue->text());
    if (!value.ok) {
        dialogs::messageBox(this, QStringLiteral(u"本币金额%1").arg(value.refusal), windowTitle(),
                            dialogs::MB_OK | dialogs::MB_ICONWARNING);
        // The amount field sits two widgets below its page, so its grandparent is the page the
        // card switches to before focusing the field.
        card->setCurrentWidget(card->nedtOriginalValue->parentWidget()->parentWidget());
        card->nedtOriginalValue->setFocus();
        return;
    }
    // An empty amount is stored as a null QVariant, not zero. done(1) follows only when
    // guardHandler reports success, so a failed store leaves the card open.
    if (guardHandler(this, [&] { storeCard(value.empty ? QVariant() : QVariant(value.value)); }))
        done(1);
}

void TNewFixedAssetForm::storeCard(const QVariant &originalValue)
{
    ClientDataSet &assets = *DM_->FixedAssetCDS;
    // Each field is looked up by name; the combo boxes are stored as their current text and the
    // work time as the spin box's number.
    auto set = [&assets](const char *field, const QVariant &value) {
        assets.fieldByName(QString::fromLatin1(field)).setValue(value);
    };
    rowwrite::appendRow(assets, [&] {
        set("FixedAssetCardNo", card->edtFixedAssetCardNo->text());
        set("FixedAssetNo", card->edtFixedAssetNO->text());
        set("FixedAssetName", card->edtFixedAssetName->text());
        set("FixedAssetKind", card->cbbFixedAssetKind->currentText());
        set("UserMode", card->cbbUserMode->currentText());
        set("Increase", card->cbbIncrease->currentText());
        set("OriginalValue", originalValue);
        // The day only: the card's date is stored at midnight.
        set("DateAdded", QDateTime(card->dtpDateAdded->date(), QTime(0, 0)));
        set("UseSector", card->cbbUseSector->currentText());
        set("DEC", card->cbbDEC->currentText());
        set("DM", card->cbbDM->currentText());
        set("WorkTime", card->spinedtWorkTime->value());
    });
}
