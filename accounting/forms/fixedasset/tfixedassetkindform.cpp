/*
 * Binds the asset-category list to the shared master-list form through a static entity
 * description. It adds its own 新增 handler, which opens a category dialog built on first use, waits
 * for it to return 1 and only then appends one row holding four of the dialog's values.
 */
#include "tfixedassetkindform.h"

#include "clientdataset.h"
#include "dialogs.h"
#include "handlerguard.h"
#include "rowwrite.h"
#include "tdm.h"
#include "teditfixedassetkindform.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>

namespace {

const MasterEntity &kindEntity()
{
    // Built once, on the first call. The list shows the code and the name, and the entity carries
    // no edit inputs, unlike the entities in masterentities::all.
    static const MasterEntity entity = {QStringLiteral("actFixedAssetKind"),
                                        QStringLiteral("TFixedAssetKindForm"),
                                        QStringLiteral(u"固定资产类别"),
                                        &TDM::FixedAssetKindCDS,
                                        {QStringLiteral("FixedAssetKindCode"), QStringLiteral("FixedAssetKindName")},
                                        QStringLiteral("TEditFixedAssetKindForm"),
                                        QStringLiteral(u"编辑 固定资产类别"),
                                        {},
                                        {}};
    return entity;
}

} // namespace

TFixedAssetKindForm::TFixedAssetKindForm(TDM *DM, QWidget *parent) : TMasterListForm(DM, kindEntity(), parent)
{
    DBGridEh1->horizontalHeader()->resizeSection(0, 110);
}

void TFixedAssetKindForm::NewActExecute()
{
    ClientDataSet &kinds = *dataSet();
    // The dialog gets the data set's widths for the code and the name when it is first built, and
    // is then reused for every later 新增.
    if (!kindForm_)
        kindForm_ = new TEditFixedAssetKindForm(fieldWidth("FixedAssetKindCode"), fieldWidth("FixedAssetKindName"),
                                                this);
    // Reset so that a result left from the previous showing cannot count as a confirmation.
    kindForm_->setResult(0);
    // Any result but 1 (放弃 or closing the dialog) appends nothing.
    if (dialogs::showModal(kindForm_) != 1)
        return;
    // Runs inside guardHandler, whose return value reports success elsewhere; that value is not
    // used here.
    guardHandler(this, [this, &kinds] {
        rowwrite::appendRow(kinds, [this, &kinds] {
            // Every value, the expected life included, is handed over as the dialog's text.
            auto set = [&kinds](const char *field, const QString &text) {
                kinds.fieldByName(QString::fromLatin1(field)).setValue(text);
            };
            set("FixedAssetKindCode", kindForm_->edtFixedAssetKindCode->text());
            set("FixedAssetKindName", kindForm_->edtFixedAssetKindName->text());
            set("DepreciationMethod", kindForm_->cbbDepreciationMethod->currentText());
            set("ExpectedLife", kindForm_->edtExpectedLife->text());
        });
    });
}
