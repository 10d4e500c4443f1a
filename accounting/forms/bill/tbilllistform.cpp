#include "tbilllistform.h"

#include "datasettablemodel.h"
#include "dialogs.h"
#include "handlerguard.h"
#include "inertcontrol.h"
#include "rowwrite.h"
#include "tdm.h"
#include "voucherstamp.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

TBillListForm::TBillListForm(TDM *DM, const BillKind &kind, QWidget *parent)
    : QDialog(parent), DM_(DM), kind_(kind)
{
    setWindowTitle(kind.listCaption);
    new QVBoxLayout(this); // the toolbar over the grid
    buildToolbar();
    buildGrid();
    resize(760, 420);
}

void TBillListForm::buildToolbar()
{
    auto *toolbar = new QHBoxLayout;
    // Only 凭证复核 and 关闭 have work; the others are greyed.
    const auto inertButton = [this, toolbar](const char *caption) {
        auto *button = new QPushButton(QString::fromUtf8(caption), this);
        inertcontrol::inert(button);
        toolbar->addWidget(button);
    };
    for (const char *caption : {"修改", "新增"})
        inertButton(caption);
    btnCheck = new QPushButton(QStringLiteral("凭证复核"), this);
    toolbar->addWidget(btnCheck);
    for (const char *caption : {"取消复核", "删除", "刷新"})
        inertButton(caption);
    BtnOut = new QPushButton(QStringLiteral("关闭"), this);
    toolbar->addWidget(BtnOut);
    toolbar->addStretch();
    toolbar->addWidget(new QLabel(QStringLiteral("查找："), this));
    // The list finds nothing: the box is shown greyed rather than taking text
    // that changes nothing.
    auto *find = new QLineEdit(this);
    inertcontrol::inert(find);
    toolbar->addWidget(find);
    for (QPushButton *button : findChildren<QPushButton *>())
        button->setAutoDefault(false);
    connect(btnCheck, &QPushButton::clicked, this, &TBillListForm::actCheckExecute);
    inertcontrol::liveWithRows(btnCheck, kind_.dataSet(*DM_));
    connect(BtnOut, &QPushButton::clicked, this, [this] { done(2); });
    static_cast<QVBoxLayout *>(layout())->addLayout(toolbar);
}

void TBillListForm::buildGrid()
{
    model_ = new DataSetTableModel(kind_.dataSet(*DM_), this);
    model_->setColumns({QStringLiteral("PayDate"), QStringLiteral("No"), QStringLiteral("BillType"),
                        QStringLiteral("TName"), QStringLiteral("StandardCoinSum"), QStringLiteral("FPREPARE"),
                        QStringLiteral("FCHECKER")});
    model_->setReadOnly(true);
    grid = new QTableView(this);
    grid->setModel(model_);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->horizontalHeader()->setStretchLastSection(true);
    model_->followCurrentRow(grid->selectionModel());
    static_cast<QVBoxLayout *>(layout())->addWidget(grid);
}

// The list shows one row per bill: the header rows only.
void TBillListForm::showEvent(QShowEvent *event)
{
    guardHandler(this, [this] { kind_.showHeaderRowsOnly(*DM_); });
    QDialog::showEvent(event);
}

// An empty list has no bill to stamp: an edit there would add a row that
// holds nothing but the checker.
void TBillListForm::actCheckExecute()
{
    guardHandler(this, [this] {
        ClientDataSet *bills = kind_.dataSet(*DM_);
        if (!bills->active() || bills->isEmpty())
            return;
        rowwrite::editRow(*bills, [&] {
            bills->fieldByName(QStringLiteral("FCHECKER")).setValue(voucherstamp::operatorName(*DM_));
        });
    });
}
