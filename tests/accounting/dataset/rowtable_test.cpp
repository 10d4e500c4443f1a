// Rows kept column by column must give back every value exactly as it was
// stored, whatever the column holds, and keep rows in order through edits.
#include "clientdataset.h"
#include "rowtable.h"

#include <gtest/gtest.h>

namespace {

FieldDefs oneOfEachType()
{
    return {FieldDef::text(QStringLiteral("T"), 20),         FieldDef::of(QStringLiteral("I"), FieldType::Integer),
            FieldDef::of(QStringLiteral("F"), FieldType::Float), FieldDef::of(QStringLiteral("E"), FieldType::Extended),
            FieldDef::of(QStringLiteral("B"), FieldType::Boolean), FieldDef::of(QStringLiteral("D"), FieldType::Date),
            FieldDef::of(QStringLiteral("DT"), FieldType::DateTime)};
}

void expectRows(const RowTable &table, const std::vector<QVariantList> &expected)
{
    ASSERT_EQ(table.size(), expected.size());
    for (std::size_t r = 0; r < expected.size(); ++r) {
        const QVariantList row = table.row(r);
        ASSERT_EQ(row.size(), expected[r].size()) << r;
        for (qsizetype c = 0; c < row.size(); ++c) {
            // Compared with their types: a text "42" must not come back as 42.
            EXPECT_EQ(row[c].typeId(), expected[r][c].typeId()) << r << "," << c;
            EXPECT_EQ(row[c], expected[r][c]) << r << "," << c;
        }
    }
}

TEST(RowTableTest, EveryValueReadsBackAsItWasStored)
{
    const QDateTime noon(QDate(2014, 12, 8), QTime(12, 0), Qt::UTC);
    const std::vector<QVariantList> rows = {
        // Stored forms of each type.
        {QStringLiteral("现金"), 7, 0.5, 1130.25, true, QDate(2014, 12, 8), noon},
        // No values at all, and a false and a zero that are values.
        {QVariant(), QVariant(), QVariant(), QVariant(), false, QVariant(), QVariant()},
        {QString(QLatin1String("")), 0, 0.0, QVariant(), QVariant(), QDate(1, 1, 1), QVariant()},
        // Values that are not their column's stored form: the column keeps
        // them as given, and the rows before keep theirs.
        {42, QStringLiteral("42"), QStringLiteral("x"), 3, QStringLiteral("True"), QStringLiteral("2014-12-08"),
         QDate(2014, 12, 8)},
        {QStringLiteral("后"), 8, 1.5, 2.0, true, QDate(2015, 1, 1), noon},
    };
    RowTable table(oneOfEachType());
    for (std::size_t r = 0; r < rows.size(); ++r) {
        table.push_back(rows[r]);
        if (r == 2) // still typed columns
            expectRows(table, {rows.begin(), rows.begin() + 3});
    }
    expectRows(table, rows);

    // An empty text that is a value is not the absence of one.
    EXPECT_FALSE(table.at(2, 0).isNull());
    EXPECT_FALSE(table.at(1, 0).isValid());
    // A column the table does not have reads as no value.
    EXPECT_FALSE(table.at(0, 7).isValid());
}

TEST(RowTableTest, RowEditsKeepTheOrderOfTheOtherRows)
{
    RowTable table(oneOfEachType());
    auto row = [](int n) {
        return QVariantList{QString::number(n), n, n + 0.5, double(n), n % 2 == 0, QDate(2014, 1, n), QVariant()};
    };
    for (int n = 1; n <= 5; ++n)
        table.push_back(row(n));
    table.insertRow(0, row(10));
    table.insertRow(3, row(11));
    table.setRow(4, row(12));
    table.eraseRow(6);
    expectRows(table, {row(10), row(1), row(2), row(11), row(12), row(4)});

    table.keepRows({true, false, true, false, false, true});
    expectRows(table, {row(10), row(2), row(4)});

    // A row shorter than the table leaves the rest empty; a longer one adds a column.
    table.setRow(1, {QStringLiteral("短")});
    table.push_back({QStringLiteral("长"), 1, 1.0, 1.0, true, QDate(2014, 1, 1), QVariant(), QStringLiteral("多")});
    EXPECT_EQ(table.columnCount(), 8);
    expectRows(table, {row(10) << QVariant(),
                       {QStringLiteral("短"), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(),
                        QVariant()},
                       row(4) << QVariant(),
                       {QStringLiteral("长"), 1, 1.0, 1.0, true, QDate(2014, 1, 1), QVariant(), QStringLiteral("多")}});
}

TEST(RowTableTest, SelectedColumnsAreCopiesAndMissingOnesAreEmpty)
{
    RowTable table({FieldDef::text(QStringLiteral("A"), 4), FieldDef::of(QStringLiteral("N"), FieldType::Integer)});
    table.push_back({QStringLiteral("a"), 1});
    table.push_back({QVariant(), 2});
    const FieldDefs wanted = {FieldDef::of(QStringLiteral("N"), FieldType::Integer),
                              FieldDef::of(QStringLiteral("M"), FieldType::Integer),
                              FieldDef::of(QStringLiteral("N2"), FieldType::Integer)};
    RowTable selected = table.selectColumns({1, -1, 1}, wanted);
    selected.setRow(0, {5, 6, 7});
    expectRows(selected, {{5, 6, 7}, {2, QVariant(), 2}});
    expectRows(table, {{QStringLiteral("a"), 1}, {QVariant(), 2}});
}

// A caller's packet may have rows shorter than its fields; a dataset that
// takes its fields from it reads the rest as empty and can edit them.
TEST(RowTableTest, ADataSetEditsTheMissingValuesOfAShortPacketRow)
{
    DataPacket packet;
    packet.fields = {FieldDef::text(QStringLiteral("Code"), 6), FieldDef::text(QStringLiteral("Name"), 10)};
    packet.rows = {{QStringLiteral("0001")}};
    ClientDataSet ds(QStringLiteral("ShortCDS"));
    ds.loadFromPacket(packet);
    ASSERT_EQ(ds.recordCount(), 1);
    EXPECT_FALSE(ds.value(1).isValid());
    ds.edit();
    ds.setValue(1, QStringLiteral("甲方"));
    ds.post();
    EXPECT_EQ(ds.valueAt(0, 0).toString(), QStringLiteral("0001"));
    EXPECT_EQ(ds.valueAt(0, 1).toString(), QStringLiteral("甲方"));
}

} // namespace
