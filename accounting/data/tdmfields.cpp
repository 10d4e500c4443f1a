// The declared fields of the data module's datasets.
#include "tdm.h"

namespace {

// Converts both UTF-8 literals to QString and builds a text field of the given width. The label
// defaults to empty, so a field such as BasicPath or WageTableCDS1's WageTableName can be declared
// without a caption.
FieldDef text(const char *name, int width, const char *label = "")
{
    return FieldDef::text(QString::fromUtf8(name), width, QString::fromUtf8(label));
}

// Builds a field of any non-text FieldType from UTF-8 literals. The four helpers below fix the
// type, so each declaration reads as a plain list of names and labels.
FieldDef typed(const char *name, FieldType type, const char *label = "")
{
    return FieldDef::of(QString::fromUtf8(name), type, QString::fromUtf8(label));
}

FieldDef integer(const char *name, const char *label = "")
{
    return typed(name, FieldType::Integer, label);
}

FieldDef real(const char *name, const char *label = "")
{
    return typed(name, FieldType::Float, label);
}

FieldDef boolean(const char *name, const char *label = "")
{
    return typed(name, FieldType::Boolean, label);
}

FieldDef date(const char *name, const char *label = "")
{
    return typed(name, FieldType::Date, label);
}

// Takes the definition by value and returns the marked copy, so it can wrap any helper call
// inline. FGROUPNUM and CDate are the only fields marked this way, and they are the two the header
// says VoucherCDSCalcFields shows only on a voucher's header row.
FieldDef calculated(FieldDef def)
{
    def.calculated = true;
    return def;
}

// SheetOpenCDS and SheetSaveCDS both take this pair, so the two keep an identical layout.
// SheetContentCDS repeats the names but declares its own, wider Content.
FieldDefs sheetFields()
{
    return {text("ItemName", 50, "项名称"), text("Content", 1000, "内容")};
}

// WageTypeCDS and OptionalWageTypeCDS share these four fields, so both lists hold rows of the same
// shape. fillWages gives every row a size of 12 and 2 decimals.
FieldDefs wageTypeFields()
{
    return {text("WageTypeName", 20, "项目名称"), integer("WageTypeSize", "长度"), text("WageTypeModel", 10, "类型"),
            integer("WageTypeDe", "小数")};
}

// The base asset card. FixedAssetCDS uses it as is, FixedAssetCDS1 appends two reduction fields,
// and FixedAsset2VoucherCDS drops DateAdded and appends two change fields. DateAdded is a
// DateTime, unlike the Date fields elsewhere, which is why the initial data fills it through a
// midnight-UTC QDateTime.
FieldDefs fixedAssetFields()
{
    return {text("FixedAssetCardNo", 10, "卡片编号"),
            text("FixedAssetNo", 10, "固资编码"),
            text("FixedAssetName", 20, "固资名称"),
            text("FixedAssetKind", 20, "固资类别"),
            text("UserMode", 10, "使用状态"),
            text("Increase", 10, "增加方式"),
            real("OriginalValue", "原值"),
            typed("DateAdded", FieldType::DateTime, "增加日期"),
            text("UseSector", 20, "使用部门"),
            text("DEC", 20, "折旧费用科目"),
            text("DM", 20, "折旧方法"),
            integer("WorkTime", "预计使用年限"),
            boolean("Selected", "选择")};
}

// The bill fields; the unused copy of the receivables table has Sum before FACCTSUB.
FieldDefs billFields(bool sumFirst)
{
    // These twelve leading fields are common to every bill table; only the position of Sum and
    // FACCTSUB differs between them.
    FieldDefs fields = {text("TName", 50, "单位名称"),        text("BillType", 20, "单据类型"),
                        date("PayDate", "日期"),              text("No", 10, "单据号"),
                        text("Couse", 20, "科目"),            text("Department", 20, "部门"),
                        text("Personnel", 20, "职员"),        text("PaymentClause", 10, "付款条件"),
                        date("BillingDate", "开票日"),        date("ExpireDate", "到期日"),
                        real("StandardCoinSum", "本币金额"),  text("FEXP", 50, "摘要")};
    // DebitCDS1 passes true, and CreditCDS and DebitCDS pass false. The field names are the same
    // either way, so lookups through fieldByName, as in appendBill, give the same result; only
    // code that reads fields by position sees the swap.
    if (sumFirst)
        fields += {real("Sum", "金额"), text("FACCTSUB", 50, "科目")};
    else
        fields += {text("FACCTSUB", 50, "科目"), real("Sum", "金额")};
    // FMain marks a bill's first line: appendBill sets it true on the first of the two rows it
    // writes and false on the second.
    fields += {text("FPREPARE", 20, "制单"), text("FCHECKER", 20, "复核"), boolean("Selected", "选择"),
               boolean("FMain")};
    return fields;
}

} // namespace

// Only declares the layouts and stores every dataset pointer; nothing is opened here. It must run
// before fillInitialData, which dereferences these pointers and calls createDataSet on the ones it
// fills.
void TDM::declareDataSets()
{
    AccountingCDS = makeDataSet(QStringLiteral("AccountingCDS"), {text("accountingName", 30, "帐套名称")});
    LoginCDS = makeDataSet(QStringLiteral("LoginCDS"),
                           {date("userloginDate", "操作日期"), text("loginname", 30, "操作员")});
    // Its fields come from its data packet.
    UserNameCDS = makeDataSet(QStringLiteral("UserNameCDS"), {});
    // One operator name followed by seven text flags, authority1 to authority7, each labelled with
    // the module it governs.
    UserManagerCDS = makeDataSet(QStringLiteral("UserManagerCDS"),
                                 {text("UserName", 10, "操作员"), text("authority1", 10, "系统管理"),
                                  text("authority2", 10, "基础编码"), text("authority3", 10, "财务处理"),
                                  text("authority4", 10, "应收管理"), text("authority5", 10, "应付管理"),
                                  text("authority6", 10, "工资管理"), text("authority7", 10, "固定资产")});
    // The account-set description. fillInitialData opens it without adding rows.
    SOBCDS = makeDataSet(QStringLiteral("SOBCDS"),
                         {text("SOBName", 50, "帐套名称"), text("AccountingStandard", 50, "会计准则"),
                          text("StandardCoinCode", 10, "本位币编码"), text("StandardCoin", 10, "本位币名称"),
                          text("AccountingYear", 10, "会计年度"), date("BegingDate", "起始日期"),
                          date("EndDate", "结束日期"), date("StartDate", "帐套启用日期")});
    LoginAccountCDS = makeDataSet(QStringLiteral("LoginAccountCDS"),
                                  {text("accountingName", 30, "账套名称"), date("userloginDate", "注册日期"),
                                   text("loginname", 30, "操作员")});
    // The unlabelled position and two 256-character paths. fillInitialData writes one row here,
    // giving both paths the same relative folder.
    SheetIniCDS = makeDataSet(QStringLiteral("SheetIniCDS"), {integer("pointX"), integer("pointY"),
                                                             text("BasicPath", 256), text("SavePath", 256)});
    SheetOpenCDS = makeDataSet(QStringLiteral("SheetOpenCDS"), sheetFields());
    SheetSaveCDS = makeDataSet(QStringLiteral("SheetSaveCDS"), sheetFields());
    // The description of a whole answer area runs far past 1000 bytes; the
    // field holds as much as a data packet can (it is never read from a
    // question's files), so that no filled cell is lost to the answer script.
    SheetContentCDS = makeDataSet(QStringLiteral("SheetContentCDS"),
                                  {text("ItemName", 50, "项名称"), text("Content", 65535, "内容")});
    // Each group sets only its own pointers, so the split is for reading only.
    declareVoucherAndBillDataSets();
    declareAssetDataSets();
    declareWageDataSets();
    declareMasterDataSets();
}

void TDM::declareVoucherAndBillDataSets()
{
    // Each row is one line of a voucher. The lines of one voucher repeat FGROUP, FNUM, FDATE,
    // FSERIALNO and FEXP, and FMain is true only on the first line. The debit and credit amounts
    // use the Extended type, while every other amount field in the module is Float.
    VoucherCDS = makeDataSet(
        QStringLiteral("VoucherCDS"),
        {text("FGROUP", 8, "凭证字"),         text("FNUM", 6, "凭证号"),
         date("FDATE", "凭证日期"),           integer("FSERIALNO", "附件张数"),
         text("FEXP", 20, "摘要"),            text("FACCTSUB", 20, "科目"),
         text("FDC", 1, "借贷方向"),          typed("FDEBIT", FieldType::Extended, "借方金额"),
         typed("FCREDIT", FieldType::Extended, "贷方金额"), text("FCHECKER", 20, "复核"),
         text("FPREPARE", 20, "制单"),        text("FCASHIER", 20, "出纳"),
         text("FCHARGER", 20, "记账"),        text("FINPUTS", 20, "凭证来源"),
         text("FPAYMENT", 20, "付款方式"),    text("FBILLNO", 8, "票据号"),
         boolean("FINVALID", "作废与否"),     boolean("FCheckouted", "结账"),
         boolean("FMain"),                    calculated(text("FGROUPNUM", 20, "凭证字号")),
         calculated(date("CDate", "日期")),   text("precollectedUnit", 50, "预收单位"),
         text("Department", 20, "部门"),      text("Personnel", 20, "职员")});
    // FNUM is text, so the index orders it as a string. The initial vouchers use zero-padded
    // numbers ("0001", "0002", "0003"), so string order matches numeric order; an unpadded "10"
    // would sort before "9". The lines of one voucher share an FNUM and therefore stay together.
    VoucherCDS->setIndexFieldNames(QStringLiteral("FNUM"));
    // Payables and receivables share the layout with FACCTSUB before Sum.
    CreditCDS = makeDataSet(QStringLiteral("CreditCDS"), billFields(false));
    DebitCDS = makeDataSet(QStringLiteral("DebitCDS"), billFields(false));
    DebitCDS1 = makeDataSet(QStringLiteral("DebitCDS1"), billFields(true));
}

void TDM::declareAssetDataSets()
{
    // Kind codes are at most 5 characters. fillAssets fills only the code and name, with codes "1"
    // to "9".
    FixedAssetKindCDS = makeDataSet(
        QStringLiteral("FixedAssetKindCDS"),
        {text("FixedAssetKindCode", 5, "固定资产类别编码"), text("FixedAssetKindName", 30, "固定资产类别名称"),
         text("DepreciationType", 20, "折旧类型"), text("DepreciationMethod", 20, "常用折旧方法"),
         integer("ExpectedLife", "预计使用年限"), real("NetSalvage", "预计净残值")});
    FixedAssetCDS = makeDataSet(QStringLiteral("FixedAssetCDS"), fixedAssetFields());
    FixedAssetCDS1 = makeDataSet(QStringLiteral("FixedAssetCDS1"),
                                 fixedAssetFields() + FieldDefs{text("ReduceWay", 10, "减少方式"),
                                                                date("DateReduce", "减少日期")});
    // The change table is a copy of the base card with DateAdded removed by name. removeIf keeps
    // the other fields in their order, and the change type and change date are appended at the
    // end.
    FieldDefs toVoucher = fixedAssetFields();
    toVoucher.removeIf([](const FieldDef &def) { return def.name == QLatin1String("DateAdded"); });
    toVoucher += {text("ChangeType", 20, "变动方式"), date("DateChange", "变动日期")};
    FixedAsset2VoucherCDS = makeDataSet(QStringLiteral("FixedAsset2VoucherCDS"), toVoucher);
    // Change codes are 5 characters wide. VoucherSUB, VoucherType and VoucherFEXP describe the
    // voucher a change produces; the initial data fills the last two only for codes 01 and 02.
    FixedAssetChangeCDS = makeDataSet(
        QStringLiteral("FixedAssetChangeCDS"),
        {text("FixedAssetChangeCode", 5, "固定资产变动方式编码"), text("FixedAssetChangeName", 20, "固定资产变动方式名称"),
         text("FixedAssetChangeType", 20, "固定资产变动方式类型"), text("VoucherSUB", 20, "凭证科目"),
         text("VoucherType", 20, "凭证类型"), text("VoucherFEXP", 50, "凭证摘要")});
}

void TDM::declareWageDataSets()
{
    // A wage sheet has a name, a creator and a creation date. The initial data adds two sheets.
    WageSheetCDS = makeDataSet(QStringLiteral("WageSheetCDS"),
                               {text("WageSheetName", 20, "工资表名称"), text("WageSheetCreater", 20, "建表人"),
                                date("WageSheetDate", "建表日期")});
    WageTypeCDS = makeDataSet(QStringLiteral("WageTypeCDS"), wageTypeFields());
    OptionalWageTypeCDS = makeDataSet(QStringLiteral("OptionalWageTypeCDS"), wageTypeFields());
    WageComputationalItemCDS = makeDataSet(
        QStringLiteral("WageComputationalItemCDS"),
        {text("ItemName", 20, "计算项目"), text("Formula", 100, "计算公式"), text("Scope", 20, "计算范围")});
    // JobSubsidies is the only field here flagged as currency. WageTableCDS1 declares a field of
    // the same name as a plain real.
    FieldDef jobSubsidies = real("JobSubsidies", "岗位津贴");
    jobSubsidies.currency = true;
    // The staff columns come first, then the pay, leave, tax and total amounts. fillWages fills
    // only the five text columns of this table.
    WageTableCDS = makeDataSet(
        QStringLiteral("WageTableCDS"),
        {text("WageTableName", 80, "工资表"), text("Dname", 50, "部门名称"), text("StaffNo", 10, "职员编号"),
         text("StaffName", 20, "职员名称"), text("StaffKind", 20, "职员类型"), real("BaseWage", "基本工资"),
         jobSubsidies, real("TotalGrossPay", "应发合计"), integer("PersonalLeaveDays", "事假天数"),
         real("LeaveDeduction", "事假扣款"), real("TaxableSalary", "计税工资"), real("WithholdingTax", "代扣税额"),
         real("TotalDeductions", "扣款合计"), real("ActualTotals", "实发合计")});
    // Holds the same staff columns as WageTableCDS but in a different order, with the amounts
    // regrouped. It drops the tax fields, adds sick-leave days and deduction, and leaves
    // WageTableName unlabelled.
    WageTableCDS1 = makeDataSet(
        QStringLiteral("WageTableCDS1"),
        {text("WageTableName", 80), text("Dname", 50, "部门名称"), text("StaffNo", 10, "职员编号"),
         text("StaffName", 20, "职员名称"), text("StaffKind", 20, "职员类型"), real("TotalGrossPay", "应发合计"),
         real("ActualTotals", "实发合计"), real("TotalDeductions", "扣款合计"), real("BaseWage", "基本工资"),
         real("JobSubsidies", "岗位津贴"), integer("PersonalLeaveDays", "事假天数"),
         real("LeaveDeduction", "事假扣款"), integer("SickLeaveDays", "病假天数"),
         real("SickLeaveDeduction", "病假扣款")});
}

void TDM::declareMasterDataSets()
{
    // Department codes fit in 3 characters; the initial codes are two digits.
    DepartmentCDS = makeDataSet(QStringLiteral("DepartmentCDS"), {text("DID", 3, "部门编码"), text("DName", 20, "部门名称")});
    CourseSetOutCDS = makeDataSet(
        QStringLiteral("CourseSetOutCDS"),
        {text("CourseCode", 10, "科目编码"), text("CourseName", 20, "科目名称"), text("Orientation", 10, "方向"),
         text("Currency", 10, "币种"), text("UOM", 10, "计量单位"), real("OriginalCurrency", "原币"),
         real("StandardCoin", "本位币"), real("Count", "数量")});
    CourseSetOutItmeCDS = makeDataSet(QStringLiteral("CourseSetOutItmeCDS"),
                                      {text("ClientName", 50, "客户"), real("Sum", "金额")});
    // Text fields only. fillChartOfAccounts fills SubNo, SubTitle, SubCategory, BalanceDirection
    // and SubNature; the unit, multi-currency and auxiliary fields stay empty.
    AccountSUBCDS = makeDataSet(
        QStringLiteral("AccountSUBCDS"),
        {text("SubNo", 20, "科目编码"), text("SubTitle", 20, "科目名称"), text("SubCategory", 10, "科目类别"),
         text("BalanceDirection", 10, "余额方向"), text("SubNature", 10, "科目性质"), text("UOM", 20, "计量单位"),
         text("MCA", 20, "多币种核算"), text("AC", 20, "辅助核算")});
    CurrencyandRateCDS = makeDataSet(
        QStringLiteral("CurrencyandRateCDS"),
        {text("CurrencyCode", 10, "币种编码"), text("CurrencyName", 10, "币种名称"), integer("PREC", "小数位"),
         integer("RatePREC", "汇率小数位"), text("RateMatchingMode", 10, "汇率匹配方式"), text("ConvertWay", 20, "折算方式")});
    AreaCDS = makeDataSet(QStringLiteral("AreaCDS"), {text("AreaCode", 10, "地区编码"), text("AreaName", 20, "地区名称")});
    VoucherKindCDS = makeDataSet(
        QStringLiteral("VoucherKindCDS"),
        {text("VoucherKindCode", 10, "凭证类型编码"), text("VoucherKindName", 20, "凭证类型名称"),
         text("VoucherKindFormat", 20, "凭证格式"), text("DebitMustSub1", 20, "借方必有科目1"),
         text("DebitMustSub2", 20, "借方必有科目2"), text("CreditMustSub1", 20, "贷方必有科目1"),
         text("CreDitMustSbu2", 20, "贷方必有科目2"), text("VoucherMustSub1", 20, "凭证必有科目1"),
         text("VoucherMustSub2", 20, "凭证必有科目2"), text("VoucherWillNotSub1", 20, "凭证必无科目1"),
         text("VoucherWillNotSub2", 20, "凭证必无科目2")});
    SupplierCDS = makeDataSet(QStringLiteral("SupplierCDS"),
                              {text("SupplierCode", 10, "单位编码"), text("SupplierName", 50, "单位名称"),
                               text("SupplierNature", 20, "单位性质"), text("SupplierType", 20, "所属类型"),
                               text("SupplierArea", 20, "所属地区")});
    ClientCDS = makeDataSet(QStringLiteral("ClientCDS"),
                            {text("ClientCode", 10, "单位编码"), text("ClientName", 50, "单位名称"),
                             text("ClientNature", 20, "单位性质"), text("ClientType", 20, "所属类型"),
                             text("ClientArea", 20, "所属地区")});
    // The three fixed fields come first. The loop below adds five numbered pairs, giving 13 fields
    // in all.
    FieldDefs clause = {text("PaymentClauseCode", 10, "付款条件编码"), text("PaymentClauseName", 10, "付款条件名称"),
                        integer("DesignatedTime", "到期时期")};
    // The pairs interleave: i = 1 adds TermDiscount1 and then DiscountRate1, before i = 2 adds its
    // pair. The days and rates are therefore not grouped.
    for (int i = 1; i <= 5; ++i) {
        // Calls FieldDef::of directly because the names are built as QStrings with arg() and not
        // as the UTF-8 literals the helpers take.
        clause += FieldDef::of(QStringLiteral("TermDiscount%1").arg(i), FieldType::Integer, QStringLiteral("优惠天数%1").arg(i));
        clause += FieldDef::of(QStringLiteral("DiscountRate%1").arg(i), FieldType::Integer, QStringLiteral("折扣率%1").arg(i));
    }
    PaymentClauseCDS = makeDataSet(QStringLiteral("PaymentClauseCDS"), clause);
    // BillNeedManger holds a text answer such as the initial row's value, not a flag.
    PaymentMethodCDS = makeDataSet(QStringLiteral("PaymentMethodCDS"),
                                   {text("PaymentMethodCode", 10, "付款方式编码"), text("PaymentMethodName", 10, "付款方式名称"),
                                    text("BillNeedManger", 10, "票据管理")});
    PersonnelCDS = makeDataSet(QStringLiteral("PersonnelCDS"),
                               {text("PersonnelCode", 10, "职员编码"), text("PersonnelName", 20, "职员姓名"),
                                text("PersonnelSex", 10, "性别"), text("PersonnelDepartment", 20, "所属部门")});
}
