// Amounts as text in the general format, money summed in cents, and rows
// written whole or not at all.
#include "datasetexception.h"
#include "generalnumber.h"
#include "money.h"
#include "rowwrite.h"
#include "testdataset.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

TEST(GeneralNumber, FifteenSignificantDigitsWithoutTrailingZeros)
{
    const struct {
        double value;
        const char *text;
    } cases[] = {
        {23400.00, "23400"},  {2000 * 0.1, "200"},     {0.1 + 0.2, "0.3"},         {-46800.5, "-46800.5"},
        {0.0, "0"},           {-0.0, "0"},             {123456789012.34, "123456789012.34"},
        {1e20, "1E20"},       {0.00001, "1E-5"},       {1.0 / 3.0, "0.333333333333333"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(generalnumber::format(c.value), QLatin1String(c.text)) << c.text;
}

// A field's own text of a number is the same general format.
TEST(GeneralNumber, FieldTextOfANumberUsesIt)
{
    auto ds = sampleDataSet();
    ds->edit();
    ds->fieldByName(QStringLiteral("Amount")).setValue(0.1 + 0.2);
    EXPECT_EQ(ds->fieldByName(QStringLiteral("Amount")).asString(), QStringLiteral("0.3"));
    ds->fieldByName(QStringLiteral("Amount")).setValue(23400.0);
    EXPECT_EQ(ds->fieldByName(QStringLiteral("Amount")).asString(), QStringLiteral("23400"));
    ds->cancel();
}

TEST(Money, SumsInWholeCents)
{
    money::Sum sum;
    for (int i = 0; i < 10; ++i)
        sum.add(0.1);
    EXPECT_EQ(sum.cents(), 100);
    EXPECT_EQ(sum.amount(), 1.0); // a floating-point running sum gives 0.9999999999999999
    EXPECT_EQ(money::toCents(2.675), 268) << "half a cent rounds away from zero, as written";
    EXPECT_EQ(money::toCents(-0.005), -1);
    EXPECT_EQ(money::toCents(std::numeric_limits<double>::quiet_NaN()), 0);
}

// Amounts beyond the range stop at its end: sums of many of them, and of
// amounts no form would take, never overflow the cents (checked by the
// sanitizer build).
TEST(Money, AmountsBeyondTheRangeStopAtItsEnd)
{
    EXPECT_TRUE(money::inRange(money::maxAmount));
    EXPECT_TRUE(money::inRange(-money::maxAmount));
    EXPECT_FALSE(money::inRange(1e14));
    EXPECT_FALSE(money::inRange(std::numeric_limits<double>::infinity()));
    EXPECT_FALSE(money::inRange(std::numeric_limits<double>::quiet_NaN()));
    EXPECT_EQ(money::toCents(9.2e16), money::maxCents);
    EXPECT_EQ(money::toCents(-1e300), -money::maxCents);
    EXPECT_EQ(money::toCents(-std::numeric_limits<double>::infinity()), -money::maxCents);
    money::Sum sum;
    for (int i = 0; i < 2000; ++i)
        sum.add(9.2e16);
    EXPECT_EQ(sum.cents(), money::maxCents);
    sum.add(-1.0);
    EXPECT_EQ(sum.cents(), money::maxCents - 100);
}

// A float field refuses "nan" and "inf", typed or given as numbers.
TEST(Money, FloatFieldsRefuseWhatIsNoNumber)
{
    auto ds = sampleDataSet();
    ds->edit();
    Field amount = ds->fieldByName(QStringLiteral("Amount"));
    for (const QVariant &value : {QVariant(QStringLiteral("nan")), QVariant(QStringLiteral("inf")),
                                  QVariant(QStringLiteral("-Infinity")),
                                  QVariant(std::numeric_limits<double>::quiet_NaN()),
                                  QVariant(std::numeric_limits<double>::infinity())}) {
        EXPECT_THROW(amount.setValue(value), DataSetError) << value.toString().toStdString();
        EXPECT_EQ(amount.asFloat(), 30.5);
    }
    amount.setValue(QStringLiteral("1e13"));
    EXPECT_EQ(amount.asFloat(), 1e13);
    ds->cancel();
}

// A row whose filling fails is cancelled: the next move of the cursor must
// not post it half written.
TEST(RowWrite, FailedFillLeavesNoHalfRow)
{
    auto ds = sampleDataSet();
    const int before = ds->recordCount();
    EXPECT_THROW(rowwrite::appendRow(*ds,
                                     [&] {
                                         ds->fieldByName(QStringLiteral("Code")).setValue(QStringLiteral("0009"));
                                         ds->fieldByName(QStringLiteral("NoSuchField")).setValue(1);
                                     }),
                 DataSetError);
    EXPECT_EQ(ds->state(), ClientDataSet::State::Browse);
    ds->first();
    EXPECT_EQ(ds->recordCount(), before);
    EXPECT_FALSE(shownCodes(*ds).contains(QStringLiteral("0009")));

    ds->first();
    EXPECT_THROW(rowwrite::editRow(*ds,
                                   [&] {
                                       ds->fieldByName(QStringLiteral("Name")).setValue(QStringLiteral("改"));
                                       ds->fieldByName(QStringLiteral("Count")).setValue(QStringLiteral("x"));
                                   }),
                 DataSetError);
    ds->last();
    ds->first();
    EXPECT_EQ(ds->fieldByName(QStringLiteral("Name")).asString(), QStringLiteral("甲方"));

    rowwrite::appendRow(*ds, [&] { ds->fieldByName(QStringLiteral("Code")).setValue(QStringLiteral("0010")); });
    EXPECT_EQ(ds->recordCount(), before + 1);
}

} // namespace
