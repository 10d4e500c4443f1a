/*
 * Voucher manager on the shared list: 修改 loads the chosen voucher into the shared voucher editor
 * and shows it modally in edit mode with the 作废 button visible. After the editor closes, the
 * edit-mode state is reset, and a void request the editor left in SetFINVALID is applied to every
 * line of the voucher. 新增 is taken but not served, so it stays inert.
 */
#include "tvouchermanagerform.h"

#include "dialogs.h"
#include "inertcontrol.h"
#include "tdm.h"
#include "tvoucherform.h"
#include "voucherbuilder.h"
#include "voucherstamp.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

TVoucherManagerForm::TVoucherManagerForm(TDM *DM, QWidget *parent)
    : TVoucherListForm(DM, QStringLiteral("凭证管理"),
                       {QStringLiteral("修改"), QStringLiteral("新增"), QStringLiteral("删除"), QStringLiteral("刷新"),
                        QStringLiteral("关闭")},
                       parent)
{
    setObjectName(QStringLiteral("VoucherManagerForm"));
    ModifyAct = toolButtons[0];
    NewAct = toolButtons[1];
    inertcontrol::serve(ModifyAct, this, &TVoucherManagerForm::ModifyActExecute);
    inertcontrol::liveWithRows(ModifyAct, DM->VoucherCDS);
}

// The chosen voucher in the editor, in its edit mode: 确定 stores nothing
// there, 作废 (even followed by 放弃) voids every line of the voucher.
void TVoucherManagerForm::ModifyActExecute()
{
    ClientDataSet &lines = vouchers();
    // Checked before the guard: with a closed or empty dataset there is no current voucher to
    // show, and the editor is not opened.
    if (!lines.active() || lines.isEmpty())
        return;
    runGuarded([&] {
        TvoucherForm *editor = TvoucherForm::instance(DM_, parentWidget());
        // The editor is one shared instance, so its mode and the 作废 button are set before the
        // modal run and put back after it.
        editor->ineditmode = true;
        showInEditor();
        editor->btnZuoFei->show();
        dialogs::showModal(editor);
        // Reset right after the modal run, so the next user of the shared editor finds it outside
        // edit mode with 作废 hidden.
        editor->btnZuoFei->hide();
        editor->ineditmode = false;
        // The editor only raises this flag; it is cleared here before stamping, so a later opening
        // does not void the voucher again.
        if (editor->SetFINVALID) {
            editor->SetFINVALID = false;
            voucherstamp::stamp(lines, QStringLiteral("FINVALID"), true);
        }
    });
}

// The header from the current line, then the voucher's lines in dataset order
// into an emptied grid, nine at most (the editor has nine lines).
void TVoucherManagerForm::showInEditor()
{
    ClientDataSet &lines = vouchers();
    TvoucherForm &editor = *TvoucherForm::instance(DM_, parentWidget());
    editor.cbbFGROUP->setCurrentText(lines.fieldByName(QStringLiteral("FGROUP")).asString());
    editor.edtFNUM->setText(lines.fieldByName(QStringLiteral("FNUM")).asString());
    editor.dtpFDATE->setDate(lines.fieldByName(QStringLiteral("FDATE")).asDate());
    editor.nedtFSERIALNO->setValue(lines.fieldByName(QStringLiteral("FSERIALNO")).asInteger());
    editor.imgZuoFei->setVisible(lines.fieldByName(QStringLiteral("FINVALID")).asBoolean());

    VoucherBuilder builder(editor);
    int row = 1;
    voucherstamp::forEachLine(lines, [&] {
        // Returning only skips this line; forEachLine still walks the rest and then restores the
        // current row.
        if (row > TvoucherForm::EntryLines)
            return;
        const QString summary = lines.fieldByName(QStringLiteral("FEXP")).asString();
        const QString account = lines.fieldByName(QStringLiteral("FACCTSUB")).asString();
        // Only FDC "D" is a debit; any other value, empty included, goes to the credit side with
        // FCREDIT's text.
        if (lines.fieldByName(QStringLiteral("FDC")).asString() == QLatin1String("D"))
            builder.setDebit(row, summary, account, lines.fieldByName(QStringLiteral("FDEBIT")).asString());
        else
            builder.setCredit(row, summary, account, lines.fieldByName(QStringLiteral("FCREDIT")).asString());
        ++row;
    });
}
