/*
 * Opens the list over the data-module dataset that the entity's member pointer selects. New rows
 * are added only through the entity's edit dialog. NewActExecute makes that dialog once, readies
 * it for each showing, and appends a row only on result 1. writeRow is the step that subclasses
 * extend.
 */
#include "tmasterlistform.h"

#include "datasettablemodel.h"
#include "dialogs.h"
#include "handlerguard.h"
#include "inertcontrol.h"
#include "rowwrite.h"
#include "tdm.h"
#include "tmastereditform.h"

#include <QAction>
#include <QTableView>
#include <QVBoxLayout>

TMasterListForm::TMasterListForm(TDM *DM, const MasterEntity &entity, QWidget *parent)
    : QDialog(parent), entity_(entity), dataSet_(DM->*entity.dataSet)
{
    setObjectName(entity.listClass);
    setWindowTitle(entity.caption);
    resize(760, 480);

    body_ = new QVBoxLayout;
    model_ = buildListChrome(this, dataSet_, entity.columns, body_);
    DBGridEh1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGridEh1->setSelectionMode(QAbstractItemView::SingleSelection);
    ModifyAct->setObjectName(QStringLiteral("ModifyAct"));
    NewAct->setObjectName(QStringLiteral("NewAct"));
    BtnOut->setObjectName(QStringLiteral("BtnOut"));
    inertcontrol::serve(NewAct, this, &TMasterListForm::NewActExecute);
    inertcontrol::serve(BtnOut, this, &TMasterListForm::BtnOutClick);
}

void TMasterListForm::NewActExecute()
{
    if (!editForm_)
        editForm_ = new TMasterEditForm(entity_, *dataSet_, this);
    // The result is reset before each showing, so only a done(1) during this showing counts as 确认.
    editForm_->setResult(0);
    editForm_->startNew();
    if (dialogs::showModal(editForm_) != 1)
        return;
    guardHandler(this, [this] { rowwrite::appendRow(*dataSet_, [this] { writeRow(*editForm_); }); });
}

void TMasterListForm::writeRow(const TMasterEditForm &edit)
{
    // Inputs with no field are skipped; a number box contributes its int, not its separated
    // display text.
    for (const EditInput &input : entity_.inputs)
        if (!input.field.isEmpty())
            dataSet_->fieldByName(input.field).setValue(edit.inputValue(input.name));
}

int TMasterListForm::fieldWidth(const char *field) const
{
    // The declared size of the named field is returned from the dataset's definitions.
    return dataSet_->fields().at(dataSet_->findField(QString::fromLatin1(field))).size;
}

void TMasterListForm::BtnOutClick()
{
    close();
}
