#include "tmasterlistform.h"

#include "datasettablemodel.h"
#include "dialogs.h"
#include "handlerguard.h"
#include "rowwrite.h"
#include "tdm.h"
#include "tmastereditform.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

TMasterListForm::TMasterListForm(TDM *DM, const MasterEntity &entity, QWidget *parent)
    : QDialog(parent), entity_(entity), dataSet_(DM->*entity.dataSet)
{
    setObjectName(entity.listClass);
    setWindowTitle(entity.caption);
    resize(760, 480);

    toolBar = new QToolBar(this);
    toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    ModifyAct = toolBar->addAction(QStringLiteral("修改"));
    NewAct = toolBar->addAction(QStringLiteral("新增"), this, &TMasterListForm::NewActExecute);
    DeleteAct = toolBar->addAction(QStringLiteral("删除"));
    RefreshAct = toolBar->addAction(QStringLiteral("刷新"));
    BtnOut = toolBar->addAction(QStringLiteral("关闭"), this, &TMasterListForm::BtnOutClick);
    ModifyAct->setObjectName(QStringLiteral("ModifyAct"));
    NewAct->setObjectName(QStringLiteral("NewAct"));
    BtnOut->setObjectName(QStringLiteral("BtnOut"));

    auto *search = new QHBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("查找："), this));
    edtFind = new QLineEdit(this);
    search->addWidget(edtFind, 1);

    DBGridEh1 = new QTableView(this);
    model_ = new DataSetTableModel(dataSet_, this);
    model_->setColumns(entity.columns);
    model_->setReadOnly(true);
    DBGridEh1->setModel(model_);
    DBGridEh1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGridEh1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGridEh1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGridEh1->horizontalHeader()->setStretchLastSection(true);
    model_->followCurrentRow(DBGridEh1->selectionModel());

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addLayout(search);
    body_ = new QVBoxLayout;
    layout->addLayout(body_);
    layout->addWidget(DBGridEh1, 1);
}

void TMasterListForm::NewActExecute()
{
    if (!editForm_)
        editForm_ = new TMasterEditForm(entity_, *dataSet_, this);
    editForm_->setResult(0);
    if (dialogs::showModal(editForm_) != 1)
        return;
    guardHandler(this, [this] { rowwrite::appendRow(*dataSet_, [this] { writeRow(*editForm_); }); });
}

void TMasterListForm::writeRow(const TMasterEditForm &edit)
{
    for (const EditInput &input : entity_.inputs)
        if (!input.field.isEmpty())
            dataSet_->fieldByName(input.field).setValue(edit.inputValue(input.name));
}

void TMasterListForm::BtnOutClick()
{
    close();
}
