#pragma once
#include "banksource.h"
#include "sqlstatement.h"

// Turns a bank source into the insert statements of its rows, with every value
// bound. Question texts get the system's quote placeholders; the Exam_User
// texts (all but GroupNo) become Base64 of their GBK bytes.
namespace bankrows {

SqlStatementList insertStatements(const BankSource &source);

// "(velkorkejiA)" for an apostrophe, "(velkorkejiB)" for a double quote.
QString withQuotePlaceholders(const QString &text);

} // namespace bankrows
