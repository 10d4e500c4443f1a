/*
 * Builds the customer-detail dialog over the data module's CourseSetOutItmeCDS. It has a toolbar,
 * three read-only header lines that the opening form fills, and a grid of ClientName and Sum. 新增
 * and 删除 change the dataset directly, so whatever the dialog produced stays in the dataset after
 * it closes, where the opening form totals it.
 */
#include "tcoursesetoutdetailform.h"

#include "datasetgriddelegate.h"
#include "datasettablemodel.h"
#include "handlerguard.h"
#include "inertcontrol.h"
#include "rowwrite.h"
#include "tdm.h"

#include <QAction>
#include <QFormLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

TCourseSetOutdetailForm::TCourseSetOutdetailForm(TDM *DM, QWidget *parent)
    : QDialog(parent), items_(DM->CourseSetOutItmeCDS)
{
    setObjectName(QStringLiteral("TCourseSetOutdetailForm"));
    setWindowTitle(QStringLiteral("科目期初明细"));
    resize(560, 400);

    toolBar = new QToolBar(this);
    toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    NewAct = toolBar->addAction(QStringLiteral("新增"), this, &TCourseSetOutdetailForm::NewActExecute);
    DeleteAct = toolBar->addAction(QStringLiteral("删除"), this, &TCourseSetOutdetailForm::DeleteActExecute);
    RefreshAct = toolBar->addAction(QStringLiteral("刷新"));
    inertcontrol::inert(RefreshAct);
    BtnOut = toolBar->addAction(QStringLiteral("关闭"), this, &TCourseSetOutdetailForm::BtnOutClick);

    auto *header = new QFormLayout;
    // The header lines only show what the opening form writes into them, so none of them takes
    // typing.
    auto readOnly = [this](const char *name) {
        auto *edit = new QLineEdit(this);
        edit->setObjectName(QString::fromUtf8(name));
        edit->setReadOnly(true);
        return edit;
    };
    edtCourseCode = readOnly("edtCourseCode");
    edtCurrency = readOnly("edtCurrency");
    edtOrientation = readOnly("edtOrientation");
    header->addRow(QStringLiteral("科目名称："), edtCourseCode);
    header->addRow(QStringLiteral("当前币种："), edtCurrency);
    header->addRow(QStringLiteral("余额方向："), edtOrientation);

    DBGridEh1 = new QTableView(this);
    auto *model = new DataSetTableModel(items_, this);
    model->setColumns({QStringLiteral("ClientName"), QStringLiteral("Sum")});
    DBGridEh1->setModel(model);
    DBGridEh1->setItemDelegate(new DataSetGridDelegate(DBGridEh1, {QStringLiteral("Sum")}));
    DBGridEh1->horizontalHeader()->setStretchLastSection(true);
    // The dataset's current record follows the grid's selection, which is what lets 删除 remove the
    // highlighted line.
    model->followCurrentRow(DBGridEh1->selectionModel());
    showDataSetErrors(model, this);
    inertcontrol::liveWithRows(DeleteAct, items_);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addLayout(header);
    layout->addWidget(DBGridEh1, 1);
}

void TCourseSetOutdetailForm::NewActExecute()
{
    // The empty row is posted at once, so the grid shows it for typing.
    guardHandler(this, [this] { rowwrite::appendRow(*items_, [] {}); });
}

// Deletes the line the grid shows as current.
void TCourseSetOutdetailForm::DeleteActExecute()
{
    guardHandler(this, [this] {
        // An empty dataset has no current record, so 删除 then does nothing.
        if (!items_->isEmpty())
            items_->deleteRecord();
    });
}

void TCourseSetOutdetailForm::BtnOutClick()
{
    // close() leaves every line in the dataset, so the opening form can total them once the modal
    // call returns.
    close();
}
