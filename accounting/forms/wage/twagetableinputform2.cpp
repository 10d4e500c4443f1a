/*
 * Sets up the shared wage input over WageTableCDS1 at 50 per day of personal leave, with the same
 * thirteen fields shown and listed as editable. The sheet box switches a filter on the staff kind.
 * The 计算公式 button opens the wizard's formula page only when the action value is "3".
 */
#include "twagetableinputform2.h"

#include "dialogs.h"
#include "handlerguard.h"
#include "tdm.h"
#include "teditwagesheetform.h"

#include <QComboBox>
#include <QToolButton>

namespace {

const QStringList kColumns = {
    QStringLiteral("Dname"),          QStringLiteral("StaffNo"),         QStringLiteral("StaffName"),
    QStringLiteral("StaffKind"),      QStringLiteral("TotalGrossPay"),   QStringLiteral("ActualTotals"),
    QStringLiteral("TotalDeductions"), QStringLiteral("BaseWage"),       QStringLiteral("JobSubsidies"),
    QStringLiteral("PersonalLeaveDays"), QStringLiteral("LeaveDeduction"), QStringLiteral("SickLeaveDays"),
    QStringLiteral("SickLeaveDeduction")};

} // namespace

TWageTableInputForm2::TWageTableInputForm2(TDM *DM, QWidget *parent, const QString &actionValue)
    : WageTableInputBase(DM->WageTableCDS1, 50, kColumns, kColumns, parent), DM_(DM), actionValue_(actionValue)
{
    setObjectName(QStringLiteral("TWageTableInputForm2"));
    RzComboBox1->addItems({QStringLiteral("2014年12月全员工资表"), QStringLiteral("管理人员")});
    // No choice at first, and the index is set before the handler is connected, so no filter
    // change runs during construction.
    RzComboBox1->setCurrentIndex(-1);
    connect(RzComboBox1, &QComboBox::currentIndexChanged, this, &TWageTableInputForm2::RzComboBox1Change);
    // The base leaves 计算公式 without work; this connection gives it the click, and the enabling
    // below limits it to "3".
    connect(RzToolButton4, &QToolButton::clicked, this, &TWageTableInputForm2::RzToolButton4Click);
    // The formula button opens the wizard only for the question that asks for it.
    RzToolButton4->setEnabled(actionValue_ == QLatin1String("3"));
}

void TWageTableInputForm2::RzComboBox1Change()
{
    guardHandler(this, [this] {
        ClientDataSet *table = DM_->WageTableCDS1;
        // Index 1 is 管理人员 and filters to StaffKind 管理人员. Index 0, or no choice (-1), switches the
        // filter off.
        if (RzComboBox1->currentIndex() == 1) {
            table->setFilter(QStringLiteral("StaffKind='管理人员'"));
            table->setFiltered(true);
        } else {
            table->setFiltered(false);
        }
    });
}

void TWageTableInputForm2::RzToolButton4Click()
{
    // The value is checked again, so a call that does not come from the enabled button also does
    // nothing for other values.
    if (actionValue_ != QLatin1String("3"))
        return;
    TEditWageSheetForm *wizard = TEditWageSheetForm::instance(DM_, this);
    wizard->openFormulaPageOnly();
    // The wizard is shared with the directory. Resetting keeps a result from an earlier run from
    // reading as 完成.
    wizard->setResult(0);
    if (dialogs::showModal(wizard) == 1)
        wizard->storeSheet();
}
