/*
 * Binds each menu action name of the main window to an ActionForm, which holds a creator for the
 * action's dialog plus optional work before a showing and after one. formAction adapts typed
 * callbacks to the QDialog-based slots with a static_cast. showVoucherFilledBy builds the after
 * step that the voucher wizards share. registerForms runs the six area registrations, each of
 * which calls setActionForm for its action names. The TDM, the main window and the captured
 * entities and bill kinds are held by reference, so they must outlive the registered actions.
 */
#include "registerforms.h"

#include "billkind.h"
#include "dialogs.h"
#include "masterentity.h"
#include "masterlistfactory.h"
#include "taccoutmainform.h"
#include "tbilllistform.h"
#include "tbillvoucherform.h"
#include "tcoursesetoutform.h"
#include "tdm.h"
#include "tfixedassetchangeform.h"
#include "tfixedassetdepreciationform.h"
#include "tfixedassetkindform.h"
#include "tfixedassetvoucherform.h"
#include "tmasterlistform.h"
#include "tnewaccountbookform.h"
#include "tnewbillform.h"
#include "tnewfixedassetform.h"
#include "toneamountledgergrid.h"
#include "treducefixedassetform.h"
#include "tusermanagementform.h"
#include "tvouchercashierform.h"
#include "tvoucherchargerform.h"
#include "tvouchercheckform.h"
#include "tvouchercheckoutform.h"
#include "tvouchermanagerform.h"
#include "voucherstamp.h"
#include "tvoucherform.h"
#include "twagesheetform.h"
#include "twagesheetvoucherform.h"
#include "twagetableinputform.h"
#include "twagetableinputform2.h"
#include "twagetypeform.h"

#include <QDialog>
#include <functional>

namespace {

// One action's form of class Form: created by create on first use, with
// optional work before every showing and after a showing that returned 1.
template <class Form>
TaccoutmainForm::ActionForm formAction(std::function<Form *(QWidget *parent)> create,
                                       std::function<void(Form &)> before = {},
                                       std::function<void(Form &)> after = {})
{
    // The create slot also takes a configuration string; formAction's adapter drops it, and only
    // the wage input action builds its creator by hand to use it.
    TaccoutmainForm::ActionForm action;
    action.create = [create](QWidget *parent, const QString &) { return create(parent); };
    // An empty before or after leaves that slot unset, so the main window sees no work for it.
    if (before)
        action.before = [before](QDialog &form) { before(static_cast<Form &>(form)); };
    if (after)
        action.after = [after](QDialog &form) { after(static_cast<Form &>(form)); };
    return action;
}

// A voucher wizard's work after 完成: the wizard fills the run's voucher
// editor, which is then shown.
template <class Wizard>
std::function<void(Wizard &)> showVoucherFilledBy(TDM &DM, TaccoutmainForm &main)
{
    // DM and main are captured by reference, so the returned function is valid only while both
    // live.
    return [&DM, &main](Wizard &wizard) {
        // This is the same instance call actInputVoucher uses, so the wizard fills the editor the
        // menu also opens.
        TvoucherForm *editor = TvoucherForm::instance(&DM, &main);
        // The wizard fills the editor before it is shown, so the editor opens already holding the
        // wizard's voucher.
        wizard.fillVoucher(*editor);
        dialogs::showModal(editor);
    };
}

// General ledger: the voucher editor (one for the run, shared with the
// voucher wizards), the voucher workflow and the period-end closing.
void registerLedgerForms(TaccoutmainForm &main, TDM &DM)
{
    // Created through instance rather than new, so this action and the wizards' after steps reach
    // the same editor.
    main.setActionForm(QStringLiteral("actInputVoucher"),
                       formAction<TvoucherForm>([&DM](QWidget *owner) { return TvoucherForm::instance(&DM, owner); }));
    main.setActionForm(QStringLiteral("actVoucherManager"), formAction<TVoucherManagerForm>([&DM](QWidget *owner) {
                           return new TVoucherManagerForm(&DM, owner);
                       }));
    main.setActionForm(QStringLiteral("actVoucherCheck"), formAction<TVoucherCheckForm>([&DM](QWidget *owner) {
                           return new TVoucherCheckForm(&DM, owner);
                       }));
    main.setActionForm(QStringLiteral("actVoucherCharger"), formAction<TVoucherChargerForm>([&DM](QWidget *owner) {
                           return new TVoucherChargerForm(&DM, owner);
                       }));
    main.setActionForm(QStringLiteral("actVoucherCashier"), formAction<TVoucherCashierForm>([&DM](QWidget *owner) {
                           return new TVoucherCashierForm(&DM, owner);
                       }));
    main.setActionForm(QStringLiteral("actVoucherCheckOut"),
                       formAction<TVoucherCheckoutForm>(
                           [](QWidget *owner) { return new TVoucherCheckoutForm(owner); }, {},
                           [&DM](TVoucherCheckoutForm &) { voucherstamp::closePeriod(*DM.VoucherCDS); }));
}

// System: account sets and operators.
void registerSystemForms(TaccoutmainForm &main, TDM &DM)
{
    main.setActionForm(QStringLiteral("actNewAccountBook"),
                       formAction<TNewAccountBookForm>(
                           [&DM](QWidget *owner) { return new TNewAccountBookForm(&DM, owner); }, {},
                           [&main](TNewAccountBookForm &wizard) {
                               // The set is saved before openNewAccountBook runs, so the main
                               // window finds the new set already appended.
                               wizard.SaveAccountBook();
                               main.openNewAccountBook();
                           }));
    main.setActionForm(QStringLiteral("actUserManager"),
                       formAction<TusermanagementForm>(
                           [&DM](QWidget *owner) { return new TusermanagementForm(&DM, owner); },
                           [](TusermanagementForm &form) {
                               // Both flags are set again before every showing, so a form reopened
                               // after being cleared gets them back.
                               form.setcanModify(true);
                               form.setcanNew(true);
                           }));
}

// Master data: chart of accounts, currencies, voucher kinds, departments,
// staff, areas, suppliers, customers, payment methods and clauses, opening
// balances, fixed-asset kinds and change ways.
void registerMasterDataForms(TaccoutmainForm &main, TDM &DM)
{
    for (const MasterEntity &entity : masterentities::all())
        main.setActionForm(entity.action, formAction<TMasterListForm>([&DM, &entity](QWidget *owner) {
                               return createMasterListForm(&DM, entity, owner);
                           }));
    main.setActionForm(QStringLiteral("ACTCourseSetOut"), formAction<TCourseSetOutForm>([&DM](QWidget *owner) {
                           return new TCourseSetOutForm(&DM, owner);
                       }));
}

// One kind of bill: its entry dialog (the bill stored on 确定), its list and
// its voucher wizard (the voucher editor filled on 完成 and shown).
void registerBillKind(TaccoutmainForm &main, TDM &DM, const BillKind &kind, const char *newAction,
                      const char *listAction, const char *voucherAction)
{
    // The action names are plain ASCII literals, so QLatin1String converts them without loss.
    main.setActionForm(QLatin1String(newAction),
                       formAction<TNewBillForm>(
                           [&DM, &kind](QWidget *owner) {
                               auto *form = new TNewBillForm(kind, owner);
                               // The line grid is tied to this kind's dataset when the form is
                               // made, so each bill kind's lines go to its own dataset.
                               form->OneAmountLedgerGrid1->storesLinesIn(*kind.dataSet(DM));
                               return form;
                           },
                           {},
                                                [&DM, &kind](TNewBillForm &form) { form.storeBill(*kind.dataSet(DM)); }));
    main.setActionForm(QLatin1String(listAction), formAction<TBillListForm>([&DM, &kind](QWidget *owner) {
                           return new TBillListForm(&DM, kind, owner);
                       }));
    main.setActionForm(QLatin1String(voucherAction),
                       formAction<TBillVoucherForm>(
                           [&DM, &kind](QWidget *owner) { return new TBillVoucherForm(&DM, kind, owner); }, {},
                           showVoucherFilledBy<TBillVoucherForm>(DM, main)));
}

// Receivables and payables: bills, bill lists and bill vouchers.
void registerBillForms(TaccoutmainForm &main, TDM &DM)
{
    // Payables register under the credit action names and receivables under the debit ones; both
    // share one registration routine and differ only in kind and names.
    registerBillKind(main, DM, BillKind::payableKind(), "actNewCredit", "actCreditCDSList", "actCreditCDSVoucher");
    registerBillKind(main, DM, BillKind::receivableKind(), "actNewDebit", "actDebitList", "actDebitVoucher");
}

// Wages: wage items, wage input (form chosen by the configuration value),
// wage sheets and the wage voucher.
void registerWageForms(TaccoutmainForm &main, TDM &DM)
{
    TaccoutmainForm::ActionForm wageInput;
    // value is the configuration value handed to the creator: exactly "1" picks the first input
    // form, and any other value, empty included, picks the second form, which also receives it.
    wageInput.create = [&DM](QWidget *owner, const QString &value) -> QDialog * {
        if (value == QLatin1String("1"))
            return new TWageTableInputForm(&DM, owner);
        return new TWageTableInputForm2(&DM, owner, value);
    };
    // This is registered without formAction because its creator needs the value that formAction's
    // adapter drops.
    main.setActionForm(QStringLiteral("actWageTableInput"), wageInput);
    main.setActionForm(QStringLiteral("actWageType"),
                       formAction<TWageTypeForm>([&DM](QWidget *owner) { return new TWageTypeForm(&DM, owner); }));
    main.setActionForm(QStringLiteral("actWageSheetVoucher"),
                       formAction<TWageSheetVoucherForm>(
                           [&DM](QWidget *owner) { return new TWageSheetVoucherForm(&DM, owner); }, {},
                           showVoucherFilledBy<TWageSheetVoucherForm>(DM, main)));
    main.setActionForm(QStringLiteral("actWageSheet"),
                       formAction<TWageSheetForm>([&DM](QWidget *owner) { return new TWageSheetForm(&DM, owner); }));
}

// Fixed assets: new cards, reduction, depreciation and asset vouchers.
void registerFixedAssetForms(TaccoutmainForm &main, TDM &DM)
{
    main.setActionForm(QStringLiteral("actFixedAssetKind"), formAction<TFixedAssetKindForm>([&DM](QWidget *owner) {
                           return new TFixedAssetKindForm(&DM, owner);
                       }));
    main.setActionForm(QStringLiteral("actFixedAssetChange"), formAction<TFixedAssetChangeForm>([&DM](QWidget *owner) {
                           return new TFixedAssetChangeForm(&DM, owner);
                       }));
    main.setActionForm(QStringLiteral("actNewFixedAsset"),
                       formAction<TNewFixedAssetForm>(
                           [&DM](QWidget *owner) { return new TNewFixedAssetForm(&DM, owner); }));
    main.setActionForm(QStringLiteral("actReduceFixedAsset"),
                       formAction<TReduceFixedAssetForm>(
                           [&DM](QWidget *owner) { return new TReduceFixedAssetForm(&DM, owner); },
                           [](TReduceFixedAssetForm &form) { form.FormShow(); },
                           [](TReduceFixedAssetForm &form) { form.storeReduction(); }));
    main.setActionForm(QStringLiteral("actFixedAssetDepreciation"),
                       formAction<TFixedAssetDepreciationForm>(
                           [](QWidget *owner) { return new TFixedAssetDepreciationForm(owner); }, {},
                           showVoucherFilledBy<TFixedAssetDepreciationForm>(DM, main)));
    main.setActionForm(QStringLiteral("actFixedAssetVoucher"),
                       formAction<TFixedAssetVoucherForm>(
                           [&DM](QWidget *owner) { return new TFixedAssetVoucherForm(&DM, owner); }, {},
                           showVoucherFilledBy<TFixedAssetVoucherForm>(DM, main)));
}

} // namespace

void registerForms(TaccoutmainForm &accoutmainForm, TDM &DM)
{
    // Each area registers its own action names; the calls share nothing but the main window and
    // the TDM.
    registerSystemForms(accoutmainForm, DM);
    registerMasterDataForms(accoutmainForm, DM);
    registerLedgerForms(accoutmainForm, DM);
    registerBillForms(accoutmainForm, DM);
    registerWageForms(accoutmainForm, DM);
    registerFixedAssetForms(accoutmainForm, DM);
}
