#pragma once
#include "banksource.h"

#include <QStringList>

// Checks a bank source before anything is written: every id unique, every
// reference (subject, chapter, section, score type, parent, paper question)
// known, every question type known and composite questions built from the
// sub-question types they allow. Returns one clear line per problem.
class BankValidator
{
public:
    static QStringList check(const BankSource &source);
};
