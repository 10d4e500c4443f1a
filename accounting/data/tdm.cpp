#include "tdm.h"

#include "datasetexception.h"
#include "paths.h"

TDM::TDM(QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("DM"));
    declareDataSets();
    VoucherCDS->setOnCalcFields([this](ClientDataSet &dataSet) { VoucherCDSCalcFields(dataSet); });
    fillInitialData();
    // The after-insert events come last so that the initial rows are not cancelled.
    connectEvents();
}

ClientDataSet *TDM::makeDataSet(const QString &name, const FieldDefs &fields)
{
    auto *dataSet = new ClientDataSet(name, this);
    dataSet->setFieldDefs(fields);
    return dataSet;
}

void TDM::connectEvents()
{
    WageTableCDS->setAfterInsert([this](ClientDataSet &dataSet) { WageTableCDSAfterInsert(dataSet); });
    WageTableCDS1->setAfterInsert([this](ClientDataSet &dataSet) { WageTableCDS1AfterInsert(dataSet); });
}

void TDM::setDataSet(ClientDataSet *DataSet, const QString &FileName)
{
    DataSet->close();
    DataSet->loadFromFile(FileName);
}

void TDM::DataModuleCreate(const QString &questionFolder, const TCDSFileName &names,
                           const QString &actVoucherCheckOut, const QString &actVoucherCharger)
{
    // A name that would leave the question folder is refused like a file
    // that cannot be loaded: the question's files are all inside it.
    const auto load = [&questionFolder, this](ClientDataSet *dataSet, const QString &name) {
        if (name.isEmpty())
            return;
        if (!winpath::staysInside(name))
            throw DataSetError(QStringLiteral("'%1' is not a file of the question folder").arg(name));
        setDataSet(dataSet, winpath::toNative(questionFolder + name));
    };
    load(AccountingCDS, names.AccountingCDS);
    load(UserNameCDS, names.UserNameCDS);
    load(UserManagerCDS, names.UserManagerCDS);
    load(DepartmentCDS, names.DepartmentCDS);
    if (actVoucherCheckOut == QLatin1String("1") || actVoucherCharger == QLatin1String("1"))
        load(VoucherCDS, names.VoucherCDS);
}

void TDM::VoucherCDSCalcFields(ClientDataSet &DataSet)
{
    // A row whose FMain is empty counts as a continuation line: it gets no
    // display fields instead of failing the whole calculation.
    if (!DataSet.fieldByName(QStringLiteral("FMain")).asBoolean())
        return;
    DataSet.fieldByName(QStringLiteral("FGROUPNUM"))
        .setValue(DataSet.fieldByName(QStringLiteral("FGROUP")).asString() + QLatin1Char(' ')
                  + DataSet.fieldByName(QStringLiteral("FNUM")).asString());
    DataSet.fieldByName(QStringLiteral("CDate")).setValue(DataSet.fieldByName(QStringLiteral("FDATE")).value());
}

void TDM::WageTableCDSAfterInsert(ClientDataSet &DataSet)
{
    DataSet.cancel();
}

void TDM::WageTableCDS1AfterInsert(ClientDataSet &DataSet)
{
    DataSet.cancel();
}
