/*
 * Describes each master-data list and its edit dialog as plain data. A MasterEntity carries the
 * action and form names, the caption, the TDM data-set member holding the rows, the list's
 * columns, the edit dialog's names, an optional extra text and the inputs. Small builders make an
 * EditInput for each kind of control, a code being a required, unique text input.
 * masterentities::all builds the ten entities once, on first call, in the order listed.
 */
#include "masterentity.h"

#include "tdm.h"

namespace {

using Kind = EditInput::Kind;

QString s(const char *text)
{
    // Every name, label and item here is read as UTF-8, which the Chinese literals need.
    return QString::fromUtf8(text);
}

QStringList list(std::initializer_list<const char *> texts)
{
    QStringList result;
    for (const char *text : texts)
        result << s(text);
    return result;
}

// An empty field means the input's value goes into no column, as paymentClause does for its
// discount rows 4 and 5.
EditInput makeInput(const QString &name, const QString &label, Kind kind, const QString &field,
                    const QStringList &items = {})
{
    EditInput input;
    input.name = name;
    input.label = label;
    input.kind = kind;
    input.field = field;
    input.items = items;
    return input;
}

EditInput required(const char *name, const char *label, const char *field)
{
    EditInput input = makeInput(s(name), s(label), Kind::Text, s(field));
    input.required = true;
    return input;
}

// A code names one row: lists and answers find the row by it.
EditInput code(const char *name, const char *label, const char *field)
{
    // A code is built on required, so it is both required and unique.
    EditInput input = required(name, label, field);
    input.unique = true;
    return input;
}

// Text and check inputs are built with an empty field, like the unwritten discount rows.
EditInput text(const char *name, const char *label)
{
    return makeInput(s(name), s(label), Kind::Text, {});
}

EditInput choice(Kind kind, const char *name, const char *label, const char *field,
                 std::initializer_list<const char *> items)
{
    return makeInput(s(name), s(label), kind, s(field), list(items));
}

// initial is the starting number, for example 2 for both decimal-place inputs of 币种汇率.
EditInput number(const char *name, const char *label, const char *field, int initial)
{
    EditInput input = makeInput(s(name), s(label), Kind::Number, s(field));
    input.initial = initial;
    return input;
}

EditInput check(const char *name, const char *label)
{
    return makeInput(s(name), s(label), Kind::Check, {});
}

// The area choices that both suppliers and customers offer for 所属地区.
const std::initializer_list<const char *> areas = {"华南区", "华北区", "东北区", "西部区", "国外"};

MasterEntity department()
{
    return {s("actDepartment"), s("TDepartmentForm"), s("部门"), &TDM::DepartmentCDS, {},
            s("TEditDepartmentForm"), s("编辑 部门"), {},
            {code("edtDepartmentID", "部门编码", "DID"), required("edtDepartmentName", "部门名称", "DName")}};
}

MasterEntity account()
{
    // The 余额方向 radio group is given an empty field, so like the text and check inputs it names no
    // column.
    return {s("actAccountSUB"), s("TAccountSUBForm"), s("会计科目"), &TDM::AccountSUBCDS, {},
            s("TEditAccountSUBForm"), s("会计科目"),
            s("会计科目（创建多级科目，编码间请用半角减号（-）进行分割）"),
            {code("edtSubNo", "科目编码", "SubNo"), required("edtSubTitle", "科目名称", "SubTitle"),
             choice(Kind::Choice, "cbbSubCategory", "科目类别", "SubCategory",
                    {"损益", "资产", "负债", "权益", "成本", "共同"}),
             choice(Kind::Choice, "cbbSubNature", "科目性质", "SubNature",
                    {"其他", "现金", "银行", "应收", "应付", "存货"}),
             choice(Kind::Radio, "rzrdgrpBalanceDirection", "余额方向", "", {"借方", "贷方"}),
             text("edtUOM", "计量单位"), check("rzchckbxMCA", "多币种核算"),
             check("rzchckbxAC1", "单位"), check("rzchckbxAC2", "部门"), check("rzchckbxAC3", "职员"),
             check("rzchckbxCash", "现金或现金等价物"), check("rzchckbxInterest", "计算利息"),
             check("rzchckbxQuantity", "数量核算")}};
}

MasterEntity currency()
{
    return {s("actCurrencyandRate"), s("TCurrencyandRateForm"), s("币种汇率"), &TDM::CurrencyandRateCDS, {},
            s("TEditcurrencyandRateForm"), s("编辑 币种汇率"), {},
            {code("edtCurrencyCode", "币种编码", "CurrencyCode"),
             required("edtCurrencyName", "币种名称", "CurrencyName"),
             number("nedtPREC", "币种小数位", "PREC", 2), number("nedtRatePREC", "汇率小数位", "RatePREC", 2),
             choice(Kind::Radio, "rzrdgrpRateMatchingMode", "率匹配方式", "RateMatchingMode", {"当日", "向前", "向后"}),
             choice(Kind::Radio, "rzrdgrpConvertWay", "向后折算方式", "ConvertWay",
                    {"原币×汇率=本位币 ", "原币÷汇率=本位币"})}};
}

MasterEntity voucherKind()
{
    return {s("actVoucherKind"), s("TVoucherKindForm"), s("凭证类型"), &TDM::VoucherKindCDS, {},
            s("TEditVoucherKindForm"), s("编辑 凭证类型"), {},
            {code("edtVoucherKindCode", "类型编码", "VoucherKindCode"),
             required("edtVoucherKindName", "类型名称", "VoucherKindName"),
             choice(Kind::Choice, "cbbVoucherKindFormat", "格式", "VoucherKindFormat",
                    {"记账凭证", "转账凭证", "收款凭证", "付款凭证"})}};
}

MasterEntity personnel()
{
    return {s("actPersonnel"), s("TPersonnelForm"), s("职员"), &TDM::PersonnelCDS, {},
            s("TEditPersonnelForm"), s("编辑 职员"), {},
            {code("edtPersonnelCode", "职员编码", "PersonnelCode"),
             required("edtPersonnelName", "职员姓名", "PersonnelName"),
             choice(Kind::Radio, "rzrdgrpPersonnelSex", "性别", "PersonnelSex", {"男", "女"}),
             choice(Kind::Choice, "cbbPersonnelDepartment", "所属部门", "PersonnelDepartment",
                    {"办公室", "销售部", "技术部"})}};
}

MasterEntity area()
{
    return {s("actArea"), s("TAreaForm"), s("地区"), &TDM::AreaCDS, {}, s("TEditAreaForm"), s("编辑 地区"), {},
            {code("edtAreaCode", "地区编码", "AreaCode"), required("edtAreaName", "地区名称", "AreaName")}};
}

// Suppliers and customers share their dialog's shape: prefix is "Supplier" or "Client".
MasterEntity partner(const char *prefix, const char *caption, const char *nature, ClientDataSet *TDM::*dataSet,
                     const QStringList &columns)
{
    // The name pattern gives both the control name and the field. For example, "cbb%1Area" with
    // prefix Supplier gives the control cbbSupplierArea, and mid(3) drops "cbb" to give the field
    // SupplierArea.
    const QString p = s(prefix);
    auto input = [&p](Kind kind, const QString &name, const char *label, const QStringList &items) {
        return makeInput(name.arg(p), s(label), kind, name.mid(3).arg(p), items);
    };
    EditInput code = input(Kind::Text, QStringLiteral("edt%1Code"), "单位编码", {});
    EditInput name = input(Kind::Text, QStringLiteral("edt%1Name"), "单位名称", {});
    // The same rules the code builder applies: both inputs are required and only the code is
    // unique.
    code.required = name.required = true;
    code.unique = true;
    // With prefix Client this gives actClient, TClientForm, TEditClientForm and the caption 编辑 客户.
    return {QStringLiteral("act%1").arg(p), QStringLiteral("T%1Form").arg(p), s(caption), dataSet, columns,
            QStringLiteral("TEdit%1Form").arg(p), QStringLiteral("编辑 ") + s(caption), {},
            {code, name, input(Kind::Choice, QStringLiteral("cbb%1Nature"), "单位性质", {s(nature)}),
             input(Kind::Choice, QStringLiteral("cbb%1Type"), "单位类型", {s("无类型")}),
             input(Kind::Choice, QStringLiteral("cbb%1Area"), "所属地区", list(areas))}};
}

MasterEntity paymentMethod()
{
    // buttonNames gives each radio button its own name, one per item in order.
    EditInput billManagement = choice(Kind::Radio, "grpBillNeedManger", "进行票据管理", "BillNeedManger",
                                      {"需要", "不需要"});
    billManagement.buttonNames = list({"rbBillNeedManger1", "rbBillNeedManger2"});
    return {s("actPaymentMethod"), s("TPaymentMethodForm"), s("付款方式"), &TDM::PaymentMethodCDS, {},
            s("TEditPaymentMethodForm"), s("编辑 付款方式"), {},
            {code("edtPaymentMethodCode", "付款方式编码", "PaymentMethodCode"),
             required("edtPaymentMethodName", "付款方式名称", "PaymentMethodName"), billManagement}};
}

// The discount table has five numbered rows; only the first three are written.
MasterEntity paymentClause()
{
    // Three fixed inputs come first; the loop then adds ten more, for a total of 13.
    QList<EditInput> inputs = {code("edtPaymentClauseCode", "付款条件编码", "PaymentClauseCode"),
                               required("edtPaymentClauseName", "付款条件名称", "PaymentClauseName"),
                               required("edtDesignatedTime", "到期天数", "DesignatedTime")};
    // Row 2, for example, gives TermDiscount2 and DiscountRate2, each written to a column of the
    // same name. Row 4 gives the same kind of names but an empty field.
    for (int row = 1; row <= 5; ++row) {
        const QString term = QStringLiteral("TermDiscount%1").arg(row);
        const QString rate = QStringLiteral("DiscountRate%1").arg(row);
        const bool written = row <= 3;
        inputs << makeInput(term, QStringLiteral("%1 优惠日（天）").arg(row), Kind::Text, written ? term : QString())
               << makeInput(rate, QStringLiteral("%1 折扣率(%)").arg(row), Kind::Text, written ? rate : QString());
    }
    return {s("actPaymentClause"), s("TPaymentClauseForm"), s("付款条件"), &TDM::PaymentClauseCDS,
            list({"PaymentClauseCode", "PaymentClauseName", "DesignatedTime"}), s("TEditPaymentClauseForm"),
            s("编辑 付款条件"), {}, inputs};
}

} // namespace

namespace masterentities {

const QList<MasterEntity> &all()
{
    // Built once, on first call. Suppliers pass no columns, while clients list four.
    static const QList<MasterEntity> entities = {
        account(),
        currency(),
        voucherKind(),
        department(),
        personnel(),
        area(),
        partner("Supplier", "供应商", "供应商", &TDM::SupplierCDS, {}),
        partner("Client", "客户", "客户", &TDM::ClientCDS,
                list({"ClientCode", "ClientName", "ClientNature", "ClientType"})),
        paymentMethod(),
        paymentClause(),
    };
    return entities;
}

} // namespace masterentities
