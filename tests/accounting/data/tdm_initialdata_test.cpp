/*
 * Pins what a freshly constructed TDM holds: exactly 37 ClientDataSet children, some active with
 * preset rows and others left inactive, plus the contents of key rows. It also covers the voucher
 * list's display fields, which are recomputed on every post, and wage tables that quietly refuse
 * new rows while still allowing edits. Each test builds its own TDM, so edits made in one test
 * never reach another.
 */
#include "datasetexception.h"
#include "tdm.h"

#include <QDate>
#include <gtest/gtest.h>

namespace {

// Reads the field from the current record, so the caller must move the cursor first.
QString text(ClientDataSet *ds, const char *field)
{
    return ds->fieldByName(QString::fromUtf8(field)).asString();
}

TEST(TdmInitialDataTest, EveryDataSetStartsInItsStateWithItsRows)
{
    TDM dm;
    // A count of -1 marks a data set left inactive; any other number is its starting row count.
    const std::pair<const char *, int> expected[] = {
        {"AccountingCDS", 2},        {"LoginCDS", 0},           {"UserNameCDS", 3},          {"UserManagerCDS", -1},
        {"VoucherCDS", 6},           {"DepartmentCDS", 4},      {"FixedAssetKindCDS", 9},    {"FixedAssetCDS", 2},
        {"FixedAssetCDS1", 2},       {"FixedAsset2VoucherCDS", 2}, {"FixedAssetChangeCDS", 12}, {"WageSheetCDS", 2},
        {"WageTypeCDS", 7},          {"OptionalWageTypeCDS", 11}, {"WageComputationalItemCDS", 0}, {"WageTableCDS", 3},
        {"WageTableCDS1", 15},       {"CourseSetOutCDS", 157},  {"CourseSetOutItmeCDS", -1}, {"AccountSUBCDS", 158},
        {"CurrencyandRateCDS", 1},   {"AreaCDS", 2},            {"VoucherKindCDS", 2},       {"SupplierCDS", 2},
        {"ClientCDS", 3},            {"PaymentClauseCDS", 1},   {"PaymentMethodCDS", 1},     {"PersonnelCDS", 4},
        {"SOBCDS", 0},               {"CreditCDS", 2},          {"DebitCDS", 2},             {"DebitCDS1", -1},
        {"LoginAccountCDS", -1},     {"SheetIniCDS", 1},        {"SheetOpenCDS", 0},         {"SheetSaveCDS", -1},
        {"SheetContentCDS", -1},
    };
    // The table lists 37 names, so a data set added without a table entry makes this count fail.
    EXPECT_EQ(dm.findChildren<ClientDataSet *>().size(), 37);
    for (const auto &[name, rows] : expected) {
        SCOPED_TRACE(name);
        auto *ds = dm.findChild<ClientDataSet *>(QString::fromUtf8(name));
        ASSERT_NE(ds, nullptr);
        EXPECT_EQ(ds->active(), rows >= 0);
        if (rows >= 0) {
            EXPECT_EQ(ds->recordCount(), rows);
            // The cursor sits on the first row when there are rows, and recNo is 0 for an empty
            // active set.
            EXPECT_EQ(ds->recNo(), rows > 0 ? 1 : 0);
        } else {
            // Moving in an inactive data set throws instead of doing nothing.
            EXPECT_THROW(ds->first(), DataSetError);
        }
    }
}

struct AccountCase {
    const char *code, *name, *category, *direction, *nature;
};

// The cases include asset accounts with a 贷 balance (1231, 1602) and a liability with 借 (2111), so
// the balance direction cannot be derived from the category.
TEST(TdmInitialDataTest, ChartOfAccountsRowsFollowTheirRules)
{
    TDM dm;
    const AccountCase cases[] = {
        {"1001", "库存现金", "资产", "借", "其它"},       {"1002", "银行存款", "资产", "借", "银行"},
        {"1002-01", "工行存款", "资产", "借", "银行"},    {"1122", "应收账款", "资产", "借", "应收"},
        {"1231", "坏账准备", "资产", "贷", "其它"},       {"1502", "持有至到期投资减值准", "资产", "贷", "其它"},
        {"1602", "累计折旧", "资产", "贷", "其它"},       {"2111", "卖出回购金融资产款", "负债", "借", "其它"},
        {"2202", "应付账款", "负债", "贷", "应付"},       {"2221-01-01", "销项税额", "负债", "贷", "其它"},
        {"3001", "清算资金往来", "共同", "借", "其它"},   {"4103", "本年利润", "权益", "贷", "其它"},
        {"5402", "工程结算", "成本", "贷", "其它"},       {"5001", "生产成本", "成本", "借", "其它"},
        {"6301", "营业外收入", "损益", "贷", "其它"},     {"6401", "主营业务成本", "损益", "借", "其它"},
        {"6602-02", "招待费", "损益", "借", "其它"},      {"6901", "以前年度损益调整", "损益", "借", "其它"},
    };
    ClientDataSet *chart = dm.AccountSUBCDS;
    for (const AccountCase &c : cases) {
        SCOPED_TRACE(c.code);
        // locate moves the cursor to the matching row, which the text() calls below then read.
        ASSERT_TRUE(chart->locate(QStringLiteral("SubNo"), {QString::fromUtf8(c.code)}));
        EXPECT_EQ(text(chart, "SubTitle"), QString::fromUtf8(c.name));
        EXPECT_EQ(text(chart, "SubCategory"), QString::fromUtf8(c.category));
        EXPECT_EQ(text(chart, "BalanceDirection"), QString::fromUtf8(c.direction));
        EXPECT_EQ(text(chart, "SubNature"), QString::fromUtf8(c.nature));
        EXPECT_TRUE(chart->fieldByName(QStringLiteral("UOM")).isNull());
    }
    // The first and last codes show that the chart runs in code order from 1001 to 6901.
    chart->first();
    EXPECT_EQ(text(chart, "SubNo"), QStringLiteral("1001"));
    chart->last();
    EXPECT_EQ(text(chart, "SubNo"), QStringLiteral("6901"));
    chart->setFilter(QStringLiteral("SubCategory='损益'"));
    chart->setFiltered(true);
    EXPECT_EQ(chart->recordCount(), 35);

    // CourseSetOutCDS keeps its own list, which lacks 6901 even though the chart has it.
    EXPECT_FALSE(dm.CourseSetOutCDS->locate(QStringLiteral("CourseCode"), {QStringLiteral("6901")}));
    ASSERT_TRUE(dm.CourseSetOutCDS->locate(QStringLiteral("CourseCode"), {QStringLiteral("1122")}));
    EXPECT_EQ(text(dm.CourseSetOutCDS, "CourseName"), QStringLiteral("应收账款"));
    EXPECT_TRUE(dm.CourseSetOutCDS->fieldByName(QStringLiteral("OriginalCurrency")).isNull());
}

// Each voucher is a D line followed by a C line for the same amount, for example 46800 on both
// sides of 0002. Only the header line carries FGROUPNUM and CDate.
TEST(TdmInitialDataTest, VoucherListShowsWordNumberAndDateOnTheHeaderLineOnly)
{
    TDM dm;
    ClientDataSet *v = dm.VoucherCDS;
    EXPECT_EQ(v->indexFieldNames(), QStringLiteral("FNUM"));
    QStringList lines;
    // Empty fields show as nothing between the bars.
    for (v->first(); !v->eof(); v->next())
        lines << text(v, "FNUM") + "|" + text(v, "FGROUPNUM") + "|" + text(v, "CDate") + "|" + text(v, "FDC") + "|"
                     + text(v, "FDEBIT") + "|" + text(v, "FCREDIT");
    EXPECT_EQ(lines, (QStringList{"0001|现付 0001|2014-12-08|D|200|", "0001|||C||200",
                                  "0002|记 0002|2014-12-15|D|46800|", "0002|||C||46800",
                                  "0003|记 0003|2014-12-23|D|3000|", "0003|||C||3000"}));
    EXPECT_EQ(v->fieldByName(QStringLiteral("FGROUPNUM")).displayLabel(), QStringLiteral("凭证字号"));
    EXPECT_EQ(v->fieldByName(QStringLiteral("FMain")).displayLabel(), QStringLiteral("FMain"));
    // Row 3 is the header line of voucher 0002.
    v->setRecNo(3);
    EXPECT_EQ(text(v, "FPAYMENT"), QStringLiteral("02 支票"));
    EXPECT_EQ(text(v, "FBILLNO"), QStringLiteral("0004"));
    EXPECT_EQ(text(v, "FINPUTS"), QStringLiteral("手工输入"));
    EXPECT_TRUE(v->fieldByName(QStringLiteral("FCHECKER")).isNull());

    // A new voucher sorts in by number and gets its display fields when posted.
    v->append();
    v->fieldByName(QStringLiteral("FGROUP")).setValue(QStringLiteral("转"));
    v->fieldByName(QStringLiteral("FNUM")).setValue(QStringLiteral("0000"));
    v->fieldByName(QStringLiteral("FDATE")).setValue(QDate(2014, 12, 1));
    v->fieldByName(QStringLiteral("FMain")).setValue(true);
    v->post();
    EXPECT_EQ(v->recNo(), 1);
    EXPECT_EQ(text(v, "FGROUPNUM"), QStringLiteral("转 0000"));
    // Posting again recomputes the display fields, so clearing FMain empties FGROUPNUM.
    v->edit();
    v->fieldByName(QStringLiteral("FMain")).clear();
    v->post();
    EXPECT_TRUE(v->fieldByName(QStringLiteral("FGROUPNUM")).isNull()) << "an empty FMain is not a header row";
}

// append and insert both leave the table in Browse with the same count and cursor position, yet
// edit and post still change values.
TEST(TdmInitialDataTest, WageTablesCancelEveryInsert)
{
    TDM dm;
    for (ClientDataSet *table : {dm.WageTableCDS, dm.WageTableCDS1}) {
        SCOPED_TRACE(table->objectName().toStdString());
        const int rows = table->recordCount();
        table->setRecNo(2);
        table->append();
        EXPECT_EQ(table->state(), ClientDataSet::State::Browse);
        table->insert();
        EXPECT_EQ(table->recordCount(), rows);
        EXPECT_EQ(table->recNo(), 2);
        table->edit(); // editing a cell still works
        table->fieldByName(QStringLiteral("BaseWage")).setValue(1000.0);
        table->post();
        EXPECT_DOUBLE_EQ(table->fieldByName(QStringLiteral("BaseWage")).asFloat(), 1000.0);
    }
}

TEST(TdmInitialDataTest, KeyRowsOfTheOtherDataSets)
{
    TDM dm;
    ClientDataSet *w = dm.WageTableCDS1;
    // These are preset values; PersonalLeaveDays is left null in the same row.
    ASSERT_TRUE(w->locate(QStringLiteral("StaffNo"), {QStringLiteral("4")}));
    EXPECT_EQ(text(w, "SickLeaveDays") + "/" + text(w, "SickLeaveDeduction") + "/" + text(w, "ActualTotals"),
              QStringLiteral("3/90/2410"));
    EXPECT_TRUE(w->fieldByName(QStringLiteral("PersonalLeaveDays")).isNull());
    // Record 10 holds staff number 12, so staff numbers do not follow record numbers.
    w->setRecNo(10);
    EXPECT_EQ(text(w, "StaffNo"), QStringLiteral("12"));
    EXPECT_EQ(text(w, "WageTableName"), QStringLiteral("11月份工资表"));
    // With no label set, displayLabel falls back to the field name, as it does for FMain.
    EXPECT_EQ(w->fieldByName(QStringLiteral("WageTableName")).displayLabel(), QStringLiteral("WageTableName"));
    dm.WageTableCDS->first();
    EXPECT_TRUE(dm.WageTableCDS->fieldByName(QStringLiteral("JobSubsidies")).isNull());
    dm.WageTableCDS->edit();
    dm.WageTableCDS->fieldByName(QStringLiteral("JobSubsidies")).setValue(100);
    // JobSubsidies is shown as yuan with two decimals. cancel throws the edit away.
    EXPECT_EQ(dm.WageTableCDS->fieldByName(QStringLiteral("JobSubsidies")).displayText(), QStringLiteral("¥100.00"));
    dm.WageTableCDS->cancel();

    // This is the single field of width 30, the same shape the packet test builds from JSON.
    EXPECT_EQ(dm.UserNameCDS->fields().size(), 1);
    EXPECT_EQ(dm.UserNameCDS->fields()[0].name, QStringLiteral("username"));
    EXPECT_EQ(dm.UserNameCDS->fields()[0].size, 30);
    EXPECT_EQ(text(dm.UserNameCDS, "username"), QStringLiteral("系统管理员"));

    dm.FixedAssetChangeCDS->last();
    EXPECT_EQ(text(dm.FixedAssetChangeCDS, "FixedAssetChangeCode") + text(dm.FixedAssetChangeCDS, "VoucherType"),
              QStringLiteral("02转账凭证"));
    dm.FixedAssetCDS->setRecNo(2);
    EXPECT_EQ(text(dm.FixedAssetCDS, "DateAdded"), QStringLiteral("2014-11-03"));
    EXPECT_EQ(text(dm.FixedAssetCDS, "WorkTime"), QStringLiteral("15"));
    EXPECT_EQ(text(dm.FixedAsset2VoucherCDS, "ChangeType"), QStringLiteral("购入-增加"));
    // findField returns -1 for a field the data set lacks.
    EXPECT_EQ(dm.FixedAsset2VoucherCDS->findField(QStringLiteral("DateAdded")), -1);
    EXPECT_EQ(text(dm.SheetIniCDS, "BasicPath"), QStringLiteral("operationdata\\考生文件夹"));
    EXPECT_EQ(text(dm.CurrencyandRateCDS, "ConvertWay"), QStringLiteral("原币×汇率=本位币"));
    // Filtering on FMain keeps the one header row of CreditCDS. The two values are joined without
    // a separator.
    dm.CreditCDS->setFilter(QStringLiteral("FMain=true"));
    dm.CreditCDS->setFiltered(true);
    EXPECT_EQ(dm.CreditCDS->recordCount(), 1);
    EXPECT_EQ(text(dm.CreditCDS, "FACCTSUB") + text(dm.CreditCDS, "Sum"), QStringLiteral("1403 原材料20000"));
    ASSERT_TRUE(dm.OptionalWageTypeCDS->locate(QStringLiteral("WageTypeName"), {QStringLiteral("工资账号")}));
    EXPECT_EQ(text(dm.OptionalWageTypeCDS, "WageTypeModel"), QStringLiteral("文本"));
    // The first optional wage type is numeric with size 12, unlike 工资账号, which is text.
    dm.OptionalWageTypeCDS->first();
    EXPECT_EQ(text(dm.OptionalWageTypeCDS, "WageTypeModel") + text(dm.OptionalWageTypeCDS, "WageTypeSize"),
              QStringLiteral("数字12"));
    // DebitCDS1 is inactive, yet its field list can be read.
    EXPECT_EQ(dm.DebitCDS1->fields()[12].name, QStringLiteral("Sum"));
}

} // namespace
