/*
 * Sets up the shared wage input over WageTableCDS at 100 per day of personal leave. Of its
 * thirteen columns, only BaseWage, JobSubsidies and PersonalLeaveDays are listed as editable, and
 * one sheet choice is offered.
 */
#include "twagetableinputform.h"

#include "tdm.h"
#include "twodecimaldelegate.h"

#include <QComboBox>
#include <QTableView>

TWageTableInputForm::TWageTableInputForm(TDM *DM, QWidget *parent)
    : WageTableInputBase(DM->WageTableCDS, 100,
                         {QStringLiteral("Dname"), QStringLiteral("StaffNo"), QStringLiteral("StaffName"),
                          QStringLiteral("StaffKind"), QStringLiteral("BaseWage"), QStringLiteral("JobSubsidies"),
                          QStringLiteral("TotalGrossPay"), QStringLiteral("PersonalLeaveDays"),
                          QStringLiteral("LeaveDeduction"), QStringLiteral("TaxableSalary"),
                          QStringLiteral("WithholdingTax"), QStringLiteral("TotalDeductions"),
                          QStringLiteral("ActualTotals")},
                         {QStringLiteral("BaseWage"), QStringLiteral("JobSubsidies"), QStringLiteral("PersonalLeaveDays")},
                         parent)
{
    setObjectName(QStringLiteral("TWageTableInputForm"));
    // The only choice, selected at once; no handler is attached to the box here.
    RzComboBox1->addItem(QStringLiteral("2014年12月全员工资表"));
    RzComboBox1->setCurrentIndex(0);
    // Column 4 is BaseWage in the column list, so the index must move if the list order changes.
    // This delegate replaces the base's one for that column only and still names BaseWage as an
    // amount, so typing reads amounts as before.
    DBGridEh1->setItemDelegateForColumn(4, new TwoDecimalDelegate(this, {QStringLiteral("BaseWage")}));
}
