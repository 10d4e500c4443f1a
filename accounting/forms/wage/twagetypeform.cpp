#include "twagetypeform.h"

#include "datasettablemodel.h"
#include "dialogs.h"
#include "handlerguard.h"
#include "rowwrite.h"
#include "tdm.h"
#include "teditwagetypeform.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

TWageTypeForm::TWageTypeForm(TDM *DM, QWidget *parent) : QDialog(parent), DM_(DM)
{
    setObjectName(QStringLiteral("TWageTypeForm"));
    setWindowTitle(QStringLiteral("工资项目"));
    resize(640, 420);

    toolBar = new QToolBar(this);
    toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    ModifyAct = toolBar->addAction(QStringLiteral("修改"));
    NewAct = toolBar->addAction(QStringLiteral("新增"), this, &TWageTypeForm::NewActExecute);
    DeleteAct = toolBar->addAction(QStringLiteral("删除"));
    RefreshAct = toolBar->addAction(QStringLiteral("刷新"));
    BtnOut = toolBar->addAction(QStringLiteral("关闭"), this, &TWageTypeForm::BtnOutClick);

    auto *search = new QHBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("查找："), this));
    edtFind = new QLineEdit(this);
    search->addWidget(edtFind, 1);

    DBGridEh1 = new QTableView(this);
    auto *model = new DataSetTableModel(DM_->WageTypeCDS, this);
    model->setColumns({QStringLiteral("WageTypeName"), QStringLiteral("WageTypeModel"), QStringLiteral("WageTypeSize"),
                       QStringLiteral("WageTypeDe")});
    model->setReadOnly(true);
    DBGridEh1->setModel(model);
    DBGridEh1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGridEh1->horizontalHeader()->setStretchLastSection(true);
    model->followCurrentRow(DBGridEh1->selectionModel());

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addLayout(search);
    layout->addWidget(DBGridEh1, 1);
}

void TWageTypeForm::NewActExecute()
{
    if (!editForm_)
        editForm_ = new TEditWageTypeForm(DM_->OptionalWageTypeCDS, this);
    editForm_->setResult(0);
    if (dialogs::showModal(editForm_) != 1)
        return;
    guardHandler(this, [this] {
        rowwrite::appendRow(*DM_->WageTypeCDS, [this] { editForm_->writeFields(*DM_->WageTypeCDS); });
    });
}

void TWageTypeForm::BtnOutClick()
{
    close();
}
