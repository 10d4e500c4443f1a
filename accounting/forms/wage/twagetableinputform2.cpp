#include "twagetableinputform2.h"

#include "handlerguard.h"
#include "tdm.h"

#include <QComboBox>

namespace {

const QStringList kColumns = {
    QStringLiteral("Dname"),          QStringLiteral("StaffNo"),         QStringLiteral("StaffName"),
    QStringLiteral("StaffKind"),      QStringLiteral("TotalGrossPay"),   QStringLiteral("ActualTotals"),
    QStringLiteral("TotalDeductions"), QStringLiteral("BaseWage"),       QStringLiteral("JobSubsidies"),
    QStringLiteral("PersonalLeaveDays"), QStringLiteral("LeaveDeduction"), QStringLiteral("SickLeaveDays"),
    QStringLiteral("SickLeaveDeduction")};

} // namespace

TWageTableInputForm2::TWageTableInputForm2(TDM *DM, QWidget *parent)
    : WageTableInputBase(DM->WageTableCDS1, 50, kColumns, kColumns, parent), DM_(DM)
{
    setObjectName(QStringLiteral("TWageTableInputForm2"));
    RzComboBox1->addItems({QStringLiteral("2014年12月全员工资表"), QStringLiteral("管理人员")});
    RzComboBox1->setCurrentIndex(-1);
    connect(RzComboBox1, &QComboBox::currentIndexChanged, this, &TWageTableInputForm2::RzComboBox1Change);
}

void TWageTableInputForm2::RzComboBox1Change()
{
    guardHandler(this, [this] {
        ClientDataSet *table = DM_->WageTableCDS1;
        if (RzComboBox1->currentIndex() == 1) {
            table->setFilter(QStringLiteral("StaffKind='管理人员'"));
            table->setFiltered(true);
        } else {
            table->setFiltered(false);
        }
    });
}
