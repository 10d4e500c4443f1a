/*
 * Adds seven checkable category buttons above the inherited list. A button group numbers them 1 to
 * 7 in table order, and a click filters the shared dataset by SubCategory through RzButton1Click.
 * When a new account is stored, writeRow first lets the base class copy the inputs, then
 * overwrites BalanceDirection and AC from the dialog's radio group and three check boxes.
 */
#include "taccountsubform.h"

#include "clientdataset.h"
#include "handlerguard.h"
#include "tmastereditform.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// A tag's caption is categories[tag - 1], which is also the SubCategory value the filter matches.
const char *const categories[] = {"全部", "资产", "负债", "共同", "权益", "成本", "损益"};

} // namespace

TAccountSUBForm::TAccountSUBForm(TDM *DM, const MasterEntity &entity, QWidget *parent)
    : TMasterListForm(DM, entity, parent)
{
    categoryGroup_ = new QButtonGroup(this);
    auto *row = new QHBoxLayout;
    int tag = 0;
    for (const char *category : categories) {
        auto *button = new QToolButton(this);
        // ++tag runs first, so the names run RzButton1 to RzButton7 and only the first button
        // starts checked.
        button->setObjectName(QStringLiteral("RzButton%1").arg(++tag));
        button->setText(QString::fromUtf8(category));
        button->setCheckable(true);
        button->setChecked(tag == 1);
        categoryGroup_->addButton(button, tag);
        categoryButtons << button;
        row->addWidget(button);
    }
    row->addStretch();
    body()->addLayout(row);
    connect(categoryGroup_, &QButtonGroup::idClicked, this, &TAccountSUBForm::RzButton1Click);
}

void TAccountSUBForm::RzButton1Click(int tag)
{
    // Ids outside 1..7 are ignored, which keeps categories[tag - 1] inside the table.
    if (tag < 1 || tag > int(std::size(categories)))
        return;
    guardHandler(this, [&] {
        if (tag == 1) {
            dataSet()->setFiltered(false);
            return;
        }
        dataSet()->setFilter(QStringLiteral("SubCategory='%1'").arg(QString::fromUtf8(categories[tag - 1])));
        dataSet()->setFiltered(true);
    });
}

QString TAccountSUBForm::composeAC(bool unit, bool department, bool staff)
{
    QStringList items;
    if (unit)
        items << QStringLiteral("单位");
    if (department)
        items << QStringLiteral("部门");
    if (staff)
        items << QStringLiteral("职员");
    return items.join(QLatin1Char(' '));
}

void TAccountSUBForm::writeRow(const TMasterEditForm &edit)
{
    TMasterListForm::writeRow(edit);
    // 借方 stores 借, and any other checked caption stores 贷.
    const bool debit = edit.inputValue(QStringLiteral("rzrdgrpBalanceDirection")).toString() == QStringLiteral("借方");
    dataSet()->fieldByName(QStringLiteral("BalanceDirection")).setValue(debit ? QStringLiteral("借") : QStringLiteral("贷"));
    dataSet()->fieldByName(QStringLiteral("AC"))
        .setValue(composeAC(edit.isChecked(QStringLiteral("rzchckbxAC1")), edit.isChecked(QStringLiteral("rzchckbxAC2")),
                            edit.isChecked(QStringLiteral("rzchckbxAC3"))));
}
