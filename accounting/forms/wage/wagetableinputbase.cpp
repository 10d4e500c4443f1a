#include "wagetableinputbase.h"

#include "datasetgriddelegate.h"
#include "handlerguard.h"
#include "inertcontrol.h"
#include "money.h"
#include "rowwrite.h"
#include "wagetablemodel.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

WageTableInputBase::WageTableInputBase(ClientDataSet *dataSet, int yuanPerLeaveDay, const QStringList &columns,
                                       const QStringList &editableFields, QWidget *parent)
    : QDialog(parent), dataSet_(dataSet), yuanPerLeaveDay_(yuanPerLeaveDay)
{
    setWindowTitle(QStringLiteral("工资录入"));
    resize(1000, 520);

    RzToolbar1 = new QToolBar(this);
    RzToolbar1->addWidget(new QLabel(QStringLiteral("选择录入工资表："), this));
    RzComboBox1 = new QComboBox(this);
    RzComboBox1->setObjectName(QStringLiteral("RzComboBox1"));
    RzComboBox1->setMinimumWidth(180);
    RzToolbar1->addWidget(RzComboBox1);
    RzToolButton1 = addButton(QStringLiteral("从新计算"));
    RzToolButton2 = addButton(QStringLiteral("发放项目"));
    RzToolButton3 = addButton(QStringLiteral("发放范围"));
    RzToolButton4 = addButton(QStringLiteral("计算公式"));
    BtnOut = addButton(QStringLiteral("关闭"));
    connect(RzToolButton1, &QToolButton::clicked, this, &WageTableInputBase::RzToolButton1Click);
    connect(BtnOut, &QToolButton::clicked, this, &WageTableInputBase::BtnOutClick);
    // 发放项目 and 发放范围 have no work; 计算公式 only where a form gives it.
    for (QToolButton *button : {RzToolButton2, RzToolButton3, RzToolButton4})
        inertcontrol::inert(button);

    DBGridEh1 = new QTableView(this);
    model_ = new WageTableModel(dataSet_, columns, editableFields, this);
    DBGridEh1->setModel(model_);
    // Every money column reads an amount as the learner types or pastes it
    // ("3,500.00" is 3500); the day counts read whole numbers.
    QStringList amounts;
    for (const QString &column : columns)
        if (!column.endsWith(QLatin1String("Days")))
            amounts << column;
    DBGridEh1->setItemDelegate(new DataSetGridDelegate(DBGridEh1, amounts));
    DBGridEh1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGridEh1->horizontalHeader()->setStretchLastSection(true);
    model_->followCurrentRow(DBGridEh1->selectionModel());
    // A value the field cannot take (text in a number column) is refused
    // with the data layer's reason; the cell keeps its old value.
    showDataSetErrors(model_, this);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(RzToolbar1);
    layout->addWidget(DBGridEh1, 1);
}

QToolButton *WageTableInputBase::addButton(const QString &caption)
{
    auto *button = new QToolButton(this);
    button->setText(caption);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    RzToolbar1->addWidget(button);
    return button;
}

void WageTableInputBase::RzToolButton1Click()
{
    guardHandler(this, [this] {
        dataSet_->first();
        while (!dataSet_->eof()) {
            rowwrite::editRow(*dataSet_, [this] { recalculateRow(); });
            dataSet_->next();
        }
    });
}

// Gross pay is base wage plus subsidy, the deduction is the days of personal
// leave at the form's rate, and the pay is gross less deduction; all in whole
// cents, so the amounts add up exactly. With no leave days the deduction is
// 0 again, so a correction of the days is not left with an old deduction.
void WageTableInputBase::recalculateRow()
{
    Field deduction = dataSet_->fieldByName(QStringLiteral("LeaveDeduction"));
    const int days = dataSet_->fieldByName(QStringLiteral("PersonalLeaveDays")).asInteger();
    if (days > 0)
        deduction.setValue(money::fromCents(qint64(days) * yuanPerLeaveDay_ * 100));
    else if (!deduction.isNull())
        deduction.setValue(0.0);
    const qint64 gross = money::toCents(dataSet_->fieldByName(QStringLiteral("BaseWage")).asFloat())
                         + money::toCents(dataSet_->fieldByName(QStringLiteral("JobSubsidies")).asFloat());
    dataSet_->fieldByName(QStringLiteral("TotalGrossPay")).setValue(money::fromCents(gross));
    dataSet_->fieldByName(QStringLiteral("ActualTotals")).setValue(money::fromCents(gross - money::toCents(deduction.asFloat())));
}

void WageTableInputBase::BtnOutClick()
{
    close();
}
