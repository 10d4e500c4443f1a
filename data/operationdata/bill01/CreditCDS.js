// Answer script of the payable-bill question: the stored bill as one value,
// its header (company, date, account, payment clause, total, checker) from the
// header row, then every line of the bill as "summary account amount".
// The bill list leaves the dataset filtered to header rows: the filter is
// switched off so that every line is seen.
var header = '', lines = [];

CreditCDS.Filtered = false;

function text(name) {
    return CreditCDS.FieldByName(name).AsString;
}

function money(name) {
    return FormatFloat('0.00', CreditCDS.FieldByName(name).AsFloat);
}

CreditCDS.First();
while (!CreditCDS.Eof) {
    if (CreditCDS.FieldByName('FMain').AsBoolean)
        header = [text('TName'), DateToStr(CreditCDS.FieldByName('PayDate').AsDateTime), text('Couse'),
                  text('PaymentClause'), money('StandardCoinSum'), text('FCHECKER')].join(',');
    lines.push(text('FEXP') + ' ' + text('FACCTSUB') + ' ' + money('Sum'));
    CreditCDS.Next();
}

answerstr = [header].concat(lines).join(',');
