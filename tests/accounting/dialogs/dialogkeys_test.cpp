// Every Dobrelo dialog, made as its action makes it and shown: Enter pressed
// in each of its text boxes leaves it open (a one-field prompt aside), and
// Escape closes it without accepting it. Shown again after the focus moved
// on, it opens with the focus where its first showing put it. Every box of a
// form with 取消 or 放弃 changed and the form cancelled leaves the datasets
// and the folder as they were; every box of every page of a wizard typed
// into keeps what was typed through 上一步 and 下一步.
#include "../support/learner.h"

#include "billkind.h"
#include "clientdataset.h"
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
#include "../support/sharedfolder.h"
#include "paths.h"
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
#include "wizardchrome.h"
#include "wizardpages.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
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

// A line edit of its own (not the one inside a number, date or list box) or a
// number or date box, that is not read-only.
bool typedInto(QWidget *widget)
{
    if (auto *line = qobject_cast<QLineEdit *>(widget)) {
        const QWidget *owner = line->parentWidget();
        return !line->isReadOnly() && !qobject_cast<const QAbstractSpinBox *>(owner) &&
               !qobject_cast<const QComboBox *>(owner);
    }
    auto *spin = qobject_cast<QAbstractSpinBox *>(widget);
    return spin && !spin->isReadOnly();
}

// The boxes the learner types into: line edits, number and date boxes and
// editable combo boxes that are shown and can be changed.
QList<QWidget *> textBoxes(QDialog &dialog)
{
    QList<QWidget *> boxes;
    for (QWidget *widget : dialog.findChildren<QWidget *>()) {
        if (!widget->isVisible() || !widget->isEnabled())
            continue;
        if (qobject_cast<QLineEdit *>(widget) || qobject_cast<QAbstractSpinBox *>(widget)) {
            if (typedInto(widget))
                boxes.append(widget);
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
        winpath::testing::setProgramFolder(testenv::makeTempFolder(QStringLiteral("dialogkeys")));
        // Started from a shared folder that holds links under the names it writes.
        shared_.enter();
        dm_ = std::make_unique<TDM>();
        dialog_.reset(GetParam().make(*dm_));
        dialog_->setResult(0);
        learner::activate(dialog_.get());
    }

    void TearDown() override
    {
        dialog_.reset();
        dm_.reset();
        shared_.expectUntouched();
        shared_.restore();
        winpath::testing::setProgramFolder(QString());
    }

    std::unique_ptr<TDM> dm_;
    std::unique_ptr<QDialog> dialog_;

private:
    SharedFolder shared_;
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

// Shown again after the learner tabbed on and the dialog was closed, the
// dialog opens with the focus where its first showing put it: keys typed at
// once go to its first box, not to the button that closed it last time.
TEST_P(DialogKeysTable, OpensAgainWithTheFocusOfItsFirstShowing)
{
    QWidget *first = QApplication::focusWidget();
    if (!first || first->window() != dialog_.get())
        GTEST_SKIP() << "nothing in it takes the focus";
    for (int press = 0; press < 3; ++press)
        learner::tab();
    if (QApplication::focusWidget() == first)
        GTEST_SKIP() << "Tab does not move the focus";
    dialog_->hide();
    dialog_->setResult(0);
    learner::activate(dialog_.get());
    EXPECT_EQ(QApplication::focusWidget(), first)
        << "the focus is on " << learner::nameOf(QApplication::focusWidget()) << ", first it was on "
        << learner::nameOf(first);
}

// What the learner can change in a form, in Tab order: text, number, date and
// list boxes and check boxes that are shown and enabled.
QList<QWidget *> changeableBoxes(QDialog &dialog)
{
    QList<QWidget *> boxes;
    for (QWidget *widget = dialog.nextInFocusChain(); widget && widget != &dialog; widget = widget->nextInFocusChain()) {
        if (widget->window() != &dialog || !widget->isVisible() || !widget->isEnabled())
            continue;
        if (qobject_cast<QLineEdit *>(widget) || qobject_cast<QAbstractSpinBox *>(widget)) {
            if (typedInto(widget))
                boxes.append(widget);
        } else if (auto *combo = qobject_cast<QComboBox *>(widget)) {
            boxes.append(combo);
        } else if (auto *text = qobject_cast<QPlainTextEdit *>(widget)) {
            if (!text->isReadOnly())
                boxes.append(text);
        } else if (qobject_cast<QCheckBox *>(widget)) {
            boxes.append(widget);
        }
    }
    return boxes;
}

// Changes the box as the learner does, with real clicks and keys: a text box
// retyped, a number or date box stepped up, a list box given another entry, a
// check box clicked.
void changeBox(QWidget *box)
{
    if (auto *check = qobject_cast<QCheckBox *>(box)) {
        QTest::mouseClick(check, Qt::LeftButton, {}, check->rect().center());
    } else if (auto *combo = qobject_cast<QComboBox *>(box); combo && !combo->isEditable()) {
        // Reached as Tab reaches it, the next entry chosen with the arrow key.
        combo->setFocus(Qt::TabFocusReason);
        learner::press(combo->currentIndex() + 1 < combo->count() ? Qt::Key_Down : Qt::Key_Home);
    } else if (qobject_cast<QAbstractSpinBox *>(box)) {
        learner::clickInto(box, false);
        learner::press(Qt::Key_Up);
    } else if (qobject_cast<QPlainTextEdit *>(box)) {
        learner::clickInto(box, false);
        learner::type(QStringLiteral("7"));
    } else {
        learner::clickInto(box);
        learner::type(QStringLiteral("7"));
    }
}

QString valueOf(QWidget *box)
{
    if (auto *check = qobject_cast<QCheckBox *>(box))
        return QString::number(check->isChecked());
    if (auto *combo = qobject_cast<QComboBox *>(box))
        return combo->currentText();
    if (auto *spin = qobject_cast<QAbstractSpinBox *>(box))
        return spin->text();
    if (auto *text = qobject_cast<QPlainTextEdit *>(box))
        return text->toPlainText();
    return static_cast<QLineEdit *>(box)->text();
}

std::string nameOf(QWidget *box)
{
    return std::string(box->metaObject()->className()) + " " + box->objectName().toStdString();
}

// The datasets' rows (a row being edited with its new values), their states,
// and the files of the program folder, where Dobrelo saves.
QList<QByteArray> dataState(TDM &dm)
{
    QList<QByteArray> state;
    for (ClientDataSet *dataSet : dm.findChildren<ClientDataSet *>()) {
        state << dataSet->objectName().toUtf8() + ' ' + QByteArray::number(int(dataSet->state()));
        if (dataSet->active())
            state << dataSet->contentCopy()->saveToBytes(PacketFormat::Binary);
    }
    for (const QFileInfo &file : QDir(winpath::programFolder()).entryInfoList(QDir::Files)) {
        QFile f(file.filePath());
        state << file.fileName().toUtf8() << (f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("unreadable"));
    }
    return state;
}

// The wizard's pages shown one after the other with 下一步, from the page it
// opened on; work runs on each.
WizardPages *navigationOf(QDialog &dialog)
{
    const QList<WizardPages *> found = dialog.findChildren<WizardPages *>();
    return found.size() == 1 ? found.first() : nullptr;
}

QStackedWidget *pagesOf(QDialog &dialog)
{
    WizardPages *navigation = navigationOf(dialog);
    return navigation ? qobject_cast<QStackedWidget *>(navigation->parent()) : nullptr;
}

void clickButton(QPushButton *button)
{
    ASSERT_TRUE(button->isVisible() && button->isEnabled()) << button->text().toStdString();
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
}

// Extra work of a form, done before its boxes are changed: what its own
// buttons change at once.
void extraWork(QDialog &dialog)
{
    auto *wizard = qobject_cast<TEditWageSheetForm *>(&dialog);
    if (!wizard)
        return;
    // An item moved into the sheet, a new item made and a formula built.
    wizard->RzPageControl1->setCurrentIndex(TEditWageSheetForm::ItemPage);
    QTest::mouseClick(wizard->RzBitBtn8, Qt::LeftButton);
    wizard->RzPageControl1->setCurrentIndex(TEditWageSheetForm::FormulaPage);
    QTest::mouseClick(wizard->RzButton15, Qt::LeftButton);
    QTest::mouseClick(wizard->operatorButtons.first(), Qt::LeftButton);
    wizard->RzPageControl1->setCurrentIndex(TEditWageSheetForm::NamePage);
}

// Every box changed on every page, then 取消 or 放弃: the datasets and the
// files are as they were before the form opened.
TEST_P(DialogKeysTable, CancelledAfterEveryBoxChangedLeavesTheDataAsItWas)
{
    QPushButton *cancel = nullptr;
    for (QPushButton *button : dialog_->findChildren<QPushButton *>())
        if (button->isVisible() && (button->text() == QStringLiteral("取消") || button->text() == QStringLiteral("放弃")))
            cancel = button;
    if (!cancel)
        GTEST_SKIP() << "no 取消 or 放弃";
    // A new form on new data: what its first showing does counts too.
    dialog_.reset();
    dm_ = std::make_unique<TDM>();
    const QList<QByteArray> before = dataState(*dm_);
    dialog_.reset(GetParam().make(*dm_));
    dialog_->setResult(0);
    learner::activate(dialog_.get());
    cancel = nullptr;
    for (QPushButton *button : dialog_->findChildren<QPushButton *>())
        if (button->isVisible() && (button->text() == QStringLiteral("取消") || button->text() == QStringLiteral("放弃")))
            cancel = button;
    ASSERT_NE(cancel, nullptr);
    extraWork(*dialog_);
    QStackedWidget *pages = pagesOf(*dialog_);
    auto *chrome = dynamic_cast<WizardChrome *>(dialog_.get());
    for (;;) {
        for (QWidget *box : changeableBoxes(*dialog_))
            changeBox(box);
        if (!pages || !chrome || !chrome->rzbtbtnNext->isVisible() || !chrome->rzbtbtnNext->isEnabled())
            break;
        const int page = pages->currentIndex();
        clickButton(chrome->rzbtbtnNext);
        if (pages->currentIndex() == page)
            break;
    }
    ASSERT_TRUE(dialog_->isVisible());
    clickButton(cancel);
    EXPECT_FALSE(dialog_->isVisible());
    EXPECT_NE(dialog_->result(), 1);
    const QList<QByteArray> after = dataState(*dm_);
    ASSERT_EQ(after.size(), before.size());
    QString named;
    for (int i = 0; i < before.size(); ++i) {
        if (!before[i].contains('\0'))
            named = QString::fromUtf8(before[i]); // a dataset's name and state, or a file's name
        EXPECT_TRUE(after[i] == before[i]) << "changed: " << named.toStdString() << " → "
                                           << (after[i].contains('\0') ? "other rows" : after[i].toStdString());
    }
    EXPECT_TRUE(dialogs::testing::messages().isEmpty()) << dialogs::testing::messages().join('|').toStdString();
}

// Every box of every page of a wizard typed into; then 上一步 to the first
// page and 下一步 to the last: at every step every box holds what was typed.
TEST_P(DialogKeysTable, AWizardKeepsWhatWasTypedThroughBackAndNext)
{
    auto *chrome = dynamic_cast<WizardChrome *>(dialog_.get());
    QStackedWidget *pages = pagesOf(*dialog_);
    if (!chrome || !pages)
        GTEST_SKIP() << "not a wizard";
    ASSERT_EQ(pages->currentIndex(), 0);
    QList<std::pair<QWidget *, QString>> typed;
    for (int page = 0; page < pages->count(); ++page) {
        ASSERT_EQ(pages->currentIndex(), page);
        const QList<QWidget *> boxes = changeableBoxes(*dialog_);
        for (QWidget *box : boxes)
            changeBox(box);
        for (QWidget *box : boxes)
            typed.append({box, valueOf(box)});
        if (page + 1 < pages->count())
            clickButton(chrome->rzbtbtnNext);
    }
    if (typed.isEmpty())
        GTEST_SKIP() << "no box to type into";
    const auto expectKept = [&](const char *step) {
        for (const auto &[box, value] : typed)
            EXPECT_EQ(valueOf(box).toStdString(), value.toStdString())
                << nameOf(box) << " after " << step << " to page " << pages->currentIndex() + 1;
    };
    while (pages->currentIndex() > 0) {
        clickButton(chrome->rzbtbtnPre);
        expectKept("上一步");
    }
    while (pages->currentIndex() + 1 < pages->count()) {
        clickButton(chrome->rzbtbtnNext);
        expectKept("下一步");
    }
    EXPECT_TRUE(dialogs::testing::messages().isEmpty()) << dialogs::testing::messages().join('|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(EveryDialog, DialogKeysTable, ::testing::ValuesIn(allDialogs()),
                         [](const ::testing::TestParamInfo<DialogRow> &info) { return info.param.name; });

} // namespace
