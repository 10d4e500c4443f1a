// The keys of every page wizard of Dobrelo, tried on the shown wizard: Tab
// walks 上一步, 下一步, 完成, 取消 in the order they stand on screen and leaves
// a page's grid; Enter in a text box neither finishes nor leaves the wizard;
// Enter and Space on a focused 下一步 move on a page.
#include "../support/questionfixture.h"
#include "../support/roads.h"
#include "tbillvoucherform.h"
#include "teditwagesheetform.h"
#include "tfixedassetdepreciationform.h"
#include "tfixedassetvoucherform.h"
#include "tvouchercheckoutform.h"
#include "twagesheetvoucherform.h"
#include "wizardchrome.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <memory>

namespace {

// A wizard made for the test, with what its keys are tried on.
struct Wizard
{
    QDialog *dialog;
    WizardChrome *chrome;
    QStackedWidget *pages;
    QTableView *grid = nullptr; // on the first page
    QLineEdit *box = nullptr;   // a text box, on page boxPage
    int boxPage = 0;
};

using MakeWizard = std::function<Wizard(TDM *, QWidget *)>;

template <class Form>
Wizard wizardOf(Form *form, QStackedWidget *pages, QTableView *grid, QLineEdit *box, int boxPage)
{
    return Wizard{form, form, pages, grid, box, boxPage};
}

const std::vector<std::pair<const char *, MakeWizard>> &wizards()
{
    static const std::vector<std::pair<const char *, MakeWizard>> all = {
        {"fixed-asset voucher",
         [](TDM *DM, QWidget *owner) {
             auto *w = new TFixedAssetVoucherForm(DM, owner);
             return wizardOf(w, w->pages, w->assetGrid, nullptr, 0);
         }},
        {"depreciation",
         [](TDM *, QWidget *owner) {
             auto *w = new TFixedAssetDepreciationForm(owner);
             return wizardOf(w, w->RzPageControl1, nullptr, w->cbbVoucherSUB->lineEdit(), 0);
         }},
        {"bill voucher",
         [](TDM *DM, QWidget *owner) {
             auto *w = new TBillVoucherForm(DM, BillKind::payableKind(), owner);
             return wizardOf(w, w->pages, w->billGrid, w->edtVoucherFEXP, 1);
         }},
        {"wage voucher",
         [](TDM *DM, QWidget *owner) {
             auto *w = new TWageSheetVoucherForm(DM, owner);
             return wizardOf(w, w->RzPageControl1, w->sheetGrid, w->edtEXP, 3);
         }},
        {"wage sheet",
         [](TDM *DM, QWidget *owner) {
             auto *w = new TEditWageSheetForm(DM, owner);
             w->openAtNamePage();
             return wizardOf(w, w->RzPageControl1, nullptr, w->edtWageSheetName, 0);
         }},
        {"period closing",
         [](TDM *, QWidget *owner) {
             auto *w = new TVoucherCheckoutForm(owner);
             return wizardOf(w, w->RzPageControl1, nullptr, nullptr, 0);
         }},
    };
    return all;
}

class WizardKeys : public SystemQuestion
{
protected:
    Wizard show(const MakeWizard &make)
    {
        Wizard wizard = make(dm.get(), form.get());
        learner::activate(wizard.dialog);
        return wizard;
    }
};

QList<QPushButton *> buttonRow(const Wizard &w)
{
    return {w.chrome->rzbtbtnPre, w.chrome->rzbtbtnNext, w.chrome->btnFinish, w.chrome->btnCancel};
}

// The captions of the buttons of the row that can be pressed, left to right.
std::string usableButtons(const Wizard &w)
{
    QStringList usable;
    for (QPushButton *button : buttonRow(w))
        if (button->isVisible() && button->isEnabled())
            usable << button->text();
    return usable.join(QLatin1Char(' ')).toStdString();
}

// The wizard buttons the focus reaches, in order, tabbing on from the button
// that has it now until it comes back to a button already seen.
QStringList buttonsReachedByTab(const Wizard &w)
{
    const QList<QPushButton *> buttons = buttonRow(w);
    QStringList reached;
    for (int press = 0; press < 60; ++press) {
        for (QPushButton *button : buttons)
            if (button->hasFocus() && !reached.contains(button->text()))
                reached << button->text();
            else if (button->hasFocus())
                return reached;
        learner::tab();
    }
    return reached;
}

TEST_F(WizardKeys, TabFollowsTheButtonRowAndLeavesTheGrid)
{
    start(QStringLiteral("asset02"));
    for (const auto &[name, make] : wizards()) {
        SCOPED_TRACE(name);
        Wizard w = show(make);
        // From the first page's grid, or from the page's first control, the
        // first button Tab reaches is 下一步 (上一步 is off on page 1).
        if (w.grid) {
            w.grid->setFocus();
            learner::tab();
            EXPECT_FALSE(w.grid->hasFocus()) << "Tab stayed in the grid";
        }
        ASSERT_TRUE(learner::tabTo(w.chrome->rzbtbtnNext));
        EXPECT_EQ(buttonsReachedByTab(w).join(QLatin1Char(' ')).toStdString(), "下一步 完成 取消");
        // On the second page 上一步 joins in, before 下一步.
        learner::enter();
        ASSERT_EQ(w.pages->currentIndex(), 1) << "Enter on 下一步 did not move on";
        ASSERT_TRUE(learner::tabTo(w.chrome->rzbtbtnPre));
        EXPECT_EQ(buttonsReachedByTab(w).join(QLatin1Char(' ')).toStdString(), usableButtons(w));
        ASSERT_TRUE(learner::tabTo(w.chrome->rzbtbtnPre));
        learner::space();
        EXPECT_EQ(w.pages->currentIndex(), 0) << "Space on 上一步 did not move back";
        EXPECT_TRUE(w.dialog->isVisible());
        EXPECT_EQ(w.dialog->result(), 0);
        delete w.dialog;
    }
}

TEST_F(WizardKeys, EnterInATextBoxNeitherFinishesNorLeaves)
{
    start(QStringLiteral("asset02"));
    for (const auto &[name, make] : wizards()) {
        SCOPED_TRACE(name);
        Wizard w = show(make);
        if (!w.box) {
            delete w.dialog;
            continue;
        }
        for (int page = 0; page < w.boxPage; ++page)
            pressButton(Road::Mouse, w.chrome->rzbtbtnNext);
        ASSERT_TRUE(w.box->isVisible());
        learner::clickInto(w.box);
        learner::type(QStringLiteral("abc"));
        learner::enter();
        EXPECT_TRUE(w.dialog->isVisible());
        EXPECT_EQ(w.dialog->result(), 0);
        EXPECT_EQ(w.pages->currentIndex(), w.boxPage);
        delete w.dialog;
    }
}

// The boxes whose value no step reads (the voucher's kind, summary or period
// that the wizard fixes itself) are shown greyed, so none looks as if it
// could change the voucher.
TEST_F(WizardKeys, BoxesThatAreNotReadAreShownGreyed)
{
    TDM data;
    auto depreciation = std::make_unique<TFixedAssetDepreciationForm>(nullptr);
    auto assetVoucher = std::make_unique<TFixedAssetVoucherForm>(&data, nullptr);
    auto wageVoucher = std::make_unique<TWageSheetVoucherForm>(&data, nullptr);
    const std::pair<const char *, QWidget *> unread[] = {
        {"计提折旧 凭证类型", depreciation->cbbVoucherType}, {"计提折旧 凭证摘要", depreciation->edtVoucherFEXP},
        {"固定资产凭证 凭证类型", assetVoucher->cbbVoucherType}, {"工资凭证向导 会计期间", wageVoucher->cbbPeriod},
        {"工资凭证向导 贷方类型", wageVoucher->cbbVoucherType},
    };
    for (const auto &[name, box] : unread)
        EXPECT_FALSE(box->isEnabled()) << name;
    // The boxes that are read stay live.
    for (QWidget *box : std::initializer_list<QWidget *>{depreciation->cbbVoucherSUB, wageVoucher->cbbCredit,
                                                         wageVoucher->cbbDebit, wageVoucher->edtEXP})
        EXPECT_TRUE(box->isEnabled()) << box->metaObject()->className();
}

} // namespace
