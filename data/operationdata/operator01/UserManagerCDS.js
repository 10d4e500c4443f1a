// Answer script of the operator questions: one value per operator, in the
// list's order, "name：" followed by the rights it is allowed, joined by "、"
// ("无" when it has none).
var rights = ['系统管理', '基础编码', '财务处理', '应收管理', '应付管理', '工资管理', '固定资产'];
var operators = [];

UserManagerCDS.First();
while (!UserManagerCDS.Eof) {
    var allowed = [];
    for (var k = 0; k < rights.length; ++k) {
        if (UserManagerCDS.FieldByName('authority' + (k + 1)).AsString == '允许')
            allowed.push(rights[k]);
    }
    operators.push(Trim(UserManagerCDS.FieldByName('UserName').AsString) + '：' +
                   (allowed.length ? allowed.join('、') : '无'));
    UserManagerCDS.Next();
}
answerstr = operators.join(',');
