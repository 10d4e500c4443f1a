/*
 * Builds the fixture the dataset tests share: seven field definitions, one of them a calculated
 * text field, and a dataset holding four rows in unsorted code order, left on its first record.
 * shownCodes walks a dataset from its first record to its end and reads Code at each step, so it
 * leaves the cursor at the end.
 */
#pragma once
#include "clientdataset.h"

#include <QDate>
#include <memory>

// A small dataset of every field kind that the tests share.
inline FieldDefs sampleFields()
{
    FieldDef calc = FieldDef::text(QStringLiteral("Caption"), 20, QStringLiteral("标题"));
    calc.calculated = true;
    return {FieldDef::text(QStringLiteral("Code"), 6, QStringLiteral("编码")),
            FieldDef::text(QStringLiteral("Name"), 10, QStringLiteral("名称")),
            FieldDef::of(QStringLiteral("Amount"), FieldType::Float, QStringLiteral("金额")),
            FieldDef::of(QStringLiteral("Count"), FieldType::Integer),
            FieldDef::of(QStringLiteral("Flag"), FieldType::Boolean),
            FieldDef::of(QStringLiteral("Day"), FieldType::Date),
            calc};
}

inline std::unique_ptr<ClientDataSet> sampleDataSet()
{
    auto ds = std::make_unique<ClientDataSet>(QStringLiteral("SampleCDS"));
    ds->setFieldDefs(sampleFields());
    ds->createDataSet();
    // Each row gives six values for seven fields and leaves out the calculated Caption. Row three
    // has no Flag, and the last row leaves four values empty.
    ds->appendRecord({QStringLiteral("0003"), QStringLiteral("甲方"), 30.5, 3, true, QDate(2014, 12, 3)});
    ds->appendRecord({QStringLiteral("0001"), QStringLiteral("乙方"), 10.0, 1, false, QDate(2014, 12, 1)});
    ds->appendRecord({QStringLiteral("0002"), QStringLiteral("abc"), 20.0, 2, QVariant(), QDate(2014, 12, 2)});
    ds->appendRecord({QStringLiteral("0004"), QVariant(), QVariant(), QVariant(), true, QVariant()});
    ds->first();
    return ds;
}

// The codes of the shown rows, walked as the forms walk a dataset.
inline QStringList shownCodes(ClientDataSet &ds)
{
    QStringList codes;
    ds.first();
    while (!ds.eof()) {
        codes << ds.fieldByName(QStringLiteral("Code")).asString();
        ds.next();
    }
    return codes;
}
