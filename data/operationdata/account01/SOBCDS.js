// Answer script of the new-account-set questions: every account set made in
// this run, each as name, standard, currency code and name, year, first and
// last day of the year and the start date.
var values = [];
var fields = ['SOBName', 'AccountingStandard', 'StandardCoinCode', 'StandardCoin', 'AccountingYear'];
var dates = ['BegingDate', 'EndDate', 'StartDate'];

SOBCDS.First();
while (!SOBCDS.Eof) {
    for (var i = 0; i < fields.length; ++i)
        values.push(Trim(SOBCDS.FieldByName(fields[i]).AsString));
    for (var j = 0; j < dates.length; ++j) {
        var date = SOBCDS.FieldByName(dates[j]);
        values.push(date.IsNull ? '' : DateToStr(date.AsDateTime));
    }
    SOBCDS.Next();
}
answerstr = values.join(',');
