// Answer script of the wage-sheet question: the names of the items paid on
// the sheet, in the sheet's order, one value each.
var items = [];
WageTypeCDS.First();
while (!WageTypeCDS.Eof) {
    items.push(Trim(WageTypeCDS.FieldByName('WageTypeName').AsString));
    WageTypeCDS.Next();
}
answerstr = items.join(',');
