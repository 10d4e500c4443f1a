// The voucher workflow dialogs and the period-end closing through Dobrelo's
// main window, on the shipped workflow question's three vouchers (rows 0-1:
// 记 0001, rows 2-4: 记 0002, rows 5-6: 记 0003).
#include "datasettablemodel.h"
#include "ledgergrid.h"
#include "../support/learner.h"
#include "../support/questionfixture.h"
#include "rowwrite.h"
#include "tvouchercashierform.h"
#include "tvoucherchargerform.h"
#include "tvouchercheckform.h"
#include "tvouchercheckoutform.h"
#include "tvoucherform.h"
#include "tvouchermanagerform.h"
#include "userforms.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QSpinBox>
#include <QStackedWidget>
#include <QToolBar>
#include <QTableView>
#include <QTreeWidget>

namespace {

class Workflow : public SystemQuestion
{
protected:
    void SetUp() override
    {
        SystemQuestion::SetUp();
        start(QStringLiteral("workflow01"));
    }

    ClientDataSet &vouchers() { return *dm->VoucherCDS; }

    QString at(int row, const char *field)
    {
        const QVariant value = vouchers().valueAt(row, vouchers().findField(QString::fromLatin1(field)));
        return value.typeId() == QMetaType::Bool ? (value.toBool() ? QStringLiteral("T") : QString())
                                                 : value.toString();
    }

    // The field of every row shown, in order.
    QStringList column(const char *field)
    {
        QStringList values;
        for (int row = 0; row < vouchers().recordCount(); ++row)
            values << at(row, field);
        return values;
    }

    // Opens the list dialog of action, picks row and presses its first button.
    template <class Form>
    void stampRow(const char *action, int row)
    {
        answerWith<Form>([row](Form &list) {
            clickRow(list.DBGridEh1, row);
            list.toolButtons[0]->trigger();
            list.toolButtons[4]->trigger();
        });
        trigger(action);
    }

    void closePeriod()
    {
        answerWith<TVoucherCheckoutForm>([](TVoucherCheckoutForm &wizard) {
            QTest::mouseClick(wizard.btnFinish, Qt::LeftButton);
        });
        trigger("actVoucherCheckOut");
    }
};

// A check stamps all lines of the voucher, whichever line was chosen, and
// keeps the chosen line current; no other voucher changes.
TEST_F(Workflow, CheckStampsTheWholeVoucherAndKeepsTheChosenLine)
{
    stampRow<TVoucherCheckForm>("actVoucherCheck", 3);
    const QString m = u8("张敏");
    EXPECT_EQ(column("FCHECKER"), (QStringList{"", "", m, m, m, "", ""}));
    EXPECT_EQ(vouchers().recNo(), 4);
    stampRow<TVoucherCashierForm>("actVoucherCashier", 1);
    EXPECT_EQ(column("FCASHIER"), (QStringList{m, m, "", "", "", "", ""}));
    EXPECT_EQ(vouchers().recNo(), 2);
    // The list shows the voucher number on a voucher's first line only.
    auto *list = qobject_cast<TVoucherCheckForm *>(form->actionForm(QStringLiteral("actVoucherCheck")));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->gridModel->columnCount(), 11);
    EXPECT_EQ(list->gridModel->index(2, 1).data().toString(), u8("记 0002"));
    EXPECT_EQ(list->gridModel->index(3, 1).data().toString(), QString());
    EXPECT_EQ(list->gridModel->headerData(6, Qt::Horizontal).toString(), u8("复核"));
    EXPECT_FALSE(list->edtSearch->isEnabled()) << "the find box finds nothing and takes no text";
    EXPECT_TRUE(dialogs::testing::messages().isEmpty());
}

// While the posting dialog is open it lists and posts checked lines only; on
// closing it puts back the filter it found, also the one a closing left.
TEST_F(Workflow, PostingListsCheckedLinesOnlyAndRestoresTheFilterItFound)
{
    stampRow<TVoucherCheckForm>("actVoucherCheck", 5);
    int shownWhileOpen = -1;
    answerWith<TVoucherChargerForm>([&](TVoucherChargerForm &list) {
        shownWhileOpen = list.gridModel->rowCount();
        clickRow(list.DBGridEh1, 0);
        list.actCharger->trigger();
        list.toolButtons[4]->trigger();
    });
    trigger("actVoucherCharger");
    EXPECT_EQ(shownWhileOpen, 2);
    EXPECT_FALSE(vouchers().filtered());
    EXPECT_EQ(vouchers().recordCount(), 7);
    const QString m = u8("张敏");
    EXPECT_EQ(column("FCHARGER"), (QStringList{"", "", "", "", "", m, m}));

    closePeriod();
    EXPECT_EQ(vouchers().recordCount(), 2);
    answerWith<TVoucherChargerForm>([](TVoucherChargerForm &list) { list.toolButtons[4]->trigger(); });
    trigger("actVoucherCharger");
    EXPECT_TRUE(vouchers().filtered());
    EXPECT_EQ(vouchers().filter(), QStringLiteral("FCHECKER<>'' and FCHARGER<>''"));
    EXPECT_EQ(vouchers().recordCount(), 2);
}

// 修改 shows the voucher in an emptied editor; 作废 followed by 放弃 still
// voids every line of it.
TEST_F(Workflow, ModifyShowsTheVoucherAloneAndVoidingMarksAllItsLines)
{
    TvoucherForm *editor = TvoucherForm::instance(dm.get(), form.get());
    for (int row = 1; row <= TvoucherForm::EntryLines; ++row)
        editor->LedgerGrid1->setCell(LedgerGrid::DebitCol, row, QStringLiteral("999"));
    answerWith<TVoucherManagerForm>([](TVoucherManagerForm &list) {
        clickRow(list.DBGridEh1, 6);
        list.ModifyAct->trigger();
        list.toolButtons[4]->trigger();
    });
    answerWith<TvoucherForm>([](TvoucherForm &shown) {
        EXPECT_TRUE(shown.ineditmode);
        EXPECT_TRUE(shown.btnZuoFei->isVisible());
        EXPECT_FALSE(shown.imgZuoFei->isVisible());
        EXPECT_EQ(shown.edtFNUM->text(), QStringLiteral("0003"));
        EXPECT_EQ(shown.dtpFDATE->date(), QDate(2025, 1, 12));
        EXPECT_EQ(shown.nedtFSERIALNO->value(), 1);
        LedgerGrid &grid = *shown.LedgerGrid1;
        EXPECT_EQ(grid.cell(LedgerGrid::SummaryCol, 1), u8("报销差旅费"));
        EXPECT_EQ(grid.cell(LedgerGrid::AccountCol, 1), u8("6602 管理费用"));
        EXPECT_EQ(grid.cell(LedgerGrid::DebitCol, 1), QStringLiteral("800"));
        EXPECT_EQ(grid.cell(LedgerGrid::CreditCol, 2), QStringLiteral("800"));
        for (int row = 2; row <= TvoucherForm::EntryLines; ++row)
            EXPECT_EQ(grid.cell(LedgerGrid::DebitCol, row), QStringLiteral("0")) << row;
        QTest::mouseClick(shown.btnZuoFei, Qt::LeftButton);
        QTest::mouseClick(shown.btnCancel, Qt::LeftButton);
    });
    trigger("actVoucherManager");
    EXPECT_EQ(column("FINVALID"), (QStringList{"", "", "", "", "", "T", "T"}));
    EXPECT_FALSE(editor->ineditmode);
    EXPECT_FALSE(editor->SetFINVALID);
    EXPECT_FALSE(editor->btnZuoFei->isVisible());
    EXPECT_FALSE(QFile::exists(program + QStringLiteral("VoucherCDS.cds"))); // nothing stored
}

// The closing marks checked and posted lines only and leaves the others
// hidden; closing twice marks the same lines. 取消 closes nothing.
TEST_F(Workflow, ClosingMarksCheckedAndPostedLinesOnlyAndKeepsThemFiltered)
{
    stampRow<TVoucherCheckForm>("actVoucherCheck", 0);
    stampRow<TVoucherCheckForm>("actVoucherCheck", 2);
    stampRow<TVoucherChargerForm>("actVoucherCharger", 0);
    answerWith<TVoucherCheckoutForm>([](TVoucherCheckoutForm &wizard) {
        QTest::mouseClick(wizard.btnCancel, Qt::LeftButton);
    });
    trigger("actVoucherCheckOut");
    EXPECT_FALSE(vouchers().filtered());
    EXPECT_EQ(column("FCheckouted"), QStringList(7, QString()));

    closePeriod();
    closePeriod();
    EXPECT_EQ(vouchers().recordCount(), 2);
    vouchers().setFiltered(false);
    EXPECT_EQ(column("FCheckouted"), (QStringList{"T", "T", "", "", "", "", ""}));
}

// The wizard's pages and period list; it keeps its page between showings.
TEST_F(Workflow, ClosingWizardPagesAndPeriods)
{
    answerWith<TVoucherCheckoutForm>([](TVoucherCheckoutForm &wizard) {
        EXPECT_EQ(wizard.RzPageControl1->currentIndex(), 0);
        EXPECT_FALSE(wizard.rzbtbtnPre->isEnabled());
        EXPECT_TRUE(wizard.rzbtbtnNext->isEnabled());
        ASSERT_EQ(wizard.ListView1->topLevelItemCount(), 12);
        EXPECT_EQ(wizard.ListView1->topLevelItem(0)->text(0), QStringLiteral("2014-01"));
        EXPECT_EQ(wizard.ListView1->topLevelItem(11)->text(0), QStringLiteral("2014-12"));
        wizard.ListView1->setCurrentItem(wizard.ListView1->topLevelItem(4));
        EXPECT_EQ(wizard.RzStatusPane1->text(), QStringLiteral("2014-05"));
        QTest::mouseClick(wizard.rzbtbtnNext, Qt::LeftButton);
        QTest::mouseClick(wizard.rzbtbtnNext, Qt::LeftButton);
        EXPECT_EQ(wizard.RzPageControl1->currentIndex(), 2);
        EXPECT_FALSE(wizard.rzbtbtnNext->isEnabled());
        EXPECT_TRUE(wizard.btnFinish->isEnabled());
        wizard.reject();
    });
    trigger("actVoucherCheckOut");
    answerWith<TVoucherCheckoutForm>([](TVoucherCheckoutForm &wizard) {
        EXPECT_EQ(wizard.RzPageControl1->currentIndex(), 2);
        EXPECT_EQ(wizard.ListView1->topLevelItemCount(), 12);
        wizard.reject();
    });
    trigger("actVoucherCheckOut");
}

// With no lines the stamping actions change nothing and show nothing.
TEST_F(Workflow, StampingAnEmptyListDoesNothing)
{
    vouchers().emptyDataSet();
    answerWith<TVoucherCheckForm>([](TVoucherCheckForm &list) {
        list.actCheck->trigger();
        list.toolButtons[4]->trigger();
    });
    trigger("actVoucherCheck");
    answerWith<TVoucherManagerForm>([](TVoucherManagerForm &list) {
        list.ModifyAct->trigger();
        list.toolButtons[4]->trigger();
    });
    trigger("actVoucherManager");
    EXPECT_EQ(vouchers().recordCount(), 0);
    EXPECT_EQ(dialogs::testing::shown().size(), 2); // the two lists, no editor
    EXPECT_TRUE(dialogs::testing::messages().isEmpty());
}

// A voucher of more lines than the editor has fills its nine lines and no more.
TEST_F(Workflow, ModifyShowsNineLinesOfALongerVoucher)
{
    vouchers().emptyDataSet();
    for (int line = 1; line <= 11; ++line)
        rowwrite::appendRow(vouchers(), [&] {
            vouchers().fieldByName(QStringLiteral("FGROUP")).setValue(u8("记"));
            vouchers().fieldByName(QStringLiteral("FNUM")).setValue(QStringLiteral("0009"));
            vouchers().fieldByName(QStringLiteral("FEXP")).setValue(QStringLiteral("line %1").arg(line));
            vouchers().fieldByName(QStringLiteral("FDC")).setValue(QStringLiteral("D"));
            vouchers().fieldByName(QStringLiteral("FDEBIT")).setValue(double(line));
            vouchers().fieldByName(QStringLiteral("FMain")).setValue(line == 1);
        });
    answerWith<TVoucherManagerForm>([](TVoucherManagerForm &list) {
        clickRow(list.DBGridEh1, 10);
        list.ModifyAct->trigger();
        list.toolButtons[4]->trigger();
    });
    answerWith<TvoucherForm>([](TvoucherForm &shown) {
        EXPECT_EQ(shown.LedgerGrid1->cell(LedgerGrid::SummaryCol, 9), QStringLiteral("line 9"));
        EXPECT_EQ(shown.LedgerGrid1->cell(LedgerGrid::DebitCol, 9), QStringLiteral("9"));
        QTest::mouseClick(shown.btnCancel, Qt::LeftButton);
    });
    trigger("actVoucherManager");
    EXPECT_EQ(dialogs::testing::shown().size(), 2);
    EXPECT_TRUE(dialogs::testing::messages().isEmpty());
    EXPECT_EQ(vouchers().recNo(), 11);
}

// The workflow question worked the ways a learner works it, with real keys
// and clicks: 记 0003 voided in the manager, 0001 and 0002 checked, 0001
// signed, both posted, the period closed.
class WorkflowRoads : public Workflow
{
protected:
    // Opens a dialog from the menu 总账 and works it.
    template <class Form>
    void fromMenu(const char *entry, std::function<void(Form &)> work)
    {
        bool worked = false;
        answerWith<Form>([&](Form &shown) {
            learner::activate(&shown);
            work(shown);
            worked = true;
        });
        learner::activate(form.get());
        learner::clickMenu(form.get(), u8("总账"), u8(entry));
        ASSERT_TRUE(worked) << entry;
    }

    QString currentVoucher() { return vouchers().fieldByName(QStringLiteral("FNUM")).asString(); }

    // Keyboard: Tab to the grid, Ctrl+Home, then Down until a line of the
    // voucher is current.
    void keyToVoucher(TVoucherListForm &list, const char *number)
    {
        learner::tabTo(list.DBGridEh1);
        learner::press(Qt::Key_Home, Qt::ControlModifier);
        for (int presses = 0; presses < 10 && currentVoucher() != QLatin1String(number); ++presses)
            learner::press(Qt::Key_Down);
        ASSERT_EQ(currentVoucher(), QLatin1String(number));
    }

    // Keyboard: Tab to the tool button and press it with key.
    static void keyButton(TVoucherListForm &list, QAction *action, Qt::Key key)
    {
        learner::tabTo(list.findChild<QToolBar *>()->widgetForAction(action));
        learner::press(key);
    }

    // Mouse: clicks the shown line of the voucher, its header line or its
    // last line.
    static void clickVoucher(TVoucherListForm &list, const char *number, bool lastLine)
    {
        int found = -1;
        for (int row = 0; row < list.gridModel->rowCount(); ++row) {
            const QString shown = list.gridModel->index(row, 1).data().toString();
            if (shown.endsWith(QLatin1String(number)))
                found = row;
            else if (!shown.isEmpty() && found >= 0)
                break;
            else if (found >= 0 && lastLine)
                found = row;
        }
        ASSERT_GE(found, 0) << number;
        clickRow(list.DBGridEh1, found);
    }

    void keyboardRoad()
    {
        fromMenu<TVoucherManagerForm>("凭证管理", [this](TVoucherManagerForm &list) {
            keyToVoucher(list, "0003");
            answerWith<TvoucherForm>([](TvoucherForm &editor) {
                learner::activate(&editor);
                learner::tabTo(editor.btnZuoFei);
                learner::space();
                learner::escape();
            });
            keyButton(list, list.ModifyAct, Qt::Key_Return);
            learner::activate(&list);
            learner::escape();
        });
        fromMenu<TVoucherCheckForm>("凭证复核", [this](TVoucherCheckForm &list) {
            keyToVoucher(list, "0001");
            keyButton(list, list.actCheck, Qt::Key_Return);
            keyToVoucher(list, "0002");
            keyButton(list, list.actCheck, Qt::Key_Space);
            learner::escape();
        });
        fromMenu<TVoucherCashierForm>("出纳签字", [this](TVoucherCashierForm &list) {
            keyToVoucher(list, "0001");
            keyButton(list, list.actCashier, Qt::Key_Return);
            keyButton(list, list.toolButtons[4], Qt::Key_Return);
        });
        fromMenu<TVoucherChargerForm>("凭证记账", [this](TVoucherChargerForm &list) {
            keyToVoucher(list, "0001");
            keyButton(list, list.actCharger, Qt::Key_Return);
            keyToVoucher(list, "0002");
            keyButton(list, list.actCharger, Qt::Key_Return);
            learner::escape();
        });
        fromMenu<TVoucherCheckoutForm>("期末结账", [](TVoucherCheckoutForm &wizard) {
            learner::tabTo(wizard.rzbtbtnNext);
            learner::enter();
            learner::enter();
            learner::tabTo(wizard.btnFinish);
            learner::space();
        });
    }

    void mouseRoad()
    {
        // Opened and closed before the work is done.
        fromMenu<TVoucherCheckForm>("凭证复核", [](TVoucherCheckForm &list) { learner::click(&list, u8("关闭")); });
        fromMenu<TVoucherManagerForm>("凭证管理", [this](TVoucherManagerForm &list) {
            clickVoucher(list, "0003", true);
            answerWith<TvoucherForm>([](TvoucherForm &editor) {
                learner::activate(&editor);
                learner::click(&editor, u8("作废"));
                learner::click(&editor, u8("放弃"));
            });
            learner::click(&list, u8("修改"));
            learner::activate(&list);
            learner::click(&list, u8("关闭"));
        });
        fromMenu<TVoucherCheckForm>("凭证复核", [](TVoucherCheckForm &list) {
            clickVoucher(list, "0001", false);
            learner::click(&list, u8("凭证复核"));
            clickVoucher(list, "0002", true);
            learner::click(&list, u8("凭证复核"));
            learner::click(&list, u8("关闭"));
        });
        fromMenu<TVoucherCashierForm>("出纳签字", [](TVoucherCashierForm &list) {
            clickVoucher(list, "0001", true);
            learner::click(&list, u8("出纳签字"));
            learner::click(&list, u8("关闭"));
        });
        fromMenu<TVoucherChargerForm>("凭证记账", [](TVoucherChargerForm &list) {
            clickVoucher(list, "0002", false);
            learner::click(&list, u8("凭证记账"));
            clickVoucher(list, "0001", false);
            learner::click(&list, u8("凭证记账"));
            learner::click(&list, u8("关闭"));
        });
        fromMenu<TVoucherCheckoutForm>("期末结账", [](TVoucherCheckoutForm &wizard) {
            learner::click(&wizard, u8("下一步"));
            learner::click(&wizard, u8("下一步"));
            learner::click(&wizard, u8("完成"));
        });
    }
};

TEST_F(WorkflowRoads, KeyboardRoadGivesTheExpectedAnswers)
{
    keyboardRoad();
    finishAndExpectAnswer(true);
}

TEST_F(WorkflowRoads, MouseRoadGivesTheExpectedAnswers)
{
    mouseRoad();
    finishAndExpectAnswer(true);
}

TEST_F(WorkflowRoads, UntouchedQuestionGivesDifferingAnswers)
{
    finishAndExpectAnswer(false);
}

// Everything but the closing: the answers differ.
TEST_F(WorkflowRoads, WorkWithoutTheClosingGivesDifferingAnswers)
{
    fromMenu<TVoucherCheckForm>("凭证复核", [](TVoucherCheckForm &list) {
        clickVoucher(list, "0001", false);
        learner::click(&list, u8("凭证复核"));
        learner::click(&list, u8("关闭"));
    });
    finishAndExpectAnswer(false);
}

// A form's grid over the vouchers with the checker of the first line typed
// into its cell editor and never confirmed, as a learner leaves a cell.
class TypedNotConfirmed : public WorkflowRoads
{
protected:
    void SetUp() override
    {
        WorkflowRoads::SetUp();
        model = std::make_unique<DataSetTableModel>(dm->VoucherCDS);
        model->setColumns({QStringLiteral("FGROUPNUM"), QStringLiteral("FCHECKER")});
        grid = std::make_unique<QTableView>();
        grid->setModel(model.get());
        learner::activate(grid.get());
        grid->setFocus();
        grid->setCurrentIndex(model->index(0, 1));
        learner::type(u8("张敏"));
        ASSERT_NE(grid->indexWidget(model->index(0, 1)), nullptr) << "no cell editor open";
    }

    void TearDown() override
    {
        grid.reset();
        model.reset();
        WorkflowRoads::TearDown();
    }

    std::unique_ptr<DataSetTableModel> model;
    std::unique_ptr<QTableView> grid;
};

TEST_F(TypedNotConfirmed, CountsInTheAnswersWhenDobreloCloses)
{
    finish();
    EXPECT_TRUE(gbk::decode(file(QStringLiteral("q1Da.txt"))).contains(u8("记-0001：复核张敏/无")));
}

TEST_F(TypedNotConfirmed, CountsInTheAnswersOfThePracticeProgramsMessage)
{
    EXPECT_EQ(form->WndProc(form->Msg2(), 0, 0), 1);
    EXPECT_TRUE(gbk::decode(file(QStringLiteral("q1Da.txt"))).contains(u8("记-0001：复核张敏/无")));
}

// The main window's page button is clicked while the grid's window keeps the
// keyboard: no focus moves, the action still sees the typed checker.
TEST_F(TypedNotConfirmed, IsInTheDataBeforeAnActionRuns)
{
    QString checker;
    answerWith<TVoucherChargerForm>([&](TVoucherChargerForm &list) {
        checker = at(0, "FCHECKER");
        learner::activate(&list);
        learner::click(&list, u8("关闭"));
    });
    learner::click(form.get(), u8("记账"));
    EXPECT_EQ(checker, u8("张敏"));
}

} // namespace
