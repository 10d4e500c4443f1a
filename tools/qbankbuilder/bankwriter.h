#pragma once
#include "banksource.h"

#include <QString>

// Writes a checked bank source into a new encrypted question database. The
// file appears only when it is complete: it is written beside the target and
// renamed over it. Throws DbError or BankSourceError.
class BankWriter
{
public:
    static void write(const BankSource &source, const QString &outFile, const QString &key);
};
