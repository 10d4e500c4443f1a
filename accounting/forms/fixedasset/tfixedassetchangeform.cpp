/*
 * Lists the change ways in the data set reached through TDM::FixedAssetChangeCDS and lets the user
 * add or edit them through one TEditFixedAssetChangeForm kept for the form's lifetime.
 * NewActExecute and ModifyActExecute both get the dialog from dialog() and run it modally. Only on
 * result 1 do they write its fields into the data set, through rowwrite inside guardHandler.
 * ModifyActExecute first copies the current row into the dialog.
 */
#include "tfixedassetchangeform.h"

#include "clientdataset.h"
#include "dialogs.h"
#include "handlerguard.h"
#include "inertcontrol.h"
#include "rowwrite.h"
#include "tdm.h"
#include "teditfixedassetchangeform.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>

namespace {

const MasterEntity &changeEntity()
{
    // A function-local static: it is built on the first call and lives for the rest of the
    // program, so the reference passed to the base class stays valid.
    static const MasterEntity entity = {QStringLiteral("actFixedAssetChange"),
                                        QStringLiteral("TFixedAssetChangeForm"),
                                        QStringLiteral(u"固资产变动方式"),
                                        &TDM::FixedAssetChangeCDS,
                                        {QStringLiteral("FixedAssetChangeCode"), QStringLiteral("FixedAssetChangeName"),
                                         QStringLiteral("FixedAssetChangeType")},
                                        QStringLiteral("TEditFixedAssetChangeForm"),
                                        QStringLiteral(u"编辑 固资变动方式"),
                                        {},
                                        {}};
    return entity;
}

} // namespace

TFixedAssetChangeForm::TFixedAssetChangeForm(TDM *DM, QWidget *parent) : TMasterListForm(DM, changeEntity(), parent)
{
    DBGridEh1->horizontalHeader()->resizeSection(0, 138);
    inertcontrol::serve(ModifyAct, this, &TFixedAssetChangeForm::ModifyActExecute);
}

TEditFixedAssetChangeForm *TFixedAssetChangeForm::dialog()
{
    // Created lazily with the data set's field widths and then reused, so the dialog keeps what
    // was typed between showings.
    if (!changeForm_)
        changeForm_ = new TEditFixedAssetChangeForm(fieldWidth("FixedAssetChangeCode"),
                                                    fieldWidth("FixedAssetChangeName"), this);
    // Resets the result, so a value left from the previous showing is not read as this one's.
    changeForm_->setResult(0);
    return changeForm_;
}

void TFixedAssetChangeForm::setField(const char *field, const QString &text)
{
    // Field names are Latin-1 literals; the value is stored as text.
    dataSet()->fieldByName(QString::fromLatin1(field)).setValue(text);
}

void TFixedAssetChangeForm::NewActExecute()
{
    TEditFixedAssetChangeForm *edit = dialog();
    // Any result but 1 (放弃, the close box or an incomplete entry) leaves the data set untouched.
    if (dialogs::showModal(edit) != 1)
        return;
    guardHandler(this, [this, edit] {
        rowwrite::appendRow(*dataSet(), [this, edit] {
            setField("FixedAssetChangeCode", edit->edtFixedAssetChangeCode->text());
            setField("FixedAssetChangeName", edit->edtFixedAssetChangeName->text());
            setField("FixedAssetChangeType", edit->changeType());
        });
    });
}

void TFixedAssetChangeForm::ModifyActExecute()
{
    TEditFixedAssetChangeForm *edit = dialog();
    ClientDataSet &changes = *dataSet();
    // filled is what guardHandler returns; when it is false, the dialog is not shown and nothing
    // is written.
    const bool filled = guardHandler(this, [edit, &changes] {
        auto text = [&changes](const char *field) { return changes.fieldByName(QString::fromLatin1(field)).asString(); };
        edit->edtFixedAssetChangeCode->setText(text("FixedAssetChangeCode"));
        edit->edtFixedAssetChangeName->setText(text("FixedAssetChangeName"));
        edit->setChangeType(text("FixedAssetChangeType"));
        edit->cbbVoucherSUB->setEditText(text("VoucherSUB"));
        edit->cbbVoucherType->setEditText(text("VoucherType"));
        edit->edtVoucherFEXP->setText(text("VoucherFEXP"));
    });
    if (!filled || dialogs::showModal(edit) != 1)
        return;
    guardHandler(this, [this, edit, &changes] {
        // editRow works on changes, the same data set the dialog was filled from.
        rowwrite::editRow(changes, [this, edit] {
            setField("FixedAssetChangeCode", edit->edtFixedAssetChangeCode->text());
            setField("FixedAssetChangeName", edit->edtFixedAssetChangeName->text());
            setField("FixedAssetChangeType", edit->changeType());
            setField("VoucherSUB", edit->cbbVoucherSUB->currentText());
        });
    });
}
