// Answer script of the voucher-entry questions: the learner's voucher as one
// value, "date,summary,attachments" followed by every entry line as
// "借 <account> <amount>" or "贷 <account> <amount>", debits first, each side in
// account order, so that the order in which the lines were typed does not
// matter. A voucher with differing dates, summaries or attachment counts on
// its lines lists them joined by "/", and so never matches.
var dates = [], summaries = [], attachments = [], debits = [], credits = [];

function addOnce(list, value) {
    if (list.indexOf(value) < 0)
        list.push(value);
}

function text(name) {
    return VoucherCDS.FieldByName(name).AsString;
}

VoucherCDS.First();
while (!VoucherCDS.Eof) {
    addOnce(dates, DateToStr(VoucherCDS.FieldByName('FDATE').AsDateTime));
    addOnce(summaries, text('FEXP'));
    addOnce(attachments, text('FSERIALNO'));
    if (text('FDC') == 'D')
        debits.push('借 ' + text('FACCTSUB') + ' ' + FormatFloat('0.00', VoucherCDS.FieldByName('FDEBIT').AsFloat));
    else
        credits.push('贷 ' + text('FACCTSUB') + ' ' + FormatFloat('0.00', VoucherCDS.FieldByName('FCREDIT').AsFloat));
    VoucherCDS.Next();
}

answerstr = [dates.join('/'), summaries.join('/'), attachments.join('/')]
                .concat(debits.sort(), credits.sort())
                .join(',');
