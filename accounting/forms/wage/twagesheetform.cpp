/*
 * The wage sheet directory: a single-row grid over WageSheetCDS. 修改 hands the current sheet to the
 * shared wage-sheet wizard, and BtnOut closes the window.
 */
#include "twagesheetform.h"

#include "dialogs.h"
#include "inertcontrol.h"
#include "tdm.h"
#include "teditwagesheetform.h"

#include <QAction>
#include <QTableView>

TWageSheetForm::TWageSheetForm(TDM *DM, QWidget *parent) : QDialog(parent), DM_(DM)
{
    setObjectName(QStringLiteral("TWageSheetForm"));
    setWindowTitle(QStringLiteral("工资表目录"));
    resize(600, 400);

    buildListChrome(this, DM_->WageSheetCDS,
                    {QStringLiteral("WageSheetName"), QStringLiteral("WageSheetCreater"), QStringLiteral("WageSheetDate")});
    DBGridEh1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGridEh1->setSelectionMode(QAbstractItemView::SingleSelection);
    inertcontrol::serve(ModifyAct, this, &TWageSheetForm::ModifyActExecute);
    inertcontrol::serve(BtnOut, this, &TWageSheetForm::BtnOutClick);
}

void TWageSheetForm::ModifyActExecute()
{
    TEditWageSheetForm *wizard = TEditWageSheetForm::instance(DM_, this);
    wizard->openAtNamePage();
    // The wizard is shared and reused. Resetting its result keeps an earlier run's 1 from reading
    // as 完成, so storeSheet runs only after this run's 完成.
    wizard->setResult(0);
    if (dialogs::showModal(wizard) == 1)
        wizard->storeSheet();
}

void TWageSheetForm::BtnOutClick()
{
    close();
}
