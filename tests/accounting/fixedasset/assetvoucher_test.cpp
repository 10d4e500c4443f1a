// The fixed-asset voucher wizard in Dobrelo's main window: the scrapping
// split in cents, the preview of the ticked changes, the purchase and
// scrapping vouchers built in the editor from the ticked changes, the grid
// that takes no typing, and the shipped scrapping question asset02 worked
// through the widgets.
#include "../support/questionfixture.h"
#include "ledgergrid.h"
#include "scrapsplit.h"
#include "tfixedassetvoucherform.h"
#include "tvoucherform.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTest>

namespace {

// Whole values give exactly a tenth and nine tenths; values with cents give
// debits that add up to the credit.
TEST(ScrapSplit, DebitsAddUpToTheCreditInCents)
{
    struct Case
    {
        double value;
        const char *depreciation, *disposal, *original;
    };
    for (const Case &c : {Case{10000, "1000", "9000", "10000"}, Case{10000.50, "1000.05", "9000.45", "10000.5"},
                          Case{10001.50, "1000.15", "9001.35", "10001.5"}, Case{12345, "1234.5", "11110.5", "12345"},
                          Case{10000.55, "1000.06", "9000.49", "10000.55"}, Case{0, "0", "0", "0"}}) {
        SCOPED_TRACE(c.value);
        const ScrapSplit split = ScrapSplit::of(c.value);
        EXPECT_EQ(ScrapSplit::text(split.depreciationCents), QLatin1String(c.depreciation));
        EXPECT_EQ(ScrapSplit::text(split.disposalCents), QLatin1String(c.disposal));
        EXPECT_EQ(ScrapSplit::text(split.originalCents), QLatin1String(c.original));
        EXPECT_EQ(split.depreciationCents + split.disposalCents, split.originalCents);
    }
}

// The initial changes: row 1 the printer bought (2000, 2014-10-01), row 2 the
// copier scrapped (10000, 2014-10-05).
class AssetVoucher : public SystemQuestion
{
protected:
    void setChange(int row, const QVariantMap &values)
    {
        ClientDataSet &changes = *dm->FixedAsset2VoucherCDS;
        changes.setRecNo(row);
        changes.edit();
        for (auto it = values.begin(); it != values.end(); ++it)
            changes.fieldByName(it.key()).setValue(it.value());
        changes.post();
        changes.first();
    }

    static QModelIndex cellOf(TFixedAssetVoucherForm &wizard, int row, int col)
    {
        return wizard.assetGrid->model()->index(row - 1, col);
    }

    // Clicks the change's row in the grid (on its number), as the learner does.
    static void clickRow(TFixedAssetVoucherForm &wizard, int row)
    {
        QTableView *grid = wizard.assetGrid;
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cellOf(wizard, row, 1)).center());
        ASSERT_EQ(grid->currentIndex().row(), row - 1);
    }

    // Ticks the 选择 box of the current row with the space bar.
    static void tick(TFixedAssetVoucherForm &wizard, int row)
    {
        QTableView *grid = wizard.assetGrid;
        grid->setCurrentIndex(cellOf(wizard, row, 0));
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_Space);
    }

    // The editor's lines as "summary|account|debit|credit", filled lines only.
    static QStringList lines(TvoucherForm &editor)
    {
        QStringList result;
        LedgerGrid *grid = editor.LedgerGrid1;
        for (int row = 1; row <= TvoucherForm::EntryLines; ++row) {
            const QString account = grid->cell(LedgerGrid::AccountCol, row);
            if (!account.isEmpty())
                result << QStringList{grid->cell(LedgerGrid::SummaryCol, row), account,
                                      grid->cell(LedgerGrid::DebitCol, row), grid->cell(LedgerGrid::CreditCol, row)}
                              .join(QLatin1Char('|'));
        }
        return result;
    }

    static QString header(TvoucherForm &editor)
    {
        return QStringList{editor.RzEdit2->text(), editor.cbbFGROUP->currentText(), editor.edtFNUM->text(),
                           editor.dtpFDATE->date().toString(Qt::ISODate),
                           QString::number(editor.nedtFSERIALNO->value())}
            .join(QLatin1Char('|'));
    }

    TvoucherForm &editor() { return *TvoucherForm::instance(dm.get(), form.get()); }
};

TEST_F(AssetVoucher, PreviewShowsTheSelectedChangeOnly)
{
    struct Case
    {
        int row;
        QVariantMap change;
        bool selected;
        QString preview;
    };
    const QString scrapped = u8("   借  1602累计折旧1000.05\n"
                                "       1606固定资产清理9000.45\n"
                                "       贷  1601固定资产10000.5");
    for (const Case &c :
         {Case{1, {}, true, u8("   借  1601固定资产2000\n       贷  1002银行存款2000")},
          Case{2, {{QStringLiteral("OriginalValue"), 10000.5}}, true, scrapped},
          Case{2, {}, false, QString()},
          Case{2, {{QStringLiteral("ChangeType"), u8("减少-出售")}}, true, QString()}}) {
        SCOPED_TRACE(c.preview.toStdString());
        start(QStringLiteral("asset02"));
        if (!c.change.isEmpty())
            setChange(c.row, c.change);
        QString preview = QStringLiteral("<not shown>");
        answerWith<TFixedAssetVoucherForm>([&](TFixedAssetVoucherForm &wizard) {
            clickRow(wizard, c.row);
            if (c.selected)
                tick(wizard, c.row);
            QTest::mouseClick(wizard.rzbtbtnNext, Qt::LeftButton);
            EXPECT_FALSE(wizard.rzbtbtnNext->isEnabled());
            EXPECT_TRUE(wizard.rzbtbtnPre->isEnabled());
            preview = wizard.mmopreview->toPlainText();
            QTest::mouseClick(wizard.btnCancel, Qt::LeftButton);
        });
        trigger("actFixedAssetVoucher");
        EXPECT_EQ(preview.toStdString(), c.preview.toStdString());
        EXPECT_EQ(dm->FixedAsset2VoucherCDS->fieldByName(QStringLiteral("Selected")).asBoolean(), c.selected);
        EXPECT_TRUE(dialogs::testing::messages().isEmpty());
        TearDown();
        SetUp();
    }
}

// 完成 builds the voucher of the ticked change, wherever the grid's cursor
// stands afterwards, and shows the editor; both changes ticked give their
// lines one after the other under the first one's date; a change without a
// template, or nothing ticked, leaves what the editor held.
TEST_F(AssetVoucher, FinishBuildsTheTickedChangesVoucher)
{
    struct Case
    {
        int row; // 0: nothing ticked, 3: both
        QVariantMap change;
        QString header;
        QStringList lines;
    };
    const QString held = u8("held|1001 库存现金|5|0");
    for (const Case &c : {
             Case{1, {}, u8("固定资产结转|记|0001|2014-10-01|1"),
                  {u8("固定资产结转|1601固定资产|2000|0"), u8("固定资产结转|1002银行存款|0|2000")}},
             Case{2, {}, u8("固定资产结转|记|0001|2014-10-05|1"),
                  {u8("报废固定资产|1602累计折旧|1000|0"), u8("报废固定资产|1606固定资产清理|9000|0"),
                   u8("报废固定资产|1601固定资产|0|10000")}},
             Case{2, {{QStringLiteral("OriginalValue"), 10001.5}}, u8("固定资产结转|记|0001|2014-10-05|1"),
                  {u8("报废固定资产|1602累计折旧|1000.15|0"), u8("报废固定资产|1606固定资产清理|9001.35|0"),
                   u8("报废固定资产|1601固定资产|0|10001.5")}},
             Case{1, {{QStringLiteral("ChangeType"), u8("投资转入")}}, u8("手工录入|记|0001|2014-12-31|0"), {held}},
             Case{0, {}, u8("手工录入|记|0001|2014-12-31|0"), {held}},
             Case{3, {}, u8("固定资产结转|记|0001|2014-10-01|1"),
                  {u8("固定资产结转|1601固定资产|2000|0"), u8("固定资产结转|1002银行存款|0|2000"),
                   u8("报废固定资产|1602累计折旧|1000|0"), u8("报废固定资产|1606固定资产清理|9000|0"),
                   u8("报废固定资产|1601固定资产|0|10000")}}}) {
        SCOPED_TRACE(c.lines.join(QLatin1Char(',')).toStdString());
        start(QStringLiteral("asset02"));
        if (!c.change.isEmpty())
            setChange(c.row, c.change);
        editor().dtpFDATE->setDate(QDate(2014, 12, 31));
        const int other = c.row == 1 ? 2 : 1;
        editor().LedgerGrid1->setCell(LedgerGrid::SummaryCol, 1, QStringLiteral("held"));
        editor().LedgerGrid1->setCell(LedgerGrid::AccountCol, 1, u8("1001 库存现金"));
        editor().LedgerGrid1->setCell(LedgerGrid::DebitCol, 1, QStringLiteral("5"));
        answerWith<TFixedAssetVoucherForm>([&](TFixedAssetVoucherForm &wizard) {
            for (int row : {1, 2})
                if (c.row == row || c.row == 3)
                    tick(wizard, row);
            clickRow(wizard, other); // the cursor left on another change
            QTest::mouseClick(wizard.btnFinish, Qt::LeftButton);
        });
        QString shownHeader;
        QStringList shownLines;
        answerWith<TvoucherForm>([&](TvoucherForm &shown) {
            shownHeader = header(shown);
            shownLines = lines(shown);
            QTest::mouseClick(shown.btnCancel, Qt::LeftButton);
        });
        trigger("actFixedAssetVoucher");
        EXPECT_EQ(shownHeader.toStdString(), c.header.toStdString());
        EXPECT_EQ(shownLines.join(QLatin1Char(',')).toStdString(), c.lines.join(QLatin1Char(',')).toStdString());
        EXPECT_TRUE(dialogs::testing::messages().isEmpty());
        TearDown();
        SetUp();
    }
}

// The grid takes no typing: F2 on the change date opens no editor and the
// keys typed leave the date as it was; the voucher carries that date.
TEST_F(AssetVoucher, TheChangeDateCannotBeTypedInTheGrid)
{
    start(QStringLiteral("asset02"));
    ClientDataSet &changes = *dm->FixedAsset2VoucherCDS;
    answerWith<TFixedAssetVoucherForm>([&](TFixedAssetVoucherForm &wizard) {
        QTableView *grid = wizard.assetGrid;
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cellOf(wizard, 2, 4)).center());
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_F2);
        EXPECT_EQ(QApplication::focusWidget(), grid) << "an editor opened";
        QTest::keyClicks(grid, QStringLiteral("2014-13-45"));
        QTest::keyClick(grid, Qt::Key_Return);
        EXPECT_EQ(changes.state(), ClientDataSet::State::Browse);
        tick(wizard, 2);
        QTest::mouseClick(wizard.btnFinish, Qt::LeftButton);
    });
    QString shownHeader;
    answerWith<TvoucherForm>([&](TvoucherForm &shown) {
        shownHeader = header(shown);
        QTest::mouseClick(shown.btnCancel, Qt::LeftButton);
    });
    trigger("actFixedAssetVoucher");
    changes.setRecNo(2);
    EXPECT_EQ(changes.fieldByName(QStringLiteral("DateChange")).asString().toStdString(), "2014-10-05");
    EXPECT_EQ(shownHeader.toStdString(), std::string("固定资产结转|记|0001|2014-10-05|1"));
    EXPECT_TRUE(dialogs::testing::messages().isEmpty());
}

// asset02: the copier's scrapping booked and confirmed in the editor; booking
// the printer's purchase instead gives another voucher.
TEST_F(AssetVoucher, Asset02RightAndTheWrongChange)
{
    for (const int row : {2, 1}) {
        SCOPED_TRACE(row);
        start(QStringLiteral("asset02"));
        answerWith<TFixedAssetVoucherForm>([&](TFixedAssetVoucherForm &wizard) {
            clickRow(wizard, row);
            tick(wizard, row);
            QTest::mouseClick(wizard.rzbtbtnNext, Qt::LeftButton);
            QTest::mouseClick(wizard.btnFinish, Qt::LeftButton);
        });
        answerWith<TvoucherForm>([](TvoucherForm &shown) { QTest::mouseClick(shown.btnOK, Qt::LeftButton); });
        trigger("actFixedAssetVoucher");
        finishAndExpectAnswer(row == 2);
        TearDown();
        SetUp();
    }
}

} // namespace
