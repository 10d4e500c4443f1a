#pragma once
#include "recordfield.h"
#include <utility>

// The question configuration from config.txt: how many answer definitions the
// question has, how the learner logs in, whether it is a report question, which
// menu actions are switched on ("1"; the wage input takes "1", "2" or "3") and
// the configured login. Every field is read by its own name as the key.
struct TActionIniRecord
{
    QString Step;
    QString NeedLogin;
    QString baobiao;
    QString actWageSheet;
    QString actWageSheetVoucher;
    QString actNewFixedAsset;
    QString actFixedAssetVoucher;
    QString actDepartment;
    QString actAccountSUB;
    QString actCurrencyandRate;
    QString actArea;
    QString actVoucherKind;
    QString actSupplier;
    QString actPaymentClause;
    QString actPaymentMethod;
    QString actPersonnel;
    QString actClient;
    QString actFixedAssetKind;
    QString actFixedAssetChange;
    QString actUserManager;
    QString actCloseAccountBook;
    QString actNewAccountBook;
    QString actNewCredit;
    QString actNewDebit;
    QString actInputVoucher;
    QString ACTCourseSetOut;
    QString actVoucherCheck;
    QString actVoucherCharger;
    QString actVoucherCheckOut;
    QString actVoucherManager;
    QString actWageTableInput;
    QString actWageType;
    QString actReduceFixedAsset;
    QString actFixedAssetDepreciation;
    QString actCreditCDSVoucher;
    QString actCreditCDSList;
    QString actDebitList;
    QString actDebitVoucher;
    QString actVoucherCashier;
    QString loginname;
    QString userloginDate;
    QString accountingName;

    // The fields in declaration order, each named like its key.
    RecordFields fields();

    // The value of the field with this name; empty when there is none.
    QString value(const QString &name) const;

private:
    using Member = QString TActionIniRecord::*;
    static const QList<std::pair<QString, Member>> &members();
};
