// Answer script of the voucher workflow questions: one value per voucher, in
// the list's order, "word-number：" followed by what was done to it: 作废,
// 复核<checker>, 出纳<cashier>, 记账<poster>, 结账. Every line is looked at,
// whatever filter the last dialog left in force; a voucher whose lines differ
// lists each variant, joined by "/", and so never matches.
VoucherCDS.Filtered = false;

var order = [], states = {};

function text(name) {
    return Trim(VoucherCDS.FieldByName(name).AsString);
}

function lineState() {
    var done = [];
    if (VoucherCDS.FieldByName('FINVALID').AsBoolean)
        done.push('作废');
    if (text('FCHECKER') != '')
        done.push('复核' + text('FCHECKER'));
    if (text('FCASHIER') != '')
        done.push('出纳' + text('FCASHIER'));
    if (text('FCHARGER') != '')
        done.push('记账' + text('FCHARGER'));
    if (VoucherCDS.FieldByName('FCheckouted').AsBoolean)
        done.push('结账');
    return done.length ? done.join(' ') : '无';
}

VoucherCDS.First();
while (!VoucherCDS.Eof) {
    var voucher = text('FGROUP') + '-' + text('FNUM');
    if (!(voucher in states)) {
        order.push(voucher);
        states[voucher] = [];
    }
    var state = lineState();
    if (states[voucher].indexOf(state) < 0)
        states[voucher].push(state);
    VoucherCDS.Next();
}

var values = [];
for (var i = 0; i < order.length; ++i)
    values.push(order[i] + '：' + states[order[i]].join('/'));
answerstr = values.join(',');
