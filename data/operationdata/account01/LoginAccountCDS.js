// Answer script of the login questions: the account set and the operator of
// the current login (the login date is the day of the work and not compared).
answerstr = '';
if (LoginAccountCDS.Active && !LoginAccountCDS.IsEmpty()) {
    LoginAccountCDS.First();
    answerstr = Trim(LoginAccountCDS.FieldByName('accountingName').AsString) + ',' +
                Trim(LoginAccountCDS.FieldByName('loginname').AsString);
}
