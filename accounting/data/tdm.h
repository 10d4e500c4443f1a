#pragma once
#include "cdsfilename.h"
#include "clientdataset.h"

#include <QObject>

// The data module: every dataset of the simulated accounting system, created
// with the scenario's initial data and kept for the life of the process.
// The datasets are children of the module.
class TDM : public QObject
{
    Q_OBJECT

public:
    explicit TDM(QObject *parent = nullptr);

    // Closes the dataset, then loads the packet file (binary or XML, told by
    // its content) into it; on failure the dataset stays closed and the
    // DataSetError propagates.
    void setDataSet(ClientDataSet *DataSet, const QString &FileName);

    // The question data load. questionFolder is Dobrelo's folder followed by
    // the question folder prefix (the main form's basicpathstr); each file
    // name is appended to it. The voucher file is loaded only when
    // actVoucherCheckOut or actVoucherCharger is exactly "1". The first
    // failing load throws: the datasets loaded before it keep their files, the
    // failing one stays closed, the rest keep their initial data.
    void DataModuleCreate(const QString &questionFolder, const TCDSFileName &names,
                          const QString &actVoucherCheckOut, const QString &actVoucherCharger);

    // FGROUPNUM and CDate show only on the header row of a voucher.
    void VoucherCDSCalcFields(ClientDataSet &DataSet);
    // The wage tables keep exactly their rows: an insert is cancelled at once.
    void WageTableCDSAfterInsert(ClientDataSet &DataSet);
    void WageTableCDS1AfterInsert(ClientDataSet &DataSet);

    ClientDataSet *AccountingCDS;
    ClientDataSet *LoginCDS;
    ClientDataSet *UserNameCDS;
    ClientDataSet *UserManagerCDS;
    ClientDataSet *VoucherCDS;
    ClientDataSet *DepartmentCDS;
    ClientDataSet *FixedAssetKindCDS;
    ClientDataSet *FixedAssetCDS;
    ClientDataSet *FixedAssetCDS1;
    ClientDataSet *FixedAsset2VoucherCDS;
    ClientDataSet *FixedAssetChangeCDS;
    ClientDataSet *WageSheetCDS;
    ClientDataSet *WageTypeCDS;
    ClientDataSet *OptionalWageTypeCDS;
    ClientDataSet *WageComputationalItemCDS;
    ClientDataSet *WageTableCDS;
    ClientDataSet *WageTableCDS1;
    ClientDataSet *CourseSetOutCDS;
    ClientDataSet *CourseSetOutItmeCDS;
    ClientDataSet *AccountSUBCDS;
    ClientDataSet *CurrencyandRateCDS;
    ClientDataSet *AreaCDS;
    ClientDataSet *VoucherKindCDS;
    ClientDataSet *SupplierCDS;
    ClientDataSet *ClientCDS;
    ClientDataSet *PaymentClauseCDS;
    ClientDataSet *PaymentMethodCDS;
    ClientDataSet *PersonnelCDS;
    ClientDataSet *SOBCDS;
    ClientDataSet *CreditCDS;
    ClientDataSet *DebitCDS;
    ClientDataSet *DebitCDS1;
    ClientDataSet *LoginAccountCDS;
    ClientDataSet *SheetIniCDS;
    ClientDataSet *SheetOpenCDS;
    ClientDataSet *SheetSaveCDS;
    ClientDataSet *SheetContentCDS;

private:
    ClientDataSet *makeDataSet(const QString &name, const FieldDefs &fields);
    void declareDataSets();
    void declareVoucherAndBillDataSets();
    void declareAssetDataSets();
    void declareWageDataSets();
    void declareMasterDataSets();
    void fillInitialData();
    void fillVouchersAndBills();
    void fillAssets();
    void fillWages();
    void fillMasterData();
    void fillChartOfAccounts();
    void connectEvents();
};
