/*
 * Builds the account-set chooser: a read-only, headerless, one-column grid of AccountingCDS's
 * accountingName values with whole-row single selection, and two buttons. The dialog ends with 1
 * when 确定 is pressed and with 2 for 放弃, the close box or Escape, so a caller compares the result
 * against these two numbers rather than against Accepted or Rejected.
 */
#include "topenaccountingform.h"

#include "datasettablemodel.h"
#include "tdm.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

TopenAccountingForm::TopenAccountingForm(TDM *DM, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("openAccountingForm"));
    setWindowTitle(QStringLiteral("打开帐套"));
    // Only a title and a close box are shown. Together with the fixed size set below, the chooser
    // can be neither resized nor minimised.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto *model = new DataSetTableModel(DM->AccountingCDS, this);
    model->setColumns({QStringLiteral("accountingName")});
    model->setReadOnly(true);
    DBGridEh1 = new QTableView(this);
    DBGridEh1->setModel(model);
    DBGridEh1->horizontalHeader()->hide();
    DBGridEh1->horizontalHeader()->setStretchLastSection(true);
    DBGridEh1->verticalHeader()->hide();
    DBGridEh1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGridEh1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGridEh1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    model->followCurrentRow(DBGridEh1->selectionModel());

    Button1 = new QPushButton(QStringLiteral("确定"), this);
    Button2 = new QPushButton(QStringLiteral("放弃"), this);
    connect(Button1, &QPushButton::clicked, this, &TopenAccountingForm::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TopenAccountingForm::reject);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(DBGridEh1);
    layout->addLayout(buttons);
    resize(360, 280);
    // The size is fixed at what resize gave, so the layout never stretches the grid.
    setFixedSize(size());
}

void TopenAccountingForm::Button1Click()
{
    // A custom result of 1 is used instead of QDialog::Accepted, which has the same value but is
    // not what callers test for.
    done(1);
}

void TopenAccountingForm::reject()
{
    // Overriding reject catches the close box and Escape as well as 放弃, so every way out other
    // than 确定 gives 2.
    done(2);
}
