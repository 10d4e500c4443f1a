// Every Dobrelo dialog, made as its action makes it and shown: Enter pressed
// in each of its text boxes leaves it open (a one-field prompt aside), and
// Escape closes it without accepting it.
#include "../support/learner.h"

#include "billkind.h"
#include "dialogs.h"
#include "masterentity.h"
#include "masterlistfactory.h"
#include "tbilllistform.h"
#include "tbillvoucherform.h"
#include "tcoursesetoutdetailform.h"
#include "tcoursesetoutform.h"
#include "tdm.h"
#include "teditfixedassetchangeform.h"
#include "teditfixedassetkindform.h"
#include "tedituserform.h"
#include "teditwagesheetform.h"
#include "teditwagetypeform.h"
#include "testenv.h"
#include "tfixedassetchangeform.h"
#include "tfixedassetdepreciationform.h"
#include "tfixedassetkindform.h"
#include "tfixedassetvoucherform.h"
#include "tfrmexpressioninput.h"
#include "tloginform.h"
#include "tmastereditform.h"
#include "tmasterlistform.h"
#include "tnewaccountbookform.h"
#include "tnewbillform.h"
#include "tnewfixedassetform.h"
#include "topenaccountingform.h"
#include "treducefixedassetform.h"
#include "tusermanagementform.h"
#include "tvouchercashierform.h"
#include "tvoucherchargerform.h"
#include "tvouchercheckform.h"
#include "tvouchercheckoutform.h"
#include "tvoucherform.h"
#include "tvouchermanagerform.h"
#include "twagesheetform.h"
#include "twagesheetvoucherform.h"
#include "twagetableinputform.h"
#include "twagetableinputform2.h"
#include "twagetypeform.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

namespace {

using MakeDialog = std::function<QDialog *(TDM &)>;

struct DialogRow {
    std::string name;
    MakeDialog make;
    bool oneFieldPrompt = false;
};

void PrintTo(const DialogRow &row, std::ostream *out)
{
    *out << row.name;
}

template <class Form>
MakeDialog withDM()
{
    return [](TDM &dm) { return new Form(&dm, nullptr); };
}

std::vector<DialogRow> masterDataRows()
{
    std::vector<DialogRow> rows;
    for (const MasterEntity &entity : masterentities::all()) {
        const std::string action = entity.action.toStdString();
        rows.push_back({action + "_list", [&entity](TDM &dm) -> QDialog * {
                            return createMasterListForm(&dm, entity, nullptr);
                        }});
        rows.push_back({action + "_edit", [&entity](TDM &dm) -> QDialog * {
                            return new TMasterEditForm(entity, *(dm.*entity.dataSet), nullptr);
                        }});
    }
    return rows;
}

std::vector<DialogRow> allDialogs()
{
    const BillKind &payable = BillKind::payableKind();
    const BillKind &receivable = BillKind::receivableKind();
    std::vector<DialogRow> rows = {
        {"TloginForm", withDM<TloginForm>()},
        {"TopenAccountingForm", withDM<TopenAccountingForm>()},
        {"TfrmExpressionInput", [](TDM &) { return new TfrmExpressionInput(nullptr); }, true},
        {"TNewAccountBookForm", withDM<TNewAccountBookForm>()},
        {"TusermanagementForm", withDM<TusermanagementForm>()},
        {"TEditUserForm", withDM<TEditUserForm>()},
        {"TCourseSetOutForm", withDM<TCourseSetOutForm>()},
        {"TCourseSetOutdetailForm", withDM<TCourseSetOutdetailForm>()},
        {"TvoucherForm", withDM<TvoucherForm>()},
        {"TVoucherManagerForm", withDM<TVoucherManagerForm>()},
        {"TVoucherCheckForm", withDM<TVoucherCheckForm>()},
        {"TVoucherChargerForm", withDM<TVoucherChargerForm>()},
        {"TVoucherCashierForm", withDM<TVoucherCashierForm>()},
        {"TVoucherCheckoutForm", [](TDM &) { return new TVoucherCheckoutForm(nullptr); }},
        {"TNewBillForm_payable", [&payable](TDM &) { return new TNewBillForm(payable, nullptr); }},
        {"TNewBillForm_receivable", [&receivable](TDM &) { return new TNewBillForm(receivable, nullptr); }},
        {"TBillListForm_payable", [&payable](TDM &dm) { return new TBillListForm(&dm, payable, nullptr); }},
        {"TBillListForm_receivable", [&receivable](TDM &dm) { return new TBillListForm(&dm, receivable, nullptr); }},
        {"TBillVoucherForm_payable", [&payable](TDM &dm) { return new TBillVoucherForm(&dm, payable, nullptr); }},
        {"TBillVoucherForm_receivable",
         [&receivable](TDM &dm) { return new TBillVoucherForm(&dm, receivable, nullptr); }},
        {"TWageTableInputForm", withDM<TWageTableInputForm>()},
        {"TWageTableInputForm2", withDM<TWageTableInputForm2>()},
        {"TWageTypeForm", withDM<TWageTypeForm>()},
        {"TEditWageTypeForm", [](TDM &dm) { return new TEditWageTypeForm(dm.OptionalWageTypeCDS, nullptr); }},
        {"TWageSheetForm", withDM<TWageSheetForm>()},
        {"TEditWageSheetForm", withDM<TEditWageSheetForm>()},
        {"TWageSheetVoucherForm", withDM<TWageSheetVoucherForm>()},
        {"TFixedAssetKindForm", withDM<TFixedAssetKindForm>()},
        {"TEditFixedAssetKindForm", [](TDM &) { return new TEditFixedAssetKindForm(6, 30, nullptr); }},
        {"TFixedAssetChangeForm", withDM<TFixedAssetChangeForm>()},
        {"TEditFixedAssetChangeForm", [](TDM &) { return new TEditFixedAssetChangeForm(6, 30, nullptr); }},
        {"TNewFixedAssetForm", withDM<TNewFixedAssetForm>()},
        {"TReduceFixedAssetForm", withDM<TReduceFixedAssetForm>()},
        {"TFixedAssetDepreciationForm", [](TDM &) { return new TFixedAssetDepreciationForm(nullptr); }},
        {"TFixedAssetVoucherForm", withDM<TFixedAssetVoucherForm>()},
    };
    for (DialogRow &row : masterDataRows())
        rows.push_back(std::move(row));
    return rows;
}

// The boxes the learner types into: line edits, number and date boxes and
// editable combo boxes that are shown and can be changed.
QList<QWidget *> textBoxes(QDialog &dialog)
{
    QList<QWidget *> boxes;
    for (QWidget *widget : dialog.findChildren<QWidget *>()) {
        if (!widget->isVisible() || !widget->isEnabled())
            continue;
        if (auto *line = qobject_cast<QLineEdit *>(widget)) {
            const QWidget *owner = line->parentWidget();
            if (!line->isReadOnly() && !qobject_cast<const QAbstractSpinBox *>(owner) &&
                !qobject_cast<const QComboBox *>(owner))
                boxes.append(line);
        } else if (auto *spin = qobject_cast<QAbstractSpinBox *>(widget)) {
            if (!spin->isReadOnly())
                boxes.append(spin);
        } else if (auto *combo = qobject_cast<QComboBox *>(widget)) {
            if (combo->isEditable())
                boxes.append(combo);
        }
    }
    return boxes;
}

class DialogKeysTable : public ::testing::TestWithParam<DialogRow>
{
protected:
    void SetUp() override
    {
        dialogs::testing::enable();
        dialogs::testing::clear();
        previousFolder_ = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(testenv::makeTempFolder(QStringLiteral("dialogkeys"))));
        dm_ = std::make_unique<TDM>();
        dialog_.reset(GetParam().make(*dm_));
        dialog_->setResult(0);
        learner::activate(dialog_.get());
    }

    void TearDown() override
    {
        dialog_.reset();
        dm_.reset();
        QDir::setCurrent(previousFolder_);
    }

    std::unique_ptr<TDM> dm_;
    std::unique_ptr<QDialog> dialog_;

private:
    QString previousFolder_;
};

TEST_P(DialogKeysTable, EnterInATextBoxDoesNotEndIt)
{
    if (GetParam().oneFieldPrompt)
        GTEST_SKIP() << "a one-field prompt";
    for (QWidget *box : textBoxes(*dialog_)) {
        learner::activate(dialog_.get());
        box->setFocus(Qt::MouseFocusReason);
        learner::enter();
        EXPECT_TRUE(dialog_->isVisible()) << box->metaObject()->className() << " " << box->objectName().toStdString();
        EXPECT_EQ(dialog_->result(), 0) << box->metaObject()->className() << " " << box->objectName().toStdString();
        if (!dialog_->isVisible())
            return;
    }
}

TEST_P(DialogKeysTable, EscapeCancelsIt)
{
    const QList<QWidget *> boxes = textBoxes(*dialog_);
    if (!boxes.isEmpty())
        boxes.first()->setFocus(Qt::MouseFocusReason);
    else if (!QApplication::focusWidget() || QApplication::focusWidget()->window() != dialog_.get())
        dialog_->setFocus();
    learner::escape();
    EXPECT_FALSE(dialog_->isVisible());
    EXPECT_NE(dialog_->result(), int(QDialog::Accepted));
}

INSTANTIATE_TEST_SUITE_P(EveryDialog, DialogKeysTable, ::testing::ValuesIn(allDialogs()),
                         [](const ::testing::TestParamInfo<DialogRow> &info) { return info.param.name; });

} // namespace
