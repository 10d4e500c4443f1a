// Answer script of the wage-sheet question: every formula row as
// "item=formula", one value each. The formula is compared as the text the
// learner built; it is never calculated.
var formulas = [];
WageComputationalItemCDS.First();
while (!WageComputationalItemCDS.Eof) {
    formulas.push(Trim(WageComputationalItemCDS.FieldByName('ItemName').AsString) + '=' +
                  Trim(WageComputationalItemCDS.FieldByName('Formula').AsString));
    WageComputationalItemCDS.Next();
}
answerstr = formulas.join(',');
