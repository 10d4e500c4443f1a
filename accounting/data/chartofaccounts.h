#pragma once
#include <QList>
#include <QString>

// The scenario's chart of accounts in code order, with the rules that give
// each account its category, balance direction and nature.
namespace chartofaccounts {

struct Account {
    const char *code;
    const char *name;
};

const QList<Account> &accounts();

// 资产, 负债, 共同, 权益, 成本 or 损益, by the first digit of the code.
QString category(const QString &code);
// 借 or 贷.
QString balanceDirection(const QString &code);
// 银行, 应收, 应付 or 其它.
QString nature(const QString &code);

} // namespace chartofaccounts
