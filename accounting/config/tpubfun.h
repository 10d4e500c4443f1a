#pragma once
#include "recordfield.h"

#include <QStringList>

// Fills records from the question's key=value text files.
class TPubFun
{
public:
    TPubFun() = delete;

    // Sets every field to the file's value for the key equal to the field's
    // name: the key is the text before the first "=" of a line, compared
    // without trimming and without regard to letter case; the first matching
    // line wins; the value is the rest of the line, untrimmed; a missing key
    // gives the empty text. A UTF-8 or UTF-16 byte-order signature is
    // honoured, otherwise the file is GBK. Returns whether the record has any
    // field. Throws ConfigError when the file cannot be read.
    static bool SetRecordDeftValue(const RecordFields &fields, const QString &configFileName);

    // The lines of a text file as SetRecordDeftValue sees them (split at
    // CR LF, LF or CR). Throws ConfigError when the file cannot be read.
    static QStringList loadLines(const QString &fileName);

    // The value of the first line whose key matches name; empty when none.
    static QString valueOf(const QStringList &lines, const QString &name);
};
