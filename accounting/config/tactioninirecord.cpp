/*
 * Maps each config.txt key of the action record to a pointer-to-member, so a record can be filled
 * by key or read back by key. The table is built once and shared by every record. fields binds the
 * pointers to one object so that SetRecordDeftValue can write into it. value reads a field by name
 * without building that list.
 */
#include "tactioninirecord.h"

const QList<std::pair<QString, TActionIniRecord::Member>> &TActionIniRecord::members()
{
    // The table is built on the first call and reused after that. Keys keep their own spelling,
    // such as ACTCourseSetOut and baobiao, because TPubFun matches them against config.txt without
    // regard to letter case.
    static const QList<std::pair<QString, Member>> list{
        {QStringLiteral("Step"), &TActionIniRecord::Step},
        {QStringLiteral("NeedLogin"), &TActionIniRecord::NeedLogin},
        {QStringLiteral("baobiao"), &TActionIniRecord::baobiao},
        {QStringLiteral("actWageSheet"), &TActionIniRecord::actWageSheet},
        {QStringLiteral("actWageSheetVoucher"), &TActionIniRecord::actWageSheetVoucher},
        {QStringLiteral("actNewFixedAsset"), &TActionIniRecord::actNewFixedAsset},
        {QStringLiteral("actFixedAssetVoucher"), &TActionIniRecord::actFixedAssetVoucher},
        {QStringLiteral("actDepartment"), &TActionIniRecord::actDepartment},
        {QStringLiteral("actAccountSUB"), &TActionIniRecord::actAccountSUB},
        {QStringLiteral("actCurrencyandRate"), &TActionIniRecord::actCurrencyandRate},
        {QStringLiteral("actArea"), &TActionIniRecord::actArea},
        {QStringLiteral("actVoucherKind"), &TActionIniRecord::actVoucherKind},
        {QStringLiteral("actSupplier"), &TActionIniRecord::actSupplier},
        {QStringLiteral("actPaymentClause"), &TActionIniRecord::actPaymentClause},
        {QStringLiteral("actPaymentMethod"), &TActionIniRecord::actPaymentMethod},
        {QStringLiteral("actPersonnel"), &TActionIniRecord::actPersonnel},
        {QStringLiteral("actClient"), &TActionIniRecord::actClient},
        {QStringLiteral("actFixedAssetKind"), &TActionIniRecord::actFixedAssetKind},
        {QStringLiteral("actFixedAssetChange"), &TActionIniRecord::actFixedAssetChange},
        {QStringLiteral("actUserManager"), &TActionIniRecord::actUserManager},
        {QStringLiteral("actCloseAccountBook"), &TActionIniRecord::actCloseAccountBook},
        {QStringLiteral("actNewAccountBook"), &TActionIniRecord::actNewAccountBook},
        {QStringLiteral("actNewCredit"), &TActionIniRecord::actNewCredit},
        {QStringLiteral("actNewDebit"), &TActionIniRecord::actNewDebit},
        {QStringLiteral("actInputVoucher"), &TActionIniRecord::actInputVoucher},
        {QStringLiteral("ACTCourseSetOut"), &TActionIniRecord::ACTCourseSetOut},
        {QStringLiteral("actVoucherCheck"), &TActionIniRecord::actVoucherCheck},
        {QStringLiteral("actVoucherCharger"), &TActionIniRecord::actVoucherCharger},
        {QStringLiteral("actVoucherCheckOut"), &TActionIniRecord::actVoucherCheckOut},
        {QStringLiteral("actVoucherManager"), &TActionIniRecord::actVoucherManager},
        {QStringLiteral("actWageTableInput"), &TActionIniRecord::actWageTableInput},
        {QStringLiteral("actWageType"), &TActionIniRecord::actWageType},
        {QStringLiteral("actReduceFixedAsset"), &TActionIniRecord::actReduceFixedAsset},
        {QStringLiteral("actFixedAssetDepreciation"), &TActionIniRecord::actFixedAssetDepreciation},
        {QStringLiteral("actCreditCDSVoucher"), &TActionIniRecord::actCreditCDSVoucher},
        {QStringLiteral("actCreditCDSList"), &TActionIniRecord::actCreditCDSList},
        {QStringLiteral("actDebitList"), &TActionIniRecord::actDebitList},
        {QStringLiteral("actDebitVoucher"), &TActionIniRecord::actDebitVoucher},
        {QStringLiteral("actVoucherCashier"), &TActionIniRecord::actVoucherCashier},
        {QStringLiteral("loginname"), &TActionIniRecord::loginname},
        {QStringLiteral("userloginDate"), &TActionIniRecord::userloginDate},
        {QStringLiteral("accountingName"), &TActionIniRecord::accountingName},
    };
    return list;
}

// Each pointer in the result points into this object, so the list is valid only while this record
// lives. Callers use it at once, as LoadQuestionConfig does with SetRecordDeftValue.
RecordFields TActionIniRecord::fields()
{
    RecordFields list;
    // this->*member picks out this object's own field, so every address points into this record
    // rather than into any other.
    for (const auto &[name, member] : members())
        list.append({name, &(this->*member)});
    return list;
}

// Unlike TPubFun::valueOf, the name is compared exactly, with letter case. value("step") finds
// nothing and returns an empty string, the same result as a field that was read but left empty.
QString TActionIniRecord::value(const QString &name) const
{
    // The search runs linearly over the shared table and returns at the first entry with that
    // name.
    for (const auto &[fieldName, member] : members())
        if (fieldName == name)
            return this->*member;
    return QString();
}
