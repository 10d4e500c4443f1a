#include "twagesheetform.h"

#include "datasettablemodel.h"
#include "dialogs.h"
#include "tdm.h"
#include "teditwagesheetform.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

TWageSheetForm::TWageSheetForm(TDM *DM, QWidget *parent) : QDialog(parent), DM_(DM)
{
    setObjectName(QStringLiteral("TWageSheetForm"));
    setWindowTitle(QStringLiteral("工资表目录"));
    resize(600, 400);

    toolBar = new QToolBar(this);
    toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    ModifyAct = toolBar->addAction(QStringLiteral("修改"), this, &TWageSheetForm::ModifyActExecute);
    NewAct = toolBar->addAction(QStringLiteral("新增"));
    DeleteAct = toolBar->addAction(QStringLiteral("删除"));
    RefreshAct = toolBar->addAction(QStringLiteral("刷新"));
    BtnOut = toolBar->addAction(QStringLiteral("关闭"), this, &TWageSheetForm::BtnOutClick);

    auto *search = new QHBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("查找："), this));
    edtFind = new QLineEdit(this);
    search->addWidget(edtFind, 1);

    DBGridEh1 = new QTableView(this);
    auto *model = new DataSetTableModel(DM_->WageSheetCDS, this);
    model->setColumns(
        {QStringLiteral("WageSheetName"), QStringLiteral("WageSheetCreater"), QStringLiteral("WageSheetDate")});
    model->setReadOnly(true);
    DBGridEh1->setModel(model);
    DBGridEh1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGridEh1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGridEh1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGridEh1->horizontalHeader()->setStretchLastSection(true);
    model->followCurrentRow(DBGridEh1->selectionModel());

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addLayout(search);
    layout->addWidget(DBGridEh1, 1);
}

void TWageSheetForm::ModifyActExecute()
{
    TEditWageSheetForm *wizard = TEditWageSheetForm::instance(DM_, this);
    wizard->openAtNamePage();
    wizard->setResult(0);
    if (dialogs::showModal(wizard) == 1)
        wizard->storeSheet();
}

void TWageSheetForm::BtnOutClick()
{
    close();
}
