// Answer script of the wage-input question: one value per employee, in the
// sheet's order, "name：" followed by the entered and the recalculated wages.
function amount(name) {
    return FormatFloat('0.00', WageTableCDS.FieldByName(name).AsFloat);
}

var staff = [];
WageTableCDS.First();
while (!WageTableCDS.Eof) {
    staff.push(Trim(WageTableCDS.FieldByName('StaffName').AsString) + '：' +
               '基本工资' + amount('BaseWage') + ' 岗位津贴' + amount('JobSubsidies') +
               ' 事假天数' + WageTableCDS.FieldByName('PersonalLeaveDays').AsInteger +
               ' 事假扣款' + amount('LeaveDeduction') + ' 应发合计' + amount('TotalGrossPay') +
               ' 实发合计' + amount('ActualTotals'));
    WageTableCDS.Next();
}
answerstr = staff.join(',');
