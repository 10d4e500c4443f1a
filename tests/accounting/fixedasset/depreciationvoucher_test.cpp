// The depreciation wizard in Dobrelo's main window: its pages and preview,
// the voucher it leaves in the editor, and the shipped depreciation question
// worked through the real widgets.
#include "../support/listpick.h"
#include "../support/questionfixture.h"
#include "ledgergrid.h"
#include "tfixedassetdepreciationform.h"
#include "tvoucherform.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTest>

namespace {

// Drives the depreciation wizard through its widgets; the shipped question is loaded by start and
// the wizard is shown inside trigger, so each answerWith handler is set up before the trigger call
// that shows its form.
class DepreciationVoucher : public SystemQuestion
{
protected:
    // Chooses the account on page 1 ("" empties the box) and walks to the preview.
    static void toPreview(TFixedAssetDepreciationForm &wizard, const QString &account)
    {
        // An empty string is no entry that can be picked from the list, so the box's edit text is
        // cleared directly instead.
        if (account.isEmpty())
            wizard.cbbVoucherSUB->setEditText(QString());
        else
            pick(wizard.cbbVoucherSUB, account);
        // Two clicks on Next go from page 0 through page 1 to page 2, the preview page.
        QTest::mouseClick(wizard.rzbtbtnNext, Qt::LeftButton);
        QTest::mouseClick(wizard.rzbtbtnNext, Qt::LeftButton);
        // A failing ASSERT returns only from this helper, so the calling handler goes on with its
        // later clicks and checks.
        ASSERT_EQ(wizard.RzPageControl1->currentIndex(), 2);
    }

    static QString preview(const QString &account)
    {
        // The expected memo holds two debits, 6000 and 18000, and one credit of their sum, 24000,
        // to the chosen account; the runs of 13, 12 and 13 spaces must match the wizard's padding
        // exactly, and an empty account leaves the credit line with nothing between its label and
        // the spaces.
        return u8("借 6602-4折旧费") + QString(13, QLatin1Char(' ')) + QStringLiteral("6000.00\n") +
               u8("借 6601-4折旧费") + QString(12, QLatin1Char(' ')) + QStringLiteral("18000.00\n") +
               u8("   贷 ") + account + QString(13, QLatin1Char(' ')) + QStringLiteral("24000.00");
    }

    int modalsShown() const
    {
        // Counts only entries of kind "modal"; each comparison adds 1 or 0 to the count.
        int count = 0;
        for (const dialogs::testing::Shown &shown : dialogs::testing::shown())
            count += shown.kind == QLatin1String("modal");
        return count;
    }
};

// Each showing starts on page 1; the preview is rebuilt from the account
// chosen last (the memo is emptied first), and 取消 shows no editor.
TEST_F(DepreciationVoucher, PreviewFollowsTheChosenAccountAndEveryShowingStartsOnPageOne)
{
    start(QStringLiteral("asset03"));
    answerWith<TFixedAssetDepreciationForm>([](TFixedAssetDepreciationForm &wizard) {
        EXPECT_EQ(wizard.windowTitle(), u8("计提折旧"));
        EXPECT_EQ(wizard.RzPageControl1->currentIndex(), 0);
        EXPECT_FALSE(wizard.rzbtbtnPre->isEnabled());
        EXPECT_TRUE(wizard.rzbtbtnNext->isEnabled());
        EXPECT_EQ(wizard.cbbVoucherSUB->currentText(), QString());
        // The account box is filled with 159 accounts before anything is chosen, and no voucher
        // type is selected (index -1).
        EXPECT_EQ(wizard.cbbVoucherSUB->count(), 159);
        EXPECT_EQ(wizard.cbbVoucherType->currentIndex(), -1);
        EXPECT_EQ(wizard.edtVoucherFEXP->text(), u8("计提折旧"));
        // Neither is read: the voucher is always 转 计提折旧.
        EXPECT_FALSE(wizard.cbbVoucherType->isEnabled());
        EXPECT_FALSE(wizard.edtVoucherFEXP->isEnabled());
        // The preview is built twice in one showing, first with an account and then with an empty
        // box; the second memo must hold only the empty account's lines, so the memo is emptied
        // before each rebuild. The two Previous clicks go back from page 2 to page 0.
        for (const QString &account : {u8("1602 累计折旧"), QString()}) {
            SCOPED_TRACE(account.toStdString());
            toPreview(wizard, account);
            EXPECT_FALSE(wizard.rzbtbtnNext->isEnabled());
            EXPECT_EQ(wizard.mmopreview->toPlainText(), preview(account));
            QTest::mouseClick(wizard.rzbtbtnPre, Qt::LeftButton);
            QTest::mouseClick(wizard.rzbtbtnPre, Qt::LeftButton);
        }
        // The account is chosen again before 取消 so that the next showing can find it still in the
        // box.
        toPreview(wizard, u8("1602 累计折旧"));
        QTest::mouseClick(wizard.btnCancel, Qt::LeftButton);
    });
    trigger("actFixedAssetDepreciation");
    answerWith<TFixedAssetDepreciationForm>([](TFixedAssetDepreciationForm &wizard) {
        EXPECT_EQ(wizard.RzPageControl1->currentIndex(), 0);
        EXPECT_FALSE(wizard.rzbtbtnPre->isEnabled());
        // The page and the Previous button are reset on each showing, but the chosen account is
        // not.
        EXPECT_EQ(wizard.cbbVoucherSUB->currentText(), u8("1602 累计折旧")); // kept from the last showing
        QTest::mouseClick(wizard.btnCancel, Qt::LeftButton);
    });
    trigger("actFixedAssetDepreciation");
    // Exactly two modals, both the wizard: 取消 never leads on to the voucher editor.
    EXPECT_EQ(modalsShown(), 2); // the two wizards, no editor
    EXPECT_TRUE(dialogs::testing::messages().isEmpty());
}

// 完成 fills the run's editor, emptied of what an earlier voucher left, and
// shows it; 确定 there stores the three lines. An empty account stays empty.
TEST_F(DepreciationVoucher, FinishBuildsTheVoucherInTheEmptiedEditor)
{
    for (const QString &account : {u8("1602 累计折旧"), QString()}) {
        SCOPED_TRACE(account.toStdString());
        start(QStringLiteral("asset03"));
        // The same editor object the wizard fills is fetched here and seeded with leftovers, so
        // the test can see which of them 完成 clears.
        TvoucherForm *editor = TvoucherForm::instance(dm.get(), form.get());
        // Leftovers: a summary and debit 99 on row 4, debit 5 on row 3, serial number 3, voucher
        // number 0009 and date 2015-01-02; each is expected to be replaced or emptied below.
        editor->LedgerGrid1->setCell(LedgerGrid::SummaryCol, 4, u8("上一张凭证"));
        editor->LedgerGrid1->setCell(LedgerGrid::DebitCol, 4, QStringLiteral("99"));
        editor->LedgerGrid1->setCell(LedgerGrid::DebitCol, 3, QStringLiteral("5"));
        editor->nedtFSERIALNO->setValue(3);
        editor->edtFNUM->setText(QStringLiteral("0009"));
        editor->dtpFDATE->setDate(QDate(2015, 1, 2));

        answerWith<TFixedAssetDepreciationForm>([&account](TFixedAssetDepreciationForm &wizard) {
            toPreview(wizard, account);
            QTest::mouseClick(wizard.btnFinish, Qt::LeftButton);
        });
        bool editorShown = false;
        answerWith<TvoucherForm>([&](TvoucherForm &shown) {
            editorShown = true;
            // The editor shown must be the very object seeded above, not a fresh one.
            EXPECT_EQ(&shown, editor);
            // The date, summary, group and numbers come from the wizard and overwrite the seeded
            // values; the serial number goes back to 0.
            EXPECT_EQ(shown.dtpFDATE->date(), QDate(2014, 10, 31));
            EXPECT_EQ(shown.RzEdit2->text(), u8("固定资产结转"));
            EXPECT_EQ(shown.cbbFGROUP->currentText(), u8("转"));
            EXPECT_EQ(shown.edtFNUM->text(), QStringLiteral("0001"));
            EXPECT_EQ(shown.nedtFSERIALNO->value(), 0);
            const LedgerGrid &grid = *shown.LedgerGrid1;
            struct Cell
            {
                int col, row;
                QString text;
            };
            // Row 3's debit becomes "0" over the seeded 5, and row 4 loses its summary and shows
            // debit "0" in place of 99, so rows beyond the three voucher lines are emptied too.
            for (const Cell &cell : {Cell{LedgerGrid::SummaryCol, 1, u8("计提折旧")},
                                     Cell{LedgerGrid::AccountCol, 1, u8("6602-4折旧费")},
                                     Cell{LedgerGrid::DebitCol, 1, QStringLiteral("6000.00")},
                                     Cell{LedgerGrid::AccountCol, 2, u8("6601-4折旧费")},
                                     Cell{LedgerGrid::DebitCol, 2, QStringLiteral("18000.00")},
                                     Cell{LedgerGrid::SummaryCol, 3, u8("计提折旧")},
                                     Cell{LedgerGrid::AccountCol, 3, account},
                                     Cell{LedgerGrid::DebitCol, 3, QStringLiteral("0")},
                                     Cell{LedgerGrid::CreditCol, 3, QStringLiteral("24000.00")},
                                     Cell{LedgerGrid::SummaryCol, 4, QString()},
                                     Cell{LedgerGrid::DebitCol, 4, QStringLiteral("0")}})
                EXPECT_EQ(grid.cell(cell.col, cell.row), cell.text) << cell.col << "," << cell.row;
            // 确定 stores the editor's lines into VoucherCDS, which is read back after trigger
            // returns.
            QTest::mouseClick(shown.btnOK, Qt::LeftButton);
        });
        trigger("actFixedAssetDepreciation");
        EXPECT_TRUE(editorShown);

        ClientDataSet &voucher = *dm->VoucherCDS;
        // Only three records: the emptied fourth row is not stored.
        ASSERT_EQ(voucher.recordCount(), 3);
        QStringList lines;
        for (voucher.first(); !voucher.eof(); voucher.next()) {
            // Any FDC other than "D" is read as a credit, and the amount is then taken from
            // FCREDIT instead of FDEBIT.
            const bool debit = voucher.fieldByName(QStringLiteral("FDC")).asString() == QLatin1String("D");
            lines << QStringLiteral("%1 %2 %3 %4 %5")
                         .arg(voucher.fieldByName(QStringLiteral("FGROUP")).asString(),
                              voucher.fieldByName(QStringLiteral("FDATE")).asString(),
                              debit ? u8("借") : u8("贷"),
                              voucher.fieldByName(QStringLiteral("FACCTSUB")).asString(),
                              voucher.fieldByName(QString::fromLatin1(debit ? "FDEBIT" : "FCREDIT")).asString());
        }
        // The stored amounts read back without decimals (6000, not the 6000.00 shown in the grid);
        // the credit line carries the chosen account, even when it is empty.
        EXPECT_EQ(lines, QStringList({u8("转 2014-10-31 借 6602-4折旧费 6000"), u8("转 2014-10-31 借 6601-4折旧费 18000"),
                                      u8("转 2014-10-31 贷 ") + account + QStringLiteral(" 24000")}));
        EXPECT_TRUE(dialogs::testing::messages().isEmpty());
    }
}

// asset03: the right voucher gives the expected answer; a wrong account
// chosen in the wizard, or a date changed in the editor, a different one.
TEST_F(DepreciationVoucher, ShippedQuestionRightWithTheWrongAccountAndWithTheWrongDate)
{
    struct Variant
    {
        const char *account;
        QDate date;
        bool right;
    };
    // One right variant and two wrong ones: the asset account 1601 in place of 1602, and the date
    // one day before 2014-10-31.
    for (const Variant &v : {Variant{"1602 累计折旧", QDate(2014, 10, 31), true},
                             Variant{"1601 固定资产", QDate(2014, 10, 31), false},
                             Variant{"1602 累计折旧", QDate(2014, 10, 30), false}}) {
        SCOPED_TRACE(testing::Message() << v.account << " " << v.date.toString().toStdString());
        start(QStringLiteral("asset03"));
        answerWith<TFixedAssetDepreciationForm>([&v](TFixedAssetDepreciationForm &wizard) {
            toPreview(wizard, u8(v.account));
            QTest::mouseClick(wizard.btnFinish, Qt::LeftButton);
        });
        answerWith<TvoucherForm>([&v](TvoucherForm &editor) {
            editor.dtpFDATE->setFocus();
            // The date is set in the editor after the wizard has filled it, so the stored voucher
            // carries the changed date.
            editor.dtpFDATE->setDate(v.date);
            QTest::mouseClick(editor.btnOK, Qt::LeftButton);
        });
        trigger("actFixedAssetDepreciation");
        // Only the first variant is expected to be judged right.
        finishAndExpectAnswer(v.right);
    }
}

} // namespace
