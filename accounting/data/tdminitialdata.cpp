// The scenario's initial data: the rows every dataset holds at start.
#include "chartofaccounts.h"
#include "tdm.h"

#include <QDate>
#include <QDateTime>
#include <tuple>
#include <utility>

namespace {

using Values = std::initializer_list<std::pair<const char *, QVariant>>;

// Every literal in this file is UTF-8. Wrapping it here makes each text value a QString before it
// goes into a QVariant.
QString u(const char *text)
{
    return QString::fromUtf8(text);
}

// Appends a row, sets only the listed fields by name, and posts it, so every field left out stays
// null. The callers below call edit() right after this, on the row just posted.
void appendRow(ClientDataSet *dataSet, Values values)
{
    dataSet->append();
    for (const auto &[name, value] : values)
        dataSet->fieldByName(QString::fromUtf8(name)).setValue(value);
    dataSet->post();
}

// Builds midnight on the given day with a fixed UTC spec, so the stored DateAdded values do not
// depend on the machine's time zone.
QDateTime dateTime(int year, int month, int day)
{
    return QDateTime(QDate(year, month, day), QTime(0, 0), Qt::UTC);
}

// Writes the header values first and the line values second, so a line value with the same name
// would overwrite the header's. FINPUTS is set last, on every line, to the one manual-entry value.
void appendVoucherLine(ClientDataSet *voucher, Values header, Values line)
{
    voucher->append();
    for (const auto &[name, value] : header)
        voucher->fieldByName(QString::fromUtf8(name)).setValue(value);
    for (const auto &[name, value] : line)
        voucher->fieldByName(QString::fromUtf8(name)).setValue(value);
    voucher->fieldByName(QStringLiteral("FINPUTS")).setValue(u("手工输入"));
    voucher->post();
}

// Writes one bill as two rows that repeat the same header and differ in account, Sum and FMain.
// The line sums add up to StandardCoinSum: 20000 + 3400 = 23400.
void appendBill(ClientDataSet *bills, const QString &company)
{
    const Values header = {{"TName", company},        {"BillType", u("应付贷项")},    {"PayDate", QDate(2014, 10, 16)},
                           {"No", u("0001")},         {"Couse", u("1001 库存现金")}, {"PaymentClause", u("30D")},
                           {"StandardCoinSum", 23400.0}, {"FEXP", u("采购原材料")},   {"Selected", false}};
    const std::pair<const char *, double> lines[] = {{"1403 原材料", 20000.0}, {"2221-01 应交增值税", 3400.0}};
    // Stays true only for the first pass of the loop, so FMain is true on the first line and false
    // on the second.
    bool first = true;
    for (const auto &[account, sum] : lines) {
        bills->append();
        for (const auto &[name, value] : header)
            bills->fieldByName(QString::fromUtf8(name)).setValue(value);
        bills->fieldByName(QStringLiteral("FACCTSUB")).setValue(u(account));
        bills->fieldByName(QStringLiteral("Sum")).setValue(sum);
        bills->fieldByName(QStringLiteral("FMain")).setValue(first);
        bills->post();
        first = false;
    }
}

} // namespace

// Opens the datasets that have no fill helper of their own, then fills the rest group by group;
// each helper calls createDataSet on its own tables. SOBCDS, LoginCDS and SheetOpenCDS are opened
// and left without rows.
void TDM::fillInitialData()
{
    for (ClientDataSet *dataSet : {AccountingCDS, LoginCDS, SOBCDS, SheetIniCDS, SheetOpenCDS})
        dataSet->createDataSet();
    appendRow(AccountingCDS, {{"accountingName", u("北京恒远商贸有限公司")}});
    appendRow(AccountingCDS, {{"accountingName", u("上海明达科技有限公司")}});

    // UserNameCDS was declared with no fields. This packet both defines its single username field,
    // 30 characters wide, and supplies three rows, one name each.
    DataPacket operators;
    operators.fields = {FieldDef::text(QStringLiteral("username"), 30)};
    for (const char *name : {"系统管理员", "张敏", "李强"})
        operators.rows.push_back({u(name)});
    UserNameCDS->loadFromPacket(operators);

    appendRow(SheetIniCDS, {{"pointX", 7},
                            {"pointY", 14},
                            {"BasicPath", u("operationdata\\考生文件夹")},
                            {"SavePath", u("operationdata\\考生文件夹")}});
    fillVouchersAndBills();
    fillAssets();
    fillWages();
    fillMasterData();
    fillChartOfAccounts();
    // The program starts on the first row of every open dataset.
    for (ClientDataSet *dataSet : findChildren<ClientDataSet *>()) {
        // This file never calls createDataSet on UserManagerCDS, CourseSetOutItmeCDS, DebitCDS1,
        // LoginAccountCDS, SheetSaveCDS or SheetContentCDS. The active() check keeps first() off
        // any dataset that is not open.
        if (dataSet->active())
            dataSet->first();
    }
}

void TDM::fillVouchersAndBills()
{
    // Three vouchers of two lines each, numbered 0001 to 0003. In each voucher the debit line
    // carries FMain, and its amount equals the credit line's: 200/200, 46800/46800, and 3000/3000.
    VoucherCDS->createDataSet();
    const Values cash = {{"FGROUP", u("现付")}, {"FNUM", u("0001")}, {"FDATE", QDate(2014, 12, 8)},
                         {"FSERIALNO", 3},      {"FEXP", u("报销交通费")}};
    appendVoucherLine(VoucherCDS, cash, {{"FACCTSUB", u("6601 销售费用")}, {"FDC", u("D")}, {"FDEBIT", 200.0}, {"FMain", true}});
    appendVoucherLine(VoucherCDS, cash, {{"FACCTSUB", u("1001 库存现金")}, {"FDC", u("C")}, {"FCREDIT", 200.0}, {"FMain", false}});
    const Values received = {{"FGROUP", u("记")}, {"FNUM", u("0002")}, {"FDATE", QDate(2014, 12, 15)},
                             {"FSERIALNO", 3},    {"FEXP", u("收到欠款")}};
    // Only this debit line carries a payment method and bill number; the other lines leave
    // FPAYMENT and FBILLNO null.
    appendVoucherLine(VoucherCDS, received,
                      {{"FACCTSUB", u("1002-01 工行存款")}, {"FDC", u("D")}, {"FDEBIT", 46800.0},
                       {"FPAYMENT", u("02 支票")}, {"FBILLNO", u("0004")}, {"FMain", true}});
    appendVoucherLine(VoucherCDS, received, {{"FACCTSUB", u("1122 应收账款")}, {"FDC", u("C")}, {"FCREDIT", 46800.0}, {"FMain", false}});
    const Values entertainment = {{"FGROUP", u("记")}, {"FNUM", u("0003")}, {"FDATE", QDate(2014, 12, 23)},
                                  {"FSERIALNO", 0},    {"FEXP", u("支付业务招待费")}};
    appendVoucherLine(VoucherCDS, entertainment, {{"FACCTSUB", u("6602-02 招待费")}, {"FDC", u("D")}, {"FDEBIT", 3000.0}, {"FMain", true}});
    appendVoucherLine(VoucherCDS, entertainment, {{"FACCTSUB", u("1001 库存现金")}, {"FDC", u("C")}, {"FCREDIT", 3000.0}, {"FMain", false}});
    // Returns the cursor to the first row, which under the FNUM index is a line of voucher 0001.
    VoucherCDS->first();

    // Each of the two bill tables gets one two-line bill, built from the same header and differing
    // only in the company name.
    CreditCDS->createDataSet();
    appendBill(CreditCDS, u("天津宏达物资有限公司"));
    DebitCDS->createDataSet();
    appendBill(DebitCDS, u("广州联丰贸易有限公司"));
}

void TDM::fillAssets()
{
    FixedAssetKindCDS->createDataSet();
    // The loop bound of 9 matches the nine names. The codes are built as i + 1, giving "1" to "9".
    const char *kinds[] = {"通用设备", "专用设备", "交通运输设备", "电气设备", "电子产品及通讯设备",
                           "仪器仪表", "家具用具及其它", "房屋及构筑物", "土地"};
    for (int i = 0; i < 9; ++i)
        appendRow(FixedAssetKindCDS, {{"FixedAssetKindCode", QString::number(i + 1)}, {"FixedAssetKindName", u(kinds[i])}});

    // The printer and copier cards feed three tables. They leave out DateAdded because
    // FixedAsset2VoucherCDS has no such field, and appendRow sets every name it is given.
    const Values printer = {{"FixedAssetCardNo", u("500001")}, {"FixedAssetNo", u("100001")}, {"FixedAssetName", u("打印机")},
                            {"FixedAssetKind", u("电子设备")}, {"UserMode", u("使用中")},    {"Increase", u("直接购入")},
                            {"OriginalValue", 2000.0},         {"UseSector", u("办公室")},   {"DEC", u("6602 管理费用")},
                            {"DM", u("平均年限")},             {"WorkTime", 10}};
    const Values copier = {{"FixedAssetCardNo", u("300001")}, {"FixedAssetNo", u("100002")}, {"FixedAssetName", u("复印机")},
                           {"FixedAssetKind", u("电子设备")}, {"UserMode", u("使用中")},    {"Increase", u("直接购入")},
                           {"OriginalValue", 10000.0},        {"UseSector", u("办公室")},   {"DEC", u("6602 管理费用")},
                           {"DM", u("平均年限")},             {"WorkTime", 15}};
    FixedAssetCDS->createDataSet();
    // Each card is posted first; DateAdded and Selected are then set in an edit of the same row,
    // because the shared values cannot carry DateAdded.
    for (const auto &[card, added] : {std::pair{printer, dateTime(2014, 10, 1)}, std::pair{copier, dateTime(2014, 11, 3)}}) {
        appendRow(FixedAssetCDS, card);
        FixedAssetCDS->edit();
        FixedAssetCDS->fieldByName(QStringLiteral("DateAdded")).setValue(added);
        FixedAssetCDS->fieldByName(QStringLiteral("Selected")).setValue(false);
        FixedAssetCDS->post();
    }
    FixedAssetCDS->first();

    FixedAssetCDS1->createDataSet();
    // FixedAssetCDS1 reuses the printer card but gives it its own DateAdded through the same
    // append-then-edit step.
    appendRow(FixedAssetCDS1, printer);
    FixedAssetCDS1->edit();
    FixedAssetCDS1->fieldByName(QStringLiteral("DateAdded")).setValue(dateTime(2004, 10, 1));
    FixedAssetCDS1->post();
    // This card is not shared with another table, so DateAdded goes in the same appendRow call.
    appendRow(FixedAssetCDS1, {{"FixedAssetCardNo", u("300001")}, {"FixedAssetNo", u("200001")}, {"FixedAssetName", u("华辰电脑")},
                               {"FixedAssetKind", u("电子设备")}, {"UserMode", u("不使用")},    {"Increase", u("直接购入")},
                               {"OriginalValue", 4500.0},         {"DateAdded", dateTime(2014, 9, 20)},
                               {"UseSector", u("行政部")},        {"DEC", u("6602-03 折旧费")}, {"DM", u("平均年限")},
                               {"WorkTime", 5}});
    FixedAssetCDS1->first();

    FixedAsset2VoucherCDS->createDataSet();
    // The printer's row records an increase and the copier's a scrapping. Each row gets its change
    // type and date in an edit after the shared card is posted.
    for (const auto &[card, change, date] : {std::tuple{printer, "购入-增加", QDate(2014, 10, 1)},
                                             std::tuple{copier, "减少-报废", QDate(2014, 10, 5)}}) {
        appendRow(FixedAsset2VoucherCDS, card);
        FixedAsset2VoucherCDS->edit();
        FixedAsset2VoucherCDS->fieldByName(QStringLiteral("Selected")).setValue(false);
        FixedAsset2VoucherCDS->fieldByName(QStringLiteral("ChangeType")).setValue(u(change));
        FixedAsset2VoucherCDS->fieldByName(QStringLiteral("DateChange")).setValue(date);
        FixedAsset2VoucherCDS->post();
    }
    FixedAsset2VoucherCDS->first();

    FixedAssetChangeCDS->createDataSet();
    // These ten changes fill only the code, name and type; their voucher fields stay null.
    const char *changes[][3] = {{"03", "融资租入", "增加"}, {"04", "盘盈", "增加"},     {"05", "接受捐赠", "增加"},
                                {"06", "其他增加", "增加"}, {"11", "出售", "减少"},     {"12", "报废", "减少"},
                                {"13", "损毁", "减少"},     {"14", "投资转出", "减少"}, {"15", "盘亏", "减少"},
                                {"16", "其他减少", "减少"}};
    for (const auto &change : changes)
        appendRow(FixedAssetChangeCDS, {{"FixedAssetChangeCode", u(change[0])}, {"FixedAssetChangeName", u(change[1])},
                                        {"FixedAssetChangeType", u(change[2])}});
    // Codes 01 and 02 are appended after the ten others and are the only rows that carry a voucher
    // type and summary.
    appendRow(FixedAssetChangeCDS, {{"FixedAssetChangeCode", u("01")}, {"FixedAssetChangeName", u("购入")},
                                    {"FixedAssetChangeType", u("增加")}, {"VoucherType", u("付款凭证")},
                                    {"VoucherFEXP", u("购入固定资产")}});
    appendRow(FixedAssetChangeCDS, {{"FixedAssetChangeCode", u("02")}, {"FixedAssetChangeName", u("投资转入")},
                                    {"FixedAssetChangeType", u("增加")}, {"VoucherType", u("转账凭证")},
                                    {"VoucherFEXP", u("接受固定资产投资")}});
    FixedAssetChangeCDS->first();
}

void TDM::fillWages()
{
    WageSheetCDS->createDataSet();
    appendRow(WageSheetCDS, {{"WageSheetName", u("全员工资表")}, {"WageSheetCreater", u("系统主管")},
                             {"WageSheetDate", QDate(2014, 5, 10)}});
    appendRow(WageSheetCDS, {{"WageSheetName", u("管理人员")}, {"WageSheetCreater", u("系统主管")},
                             {"WageSheetDate", QDate(2014, 9, 20)}});

    WageTypeCDS->createDataSet();
    // The seven fixed wage items are all numeric, with size 12 and 2 decimals.
    for (const char *name : {"实发合计", "扣款合计", "基本工资", "交通费", "代扣税额", "本次扣零", "事假扣款"})
        appendRow(WageTypeCDS, {{"WageTypeName", u(name)}, {"WageTypeSize", 12}, {"WageTypeModel", u("数字")}, {"WageTypeDe", 2}});
    OptionalWageTypeCDS->createDataSet();
    for (const char *name : {"书报费", "洗理费", "岗位津贴", "物价补贴", "工资账号", "病假扣款", "工龄", "病假天数",
                             "上次扣零", "应发合计", "事假天数"}) {
        // Compares as QStrings so that the UTF-8 literal is matched by its text. Only the 工资账号
        // item gets the 文本 type; every other optional item is 数字.
        const char *model = QString::fromUtf8(name) == QStringLiteral("工资账号") ? "文本" : "数字";
        appendRow(OptionalWageTypeCDS,
                  {{"WageTypeName", u(name)}, {"WageTypeSize", 12}, {"WageTypeModel", u(model)}, {"WageTypeDe", 2}});
    }
    // The table of computed items is opened empty.
    WageComputationalItemCDS->createDataSet();

    WageTableCDS->createDataSet();
    // Three December rows that fill only the sheet name, department, staff number, kind and name;
    // every amount stays null.
    const char *december[][4] = {{"办公室", "001", "管理人员", "赵丽"}, {"财务部", "002", "财务人员", "钱伟"},
                                 {"业务部", "003", "业务人员", "孙浩"}};
    for (const auto &staff : december)
        appendRow(WageTableCDS, {{"WageTableName", u("2014年12月全员工资表")}, {"Dname", u(staff[0])},
                                 {"StaffNo", u(staff[1])}, {"StaffKind", u(staff[2])}, {"StaffName", u(staff[3])}});

    // The member order matches the column order of the rows below, because they are
    // aggregate-initialized by position.
    struct Staff {
        const char *no, *department, *kind, *name;
        double base, gross;
        int leaveDays;
        double leaveDeduction;
        int sickDays;
        double sickDeduction, deductions, actual;
    };
    // On each row, gross = base + the 100 job subsidy (3900 + 100 = 4000), deductions = leave
    // deduction + sick deduction, and actual = gross − deductions. For example, 2500 − 90 = 2410
    // for the row with 3 sick days, and 3200 − 150 = 3050 for the row with 3 leave days.
    const Staff november[] = {
        {"1", "管理部", "管理人员", "周涛", 3900, 4000, 0, 0, 0, 0, 0, 4000},
        {"2", "办公室", "管理人员", "吴静", 3400, 3500, 0, 0, 0, 0, 0, 3500},
        {"3", "生产部", "管理人员", "郑刚", 3400, 3500, 0, 0, 0, 0, 0, 3500},
        {"4", "生产部", "生产人员", "王芳", 2400, 2500, 0, 0, 3, 90, 90, 2410},
        {"5", "生产部", "生产人员", "冯磊", 2400, 2500, 0, 0, 0, 0, 0, 2500},
        {"6", "销售部", "销售人员", "陈晨", 3000, 3100, 0, 0, 0, 0, 0, 3100},
        {"7", "销售部", "销售人员", "褚阳", 3000, 3100, 0, 0, 0, 0, 0, 3100},
        {"8", "销售部", "管理人员", "卫东", 3500, 3600, 2, 100, 0, 0, 100, 3500},
        {"9", "办公室", "管理人员", "蒋琳", 3500, 3600, 2, 100, 0, 0, 100, 3500},
        {"12", "市场部", "销售人员", "沈飞", 3100, 3200, 3, 150, 0, 0, 150, 3050},
        {"10", "市场部", "管理人员", "韩雪", 3500, 3600, 0, 0, 0, 0, 0, 3600},
        {"11", "市场部", "销售人员", "杨帆", 3100, 3200, 0, 0, 0, 0, 0, 3200},
        {"13", "生产部", "生产人员", "朱军", 2500, 2600, 0, 0, 0, 0, 0, 2600},
        {"14", "生产部", "生产人员", "秦岚", 2500, 2600, 0, 0, 0, 0, 0, 2600},
        {"15", "销售部", "销售人员", "许诺", 2900, 3000, 1, 50, 0, 0, 50, 2950},
    };
    // Cells the sheet leaves blank stay empty rather than zero.
    const auto orEmpty = [](double value) { return value == 0 ? QVariant() : QVariant(value); };
    // A separate lambda keeps the QVariant an int for the integer day fields, since the double
    // version would store the days as doubles.
    const auto daysOrEmpty = [](int value) { return value == 0 ? QVariant() : QVariant(value); };
    WageTableCDS1->createDataSet();
    // Every November row gets the same 100.0 job subsidy. TotalGrossPay, ActualTotals and BaseWage
    // are always written, even though the deductions may be empty.
    for (const Staff &s : november)
        appendRow(WageTableCDS1, {{"WageTableName", u("11月份工资表")}, {"Dname", u(s.department)}, {"StaffNo", u(s.no)},
                                  {"StaffName", u(s.name)}, {"StaffKind", u(s.kind)}, {"TotalGrossPay", s.gross},
                                  {"ActualTotals", s.actual}, {"TotalDeductions", orEmpty(s.deductions)},
                                  {"BaseWage", s.base}, {"JobSubsidies", 100.0},
                                  {"PersonalLeaveDays", daysOrEmpty(s.leaveDays)}, {"LeaveDeduction", orEmpty(s.leaveDeduction)},
                                  {"SickLeaveDays", daysOrEmpty(s.sickDays)}, {"SickLeaveDeduction", orEmpty(s.sickDeduction)}});
}

void TDM::fillMasterData()
{
    DepartmentCDS->createDataSet();
    // Four departments with two-digit codes, filled with code and name only.
    for (const auto &[code, name] : {std::pair{"02", "销售部"}, std::pair{"03", "研发部"}, std::pair{"04", "资源中心"},
                                     std::pair{"05", "办公室"}})
        appendRow(DepartmentCDS, {{"DID", u(code)}, {"DName", u(name)}});

    // One currency row whose precision and rate precision are both 2.
    CurrencyandRateCDS->createDataSet();
    appendRow(CurrencyandRateCDS, {{"CurrencyCode", u("RMB")}, {"CurrencyName", u("人民币")}, {"PREC", 2}, {"RatePREC", 2},
                                   {"RateMatchingMode", u("当日")}, {"ConvertWay", u("原币×汇率=本位币")}});
    AreaCDS->createDataSet();
    appendRow(AreaCDS, {{"AreaCode", u("01")}, {"AreaName", u("国内")}});
    appendRow(AreaCDS, {{"AreaCode", u("02")}, {"AreaName", u("国外")}});
    // Two voucher kinds. Their required and forbidden account fields stay null.
    VoucherKindCDS->createDataSet();
    appendRow(VoucherKindCDS, {{"VoucherKindCode", u("记")}, {"VoucherKindName", u("记账凭证")}, {"VoucherKindFormat", u("记账凭证")}});
    appendRow(VoucherKindCDS, {{"VoucherKindCode", u("转")}, {"VoucherKindName", u("转账凭证")}, {"VoucherKindFormat", u("转账凭证")}});

    // Only the code, name and type are set; nature and area stay null.
    SupplierCDS->createDataSet();
    appendRow(SupplierCDS, {{"SupplierCode", u("102")}, {"SupplierName", u("天津宏达物资有限公司")}, {"SupplierType", u("无类型")}});
    appendRow(SupplierCDS, {{"SupplierCode", u("100")}, {"SupplierName", u("河北金石建材有限公司")}, {"SupplierType", u("无类型")}});
    ClientCDS->createDataSet();
    for (const auto &[code, name] : {std::pair{"001", "广州联丰贸易有限公司"}, std::pair{"002", "南京瑞和电子有限公司"},
                                     std::pair{"003", "杭州青禾食品有限公司"}})
        appendRow(ClientCDS, {{"ClientCode", u(code)}, {"ClientName", u(name)}, {"ClientType", u("无类型")}});

    // Only the code, name and the 30-day term are set; all ten discount fields stay null.
    PaymentClauseCDS->createDataSet();
    appendRow(PaymentClauseCDS, {{"PaymentClauseCode", u("01")}, {"PaymentClauseName", u("D30D")}, {"DesignatedTime", 30}});
    PaymentMethodCDS->createDataSet();
    appendRow(PaymentMethodCDS, {{"PaymentMethodCode", u("01")}, {"PaymentMethodName", u("现金")}, {"BillNeedManger", u("不需要")}});
    // Four staff rows. Their department names are plain text and are not tied to DepartmentCDS's
    // rows.
    PersonnelCDS->createDataSet();
    const char *staff[][4] = {{"101", "刘洋", "女", "销售部"}, {"203", "陈刚", "男", "技术部"},
                              {"315", "黄磊", "男", "办公室"}, {"423", "马超", "男", "仓库"}};
    for (const auto &person : staff)
        appendRow(PersonnelCDS, {{"PersonnelCode", u(person[0])}, {"PersonnelName", u(person[1])},
                                 {"PersonnelSex", u(person[2])}, {"PersonnelDepartment", u(person[3])}});
}

void TDM::fillChartOfAccounts()
{
    // Both tables are opened before the loop because each iteration can append to both.
    AccountSUBCDS->createDataSet();
    CourseSetOutCDS->createDataSet();
    for (const chartofaccounts::Account &account : chartofaccounts::accounts()) {
        const QString code = QString::fromUtf8(account.code);
        const QString name = QString::fromUtf8(account.name);
        // The category, balance direction and nature are derived from the code by the
        // chartofaccounts functions; only the code and name come from the account entry itself.
        appendRow(AccountSUBCDS, {{"SubNo", code}, {"SubTitle", name}, {"SubCategory", chartofaccounts::category(code)},
                                  {"BalanceDirection", chartofaccounts::balanceDirection(code)},
                                  {"SubNature", chartofaccounts::nature(code)}});
        // Every account except code 6901 also gets a CourseSetOutCDS row with only the code and
        // name; its currency, unit and amount fields stay null.
        if (code != QLatin1String("6901"))
            appendRow(CourseSetOutCDS, {{"CourseCode", code}, {"CourseName", name}});
    }
}
