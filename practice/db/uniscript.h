#pragma once
#include "sqlstatement.h"

class TUniConnection;

// Runs a list of statements in order on a connection, stopping at the first
// failure (DbError). Each entry may itself hold several statements separated
// by ";" when it has no values. Transactions are the caller's.
class TUniScript
{
public:
    explicit TUniScript(TUniConnection *connection = nullptr);

    void setConnection(TUniConnection *connection) { connection_ = connection; }
    void setStatements(const SqlStatementList &statements) { statements_ = statements; }
    const SqlStatementList &statements() const { return statements_; }

    void execute();

private:
    TUniConnection *connection_;
    SqlStatementList statements_;
};
