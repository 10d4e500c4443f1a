#pragma once
#include "sqlstatement.h"

// The permanent tables of the question database, with the indexes the
// program's lookups need. The program itself never creates a permanent table.
namespace bankschema {

SqlStatementList createStatements();

} // namespace bankschema
