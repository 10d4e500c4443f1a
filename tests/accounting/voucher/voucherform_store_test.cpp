// What 确定 stores in VoucherCDS and VoucherCDS.cds.
#include "voucherfixture.h"

#include "dialogs.h"
#include "ledgergrid.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include "utf8text.h"

namespace {

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST_F(VoucherFixture, EmptyGridEmptiesTheVouchersAndStillWritesTheFile)
{
    ASSERT_EQ(dm.VoucherCDS->recordCount(), 6);
    form->btnOKClick();

    EXPECT_EQ(form->result(), 1);
    EXPECT_EQ(dm.VoucherCDS->recordCount(), 0);
    ASSERT_TRUE(QFile::exists(savedFile()));
    EXPECT_TRUE(savedRows().empty());
}

// A store that fails keeps the editor and its lines, so nothing typed is lost.
TEST_F(VoucherFixture, AFailedStoreKeepsTheEditorOpen)
{
    ASSERT_TRUE(QDir(program).mkdir(QStringLiteral("VoucherCDS.cds"))); // the file cannot be written
    fillLine(1, s("购入原材料"), s("1403 原材料"), QStringLiteral("500"), QStringLiteral("0"));
    fillLine(2, s("购入原材料"), s("1002 银行存款"), QStringLiteral("0"), QStringLiteral("500"));
    dialogs::testing::queueAnswer(dialogs::IDOK);
    form->btnOKClick();

    const QStringList shown = dialogs::testing::messages();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown.first().startsWith(s("凭证保存失败："))) << shown.first().toStdString();
    EXPECT_NE(form->result(), 1);
    EXPECT_EQ(form->LedgerGrid1->cell(LedgerGrid::AccountCol, 1), s("1403 原材料"));

    ASSERT_TRUE(QDir(program).rmdir(QStringLiteral("VoucherCDS.cds")));
    form->btnOKClick();
    EXPECT_EQ(form->result(), 1);
    EXPECT_EQ(savedRows().size(), 2u);
}

// The header and every entry line come back from the saved file as they stood
// on screen, and the dataset holds the same rows.
TEST_F(VoucherFixture, SavedFileReadBackGivesTheVoucherOnScreen)
{
    form->cbbFGROUP->setCurrentText(s("转"));
    form->edtFNUM->setText(QStringLiteral("0007"));
    form->dtpFDATE->setDate(QDate(2025, 1, 20));
    form->nedtFSERIALNO->setValue(3);
    fillLine(1, s("购入原材料"), s("1403 原材料"), QStringLiteral("50000"), QStringLiteral("0"));
    fillLine(2, s("购入原材料"), s("2221-01-02 进项税额"), QStringLiteral("6500.5"), QStringLiteral("0"));
    fillLine(3, s("购入原材料"), s("1002 银行存款"), QStringLiteral("0"), QStringLiteral("56500.5"));
    form->btnOKClick();

    const auto rows = savedRows();
    ASSERT_EQ(rows.size(), 3u);
    const struct {
        const char *account;
        const char *dc;
        double amount;
        bool main;
    } expected[] = {{"1403 原材料", "D", 50000, true},
                    {"2221-01-02 进项税额", "D", 6500.5, false},
                    {"1002 银行存款", "C", 56500.5, false}};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        const auto &row = rows[i];
        EXPECT_EQ(row.at("FGROUP").toString(), s("转"));
        EXPECT_EQ(row.at("FNUM").toString(), QStringLiteral("0007"));
        EXPECT_EQ(row.at("FDATE").toDate(), QDate(2025, 1, 20));
        EXPECT_EQ(row.at("FSERIALNO").toInt(), 3);
        EXPECT_EQ(row.at("FEXP").toString(), s("购入原材料"));
        EXPECT_EQ(row.at("FACCTSUB").toString(), s(expected[i].account));
        EXPECT_EQ(row.at("FDC").toString(), s(expected[i].dc));
        const bool debit = expected[i].dc[0] == 'D';
        EXPECT_DOUBLE_EQ(row.at(debit ? "FDEBIT" : "FCREDIT").toDouble(), expected[i].amount);
        EXPECT_TRUE(row.at(debit ? "FCREDIT" : "FDEBIT").isNull());
        EXPECT_EQ(row.at("FINPUTS").toString(), s("手工输入"));
        EXPECT_EQ(row.at("FMain").toBool(), expected[i].main);
        EXPECT_TRUE(row.at("FCHECKER").isNull());
    }
    EXPECT_EQ(dataSetRows().size(), rows.size());
    EXPECT_EQ(dataSetRows()[0].at("FGROUPNUM").toString(), s("转 0007"));
}

// How one entry line is stored, whatever else the grid holds.
struct LineCase {
    const char *name;
    const char *summary;
    const char *account;
    const char *debit;
    const char *credit;
    const char *dc;
    QVariant debitValue;
    QVariant creditValue;
};

class StoredLine : public VoucherFixture, public ::testing::WithParamInterface<LineCase>
{
};

TEST_P(StoredLine, IsStoredAsExpected)
{
    const LineCase &line = GetParam();
    fillLine(1, s(line.summary), s(line.account), s(line.debit), s(line.credit));
    // A second line balances what the first stores, so that 确定 keeps it.
    const double stored = (line.dc[0] == 'D' ? line.debitValue : line.creditValue).toDouble();
    if (stored != 0)
        fillLine(2, s("平衡"), s("1001 库存现金"), line.dc[0] == 'D' ? QStringLiteral("0") : QString::number(stored),
                 line.dc[0] == 'D' ? QString::number(stored) : QStringLiteral("0"));
    form->btnOKClick();

    const auto rows = savedRows();
    ASSERT_EQ(rows.size(), stored != 0 ? 2u : 1u);
    EXPECT_EQ(rows[0].at("FEXP").toString(), s(line.summary));
    EXPECT_EQ(rows[0].at("FACCTSUB").toString(), s(line.account));
    EXPECT_EQ(rows[0].at("FDC").toString(), s(line.dc));
    EXPECT_EQ(rows[0].at("FDEBIT"), line.debitValue);
    EXPECT_EQ(rows[0].at("FCREDIT"), line.creditValue);
    for (const char *auxiliary : {"FPAYMENT", "FBILLNO", "Department", "Personnel", "precollectedUnit"})
        EXPECT_TRUE(rows[0].at(auxiliary).isNull()) << auxiliary;
}

INSTANTIATE_TEST_SUITE_P(
    Lines, StoredLine,
    ::testing::Values(
        LineCase{"BothAmountsMakeADebit", "两栏", "1001 库存现金", "120", "80", "D", QVariant(120.0), QVariant()},
        LineCase{"AccountWithoutBlankIsKept", "购入设备", "1601固定资产", "0", "3000", "C", QVariant(), QVariant(3000.0)},
        LineCase{"AccountOnlyIsStored", "", "1001 库存现金", "0", "0", "C", QVariant(), QVariant(0.0)}),
    [](const ::testing::TestParamInfo<LineCase> &info) { return std::string(info.param.name); });

// Lines that book nothing, empty or holding only a summary, are skipped
// wherever they stand; the first line stored is the voucher's header row,
// even when grid line 1 is one of them.
TEST_F(VoucherFixture, LinesBookingNothingAreSkippedAndTheFirstStoredLineIsTheHeader)
{
    fillLine(2, s("收到欠款"), QString(), QStringLiteral("0"), QStringLiteral("0"));
    fillLine(3, s("收到欠款"), s("1001 库存现金"), QStringLiteral("10"), QStringLiteral("0"));
    fillLine(5, s("收到欠款"), s("1122 应收账款"), QStringLiteral("0"), QStringLiteral("10"));
    fillLine(6, s("收到欠款"), QString(), QStringLiteral("0"), QStringLiteral("0"));
    form->edtFNUM->setText(QStringLiteral("0003"));
    form->btnOKClick();

    const auto rows = dataSetRows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].at("FACCTSUB").toString(), s("1001 库存现金"));
    EXPECT_TRUE(rows[0].at("FMain").toBool());
    EXPECT_EQ(rows[0].at("FGROUPNUM").toString(), s("记 0003"));
    EXPECT_FALSE(rows[0].at("CDate").isNull());
    EXPECT_EQ(rows[1].at("FACCTSUB").toString(), s("1122 应收账款"));
    EXPECT_FALSE(rows[1].at("FMain").toBool());
    EXPECT_EQ(savedRows().size(), 2u);
}

TEST_F(VoucherFixture, OkInEditModeWritesNothing)
{
    QFile earlier(savedFile());
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.write("earlier save");
    earlier.close();
    fillLine(1, s("摘要"), s("1001 库存现金"), QStringLiteral("5"), QStringLiteral("0"));
    form->ineditmode = true;

    form->btnOKClick();

    EXPECT_EQ(form->result(), 1);
    EXPECT_EQ(dm.VoucherCDS->recordCount(), 6);
    EXPECT_EQ(fileBytes(savedFile()), QByteArray("earlier save"));
}

// A mistyped amount put in by a caller must not cost the stored vouchers:
// nothing is emptied or written, the learner is told which cell is wrong and
// the editor stays open; once mended the voucher is stored.
TEST_F(VoucherFixture, BadAmountKeepsEveryStoredVoucher)
{
    fillLine(1, s("收款"), s("1001 库存现金"), QStringLiteral("100"), QStringLiteral("0"));
    fillLine(2, s("收款"), s("1122 应收账款"), QStringLiteral("0"), QStringLiteral("1O0"));
    form->show();

    dialogs::testing::queueAnswer(dialogs::IDOK);
    form->btnOKClick();

    EXPECT_EQ(dialogs::testing::messages(),
              QStringList{s("第2行的贷方金额“1O0”不是有效的数字，凭证未保存。")});
    EXPECT_EQ(dm.VoucherCDS->recordCount(), 6);
    EXPECT_FALSE(QFile::exists(savedFile()));
    EXPECT_TRUE(form->isVisible());

    form->LedgerGrid1->setCell(LedgerGrid::CreditCol, 2, QStringLiteral("100"));
    form->btnOKClick();
    EXPECT_EQ(savedRows().size(), 2u);
    EXPECT_FALSE(form->isVisible());
}

// Debits and credits must agree to the cent, as the stored lines count them:
// a line with both amounts counts its debit only. A refused voucher leaves the
// stored vouchers and the file as they were, and the editor open.
TEST_F(VoucherFixture, UnbalancedVoucherIsRefusedAndStoresNothing)
{
    const struct {
        const char *name;
        QList<QStringList> lines; // debit, credit of lines 1, 2, ...
        bool stored;
    } cases[] = {
        {"debits below credits", {{"56000", "0"}, {"0", "56500"}}, false},
        {"a cent apart", {{"0.1", "0"}, {"0.2", "0"}, {"0", "0.31"}}, false},
        {"both amounts on a line", {{"100", "100"}, {"0", "100"}}, true},
        {"tenths adding up", {{"0.1", "0"}, {"0.2", "0"}, {"0", "0.3"}}, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(savedFile());
        dialogs::testing::clear();
        for (int line = 1; line <= TvoucherForm::EntryLines; ++line)
            fillLine(line, QString(), QString(), QStringLiteral("0"), QStringLiteral("0"));
        for (int i = 0; i < c.lines.size(); ++i)
            fillLine(i + 1, s("摘要"), s("1001 库存现金"), c.lines[i][0], c.lines[i][1]);
        const int before = dm.VoucherCDS->recordCount();
        form->show();
        if (!c.stored)
            dialogs::testing::queueAnswer(dialogs::IDOK);
        form->btnOKClick();
        EXPECT_EQ(QFile::exists(savedFile()), c.stored);
        EXPECT_EQ(form->isVisible(), !c.stored);
        if (!c.stored) {
            EXPECT_EQ(dialogs::testing::messages(), QStringList{s("借贷不平衡，不能保存。")});
            EXPECT_EQ(dm.VoucherCDS->recordCount(), before);
        }
    }
}

// An unparsable amount in the column that is not stored does not matter:
// a debit line stores its debit only.
TEST_F(VoucherFixture, OnlyTheStoredAmountIsConverted)
{
    fillLine(1, s("付款"), s("6601 销售费用"), QStringLiteral("200"), QStringLiteral("n/a"));
    fillLine(2, s("付款"), s("1002 银行存款"), QStringLiteral("0"), QStringLiteral("200"));
    form->btnOKClick();
    ASSERT_EQ(savedRows().size(), 2u);
    EXPECT_TRUE(dialogs::testing::messages().isEmpty());
}

TEST_F(VoucherFixture, CancelStoresNothing)
{
    fillLine(1, s("摘要"), s("1001 库存现金"), QStringLiteral("5"), QStringLiteral("0"));
    form->btnCancel->click();
    EXPECT_EQ(form->result(), 2);
    form->show();
    form->close(); // the close box leaves like 放弃
    EXPECT_EQ(form->result(), 2);
    EXPECT_EQ(dm.VoucherCDS->recordCount(), 6);
    EXPECT_FALSE(QFile::exists(savedFile()));
}

TEST_F(VoucherFixture, ClosedVoucherDataSetIsReportedNotFatal)
{
    dm.VoucherCDS->close();
    fillLine(1, s("摘要"), s("1001 库存现金"), QStringLiteral("5"), QStringLiteral("0"));
    fillLine(2, s("摘要"), s("1002 银行存款"), QStringLiteral("0"), QStringLiteral("5"));
    dialogs::testing::queueAnswer(dialogs::IDOK);
    form->btnOKClick();
    EXPECT_EQ(dialogs::testing::messages().size(), 1);
    EXPECT_NE(dialogs::testing::messages().value(0), s("借贷不平衡，不能保存。"));
    EXPECT_FALSE(QFile::exists(savedFile()));
}
