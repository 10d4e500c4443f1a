// The new account as the chart of accounts holds it: code, name, category,
// direction, auxiliary accounting.
answerstr = '';
if (AccountSUBCDS.Locate('SubNo', '1221-01', [])) {
  var fields = ['SubNo', 'SubTitle', 'SubCategory', 'BalanceDirection', 'AC'];
  var values = [];
  for (var i = 0; i < fields.length; i++)
    values.push(AccountSUBCDS.FieldByName(fields[i]).AsString);
  answerstr = values.join(',');
}
