/*
 * Item list window over WageTypeCDS. 新增 opens an item dialog that shows the current row of
 * OptionalWageTypeCDS and, on 确认, appends its four texts as a new WageTypeCDS row.
 */
#include "twagetypeform.h"

#include "dialogs.h"
#include "handlerguard.h"
#include "inertcontrol.h"
#include "rowwrite.h"
#include "tdm.h"
#include "teditwagetypeform.h"

#include <QAction>

TWageTypeForm::TWageTypeForm(TDM *DM, QWidget *parent) : QDialog(parent), DM_(DM)
{
    setObjectName(QStringLiteral("TWageTypeForm"));
    setWindowTitle(QStringLiteral("工资项目"));
    resize(640, 420);

    buildListChrome(this, DM_->WageTypeCDS,
                    {QStringLiteral("WageTypeName"), QStringLiteral("WageTypeModel"), QStringLiteral("WageTypeSize"),
                     QStringLiteral("WageTypeDe")});
    inertcontrol::serve(NewAct, this, &TWageTypeForm::NewActExecute);
    inertcontrol::serve(BtnOut, this, &TWageTypeForm::BtnOutClick);
}

void TWageTypeForm::NewActExecute()
{
    // The dialog is made on the first 新增 and then reused, owned by this window.
    if (!editForm_)
        editForm_ = new TEditWageTypeForm(DM_->OptionalWageTypeCDS, this);
    // Reset because the dialog is reused. Only 1 (确认) goes on; 放弃 (2) and closing (0) append
    // nothing.
    editForm_->setResult(0);
    if (dialogs::showModal(editForm_) != 1)
        return;
    guardHandler(this, [this] {
        // The fields are written inside appendRow's callback, so they go into the new row.
        rowwrite::appendRow(*DM_->WageTypeCDS, [this] { editForm_->writeFields(*DM_->WageTypeCDS); });
    });
}

void TWageTypeForm::BtnOutClick()
{
    close();
}
